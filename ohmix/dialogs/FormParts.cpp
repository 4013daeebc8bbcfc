/*
 * Creates the named widgets the element dialogs' forms are built from, puts a label and its field
 * in one grid row, chains keyboard focus, and reads numbers bounded by other line edits. A bound
 * is enforced only when the field or that bound was edited.
 */
#include "FormParts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "DialogFields.h"

QGroupBox* NewGroup(QWidget* parent, const char* name)
{
    auto* group = new QGroupBox(parent);
    group->setObjectName(name);
    return group;
}

QLabel* NewLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}

QLineEdit* NewEdit(QWidget* parent, const char* name, const QSize& size)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setFixedSize(size);
    return edit;
}

void AddRow(QGridLayout* grid, int row, QLabel* label, QWidget* field)
{
    // Making the field the label's buddy lets the label's shortcut move focus to the field.
    label->setBuddy(field);
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
}

void SetTabOrder(const QList<QWidget*>& order)
{
    // Links each widget to the one before it; a list of one widget or none sets nothing.
    for (qsizetype k = 1; k < order.size(); ++k)
        QWidget::setTabOrder(order[k - 1], order[k]);
}

bool ReadRealAtMost(const QLineEdit* edit, const QLineEdit* bound, double& value)
{
    double most = 0.0;
    double v = 0.0;
    // The bound and the field must both parse. For example, bound 50 and field 60 fail if either
    // was edited, and pass if both are as shown.
    if (!ReadReal(bound, most) || !ReadReal(edit, v) || (v > most && EitherChanged(edit, bound)))
        return false;
    value = v;
    return true;
}

bool ReadRealBetween(const QLineEdit* edit, const QLineEdit* low, const QLineEdit* high, double& value)
{
    double least = 0.0;
    double most = 0.0;
    double v = 0.0;
    if (!ReadReal(low, least) || !ReadReal(high, most) || !ReadReal(edit, v) ||
        (v < least && EitherChanged(edit, low)) || (v > most && EitherChanged(edit, high)))
        return false;
    value = v;
    return true;
}
