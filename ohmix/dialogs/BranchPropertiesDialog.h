#ifndef OHMIX_DIALOGS_BRANCHPROPERTIESDIALOG_H
#define OHMIX_DIALOGS_BRANCHPROPERTIESDIALOG_H

#include "BranchDataDialog.h"
#include "PTIBranch.h"

class BranchItem;

// Edits one branch: circuit identifier, status, impedance, charging,
// ratings and line shunts, on a working copy of its record. RATIO and ANGLE
// are kept as they are.
class BranchPropertiesDialog : public BranchDataDialog {
    Q_OBJECT
public:
    explicit BranchPropertiesDialog(QWidget* parent = nullptr, const char* name = nullptr,
                                    bool modal = false, Qt::WindowFlags flags = {});

    // Copies the item's record, fills the fields and runs the dialog; 1 when
    // accepted with every field checked into recordCopy.
    int setDataAndExec(BranchItem* item);

    PTIBranch recordCopy;
    BranchItem* editedItem = nullptr;

public slots:
    void accept() override;

protected slots:
    virtual void languageChange();

protected:
    PTIBranch& branchCopy() override { return recordCopy; }
    void storeCircuitId(const std::string& ckt) override { recordCopy.CKT() = ckt; }
};

#endif
