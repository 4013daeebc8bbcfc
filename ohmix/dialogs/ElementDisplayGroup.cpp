/*
 * Builds the shared top of the generator and load dialogs and hands each widget back through
 * reference parameters, so the caller's members are set as the frame is made.
 */
#include "ElementDisplayGroup.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include "FormParts.h"

namespace {

QGroupBox* NewElementDisplayGroup(QWidget* parent, QLabel*& labelBusNumber, QLabel*& labelI,
                                  QLabel*& labelID, QLineEdit*& editID)
{
    QGroupBox* group = NewGroup(parent, "groupDisplayProperties");
    auto* grid = new QGridLayout(group);
    labelBusNumber = NewLabel(group, "labelBusNumber");
    labelI = NewLabel(group, "labelI");
    labelID = NewLabel(group, "labelID");
    editID = NewEdit(group, "editID");
    // Two characters, the most that ReadIdentifier accepts.
    editID->setMaxLength(2);
    // The bus label and its number in row 0, the identifier label and its edit in row 1.
    AddRow(grid, 0, labelBusNumber, labelI);
    AddRow(grid, 1, labelID, editID);
    return group;
}

} // namespace

QVBoxLayout* NewElementDialogFrame(QWidget* dialog, const char* layoutName, QGroupBox*& displayGroup,
                                   QLabel*& labelBusNumber, QLabel*& labelI, QLabel*& labelID,
                                   QLineEdit*& editID, QTabWidget*& tabWidget)
{
    auto* layout = new QVBoxLayout(dialog);
    layout->setObjectName(layoutName);
    layout->setContentsMargins(11, 11, 11, 11);
    // The same margins and spacing as the capacitor dialog's outer layout.
    layout->setSpacing(6);
    // Added before the tab widget, so the group sits above the pages.
    displayGroup = NewElementDisplayGroup(dialog, labelBusNumber, labelI, labelID, editID);
    layout->addWidget(displayGroup);
    tabWidget = new QTabWidget(dialog);
    tabWidget->setObjectName("tabWidget");
    layout->addWidget(tabWidget);
    return layout;
}
