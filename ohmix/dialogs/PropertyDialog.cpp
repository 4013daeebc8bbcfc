/*
 * Shared base of the element property dialogs. The constructor makes an OK and Cancel pair in a
 * row layout that each derived dialog places itself. The helpers build labelled edit rows, fill
 * their texts in the derived class's translation context, size the window and report a refused
 * field; failAt is where readFields ends on the first refusal.
 */
#include "PropertyDialog.h"

#include <QCoreApplication>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "DialogFields.h"
#include "UserDialogs.h"

const Qt::WindowFlags PropertyDialogFlags = Qt::Dialog | Qt::CustomizeWindowHint |
                                            Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                            Qt::WindowCloseButtonHint |
                                            Qt::WindowContextHelpButtonHint;

PropertyDialog::PropertyDialog(QWidget* parent, const char* name, bool modal,
                               Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    if (name)
        setObjectName(name);
    setModal(modal);
    buttonOK = new QPushButton(tr("&OK"), this);
    buttonOK->setObjectName("buttonOK");
    buttonOK->setShortcut(QKeySequence(tr("Alt+O")));
    buttonOK->setDefault(true);
    buttonOK->setAutoDefault(true);
    buttonCancel = new QPushButton(tr("&Cancel"), this);
    buttonCancel->setObjectName("buttonCancel");
    buttonCancel->setShortcut(QKeySequence(tr("Alt+C")));
    // The row is not set on the dialog here; a derived dialog adds buttonRow() to its own layout.
    // Stretch on both sides centres the buttons.
    buttons = new QHBoxLayout;
    buttons->setObjectName("layout1");
    buttons->addStretch();
    buttons->addWidget(buttonOK);
    buttons->addWidget(buttonCancel);
    buttons->addStretch();
    connect(buttonOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(buttonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

int PropertyDialog::run() { return Dialogs().exec(*this); }

void PropertyDialog::fireWarning(const QString& message) { FireWarning(message); }

bool PropertyDialog::failAt(QWidget* field, const QString& message, QTabWidget* tabs,
                            QWidget* page)
{
    // The page is turned before focusing, as focus cannot land on a field on a hidden page;
    // returning false lets readFields return this directly.
    fireWarning(message);
    if (tabs && page)
        tabs->setCurrentWidget(page);
    field->setFocus();
    return false;
}

QLineEdit* PropertyDialog::addEditRow(QGridLayout* grid, int row, const char* labelName,
                                      const QString& labelText, const char* editName,
                                      int maxLength, const QString& whatsThis, const QSize& size)
{
    auto* label = new QLabel(labelText);
    label->setObjectName(labelName);
    auto* edit = new QLineEdit;
    edit->setObjectName(editName);
    edit->setMaxLength(maxLength);
    edit->setWhatsThis(whatsThis);
    // A default QSize is invalid, leaving the edit free to stretch with its grid column.
    if (size.isValid())
        edit->setFixedSize(size);
    label->setBuddy(edit);
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    return edit;
}

void PropertyDialog::setRowTexts(std::initializer_list<RowTexts> rows)
{
    // Translated in the concrete dialog's context, as its own texts are.
    const char* context = metaObject()->className();
    for (const RowTexts& row : rows) {
        if (QLabel* label = findChild<QLabel*>(row.label))
            label->setText(QCoreApplication::translate(context, row.text));
        if (row.input)
            row.input->setWhatsThis(QCoreApplication::translate(context, row.help));
    }
}

void PropertyDialog::resizeToDesign(const QSize& designed)
{
    // A design of 387 by 482 with a hint of 420 by 300 gives 420 by 482.
    resize(designed.expandedTo(minimumSizeHint()));
}
