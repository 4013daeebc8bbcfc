#ifndef OHMIX_DIALOGS_TRANSFORMERPROPERTIESDIALOG_H
#define OHMIX_DIALOGS_TRANSFORMERPROPERTIESDIALOG_H

#include "BranchDataDialog.h"
#include "PTITransformer.h"

class TransformerItem;

// Edits one transformer: the branch data it shares with a line, its turns
// ratio and phase shift, and its adjustment data (controlled bus, limits,
// step, impedance table), on a working copy of both records.
class TransformerPropertiesDialog : public BranchDataDialog {
    Q_OBJECT
public:
    explicit TransformerPropertiesDialog(QWidget* parent = nullptr, const char* name = nullptr,
                                         bool modal = false, Qt::WindowFlags flags = {});

    // Copies the item's records, fills the fields and runs the dialog; 1
    // when accepted with every field checked into recordCopy.
    int setDataAndExec(TransformerItem* item);

    PTITransformer recordCopy;
    TransformerItem* editedItem = nullptr;

    QWidget* tabAdjustment = nullptr;
    QLineEdit* editICONT = nullptr;
    QLineEdit* editRMA = nullptr;
    QLineEdit* editRMI = nullptr;
    QLineEdit* editVMA = nullptr;
    QLineEdit* editVMI = nullptr;
    QLineEdit* editSTEP = nullptr;
    QLineEdit* editTABLE = nullptr;

public slots:
    void accept() override;

protected slots:
    virtual void languageChange();

protected:
    PTIBranch& branchCopy() override { return recordCopy.BranchPart(); }
    // The identifier of both records.
    void storeCircuitId(const std::string& ckt) override;

private:
    void buildAdjustmentPage();
    bool checkRATIO();
    bool checkANGLE();
    bool readRatioAngle();
    bool readICONT();
    bool readRMA();
    bool readRMI();
    bool readVMA();
    bool readVMI();
    bool readSTEP();
    bool readTABLE();

    QGroupBox* groupLimits = nullptr;
    QGroupBox* groupAdjustment = nullptr;
};

#endif
