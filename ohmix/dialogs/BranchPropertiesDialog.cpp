/*
 * A branch-only form on the shared base: built without ratio and angle rows, it copies a
 * BranchItem's record into recordCopy, shows it and, on OK, runs the identifier, impedance and
 * rating/shunt checks in that order.
 */
#include "BranchPropertiesDialog.h"

#include <QLineEdit>
#include <QPushButton>

#include "BranchItem.h"

BranchPropertiesDialog::BranchPropertiesDialog(QWidget* parent, const char* name, bool modal,
                                               Qt::WindowFlags flags)
    : BranchDataDialog(parent, name ? name : "BranchPropertiesDialog", modal, flags, false)
{
    languageChange();
    resizeToDesign(QSize(371, 406));
    setBranchTabOrder();
    // Tab order continues from the last shunt field to OK, then Cancel.
    setTabOrder(editBJ, buttonOK);
    setTabOrder(buttonOK, buttonCancel);
}

void BranchPropertiesDialog::languageChange()
{
    setWindowTitle(tr("Branch Properties"));
    languageChangeBranchPages();
}

int BranchPropertiesDialog::setDataAndExec(BranchItem* item)
{
    editedItem = item;
    // Works on a copy, so the item's own record is left as it was; recordCopy holds the checked
    // result after acceptance.
    recordCopy = item->branch;
    fillBranchPages();
    return run();
}

void BranchPropertiesDialog::accept()
{
    runChain(identifierSteps(editedItem) + impedanceSteps() + ratingAndShuntSteps());
}
