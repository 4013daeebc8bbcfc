#include "ElementDisplayGroup.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "FormParts.h"

QGroupBox* NewElementDisplayGroup(QWidget* parent, QLabel*& labelBusNumber, QLabel*& labelI,
                                  QLabel*& labelID, QLineEdit*& editID)
{
    QGroupBox* group = NewGroup(parent, "groupDisplayProperties");
    auto* grid = new QGridLayout(group);
    labelBusNumber = NewLabel(group, "labelBusNumber");
    labelI = NewLabel(group, "labelI");
    labelID = NewLabel(group, "labelID");
    editID = NewEdit(group, "editID");
    editID->setMaxLength(2);
    AddRow(grid, 0, labelBusNumber, labelI);
    AddRow(grid, 1, labelID, editID);
    return group;
}
