#ifndef OHMIX_DIALOGS_GENERATORPROPERTIESDIALOG_H
#define OHMIX_DIALOGS_GENERATORPROPERTIESDIALOG_H


#include "CostCurve.h"
#include "PTIGenerator.h"
#include "PropertyDialog.h"

class CostModelGroup;
class GeneratorItem;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabWidget;

// Edits one generator: identifier, outputs and limits, regulation, machine and
// step-up transformer data, status and cost curve. On acceptance it also sets
// the type of the generator's bus.
class GeneratorPropertiesDialog : public PropertyDialog {
    Q_OBJECT
public:
    explicit GeneratorPropertiesDialog(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false,
                                       Qt::WindowFlags fl = {});

    // Edits copies of the item's record and cost curve; the dialog's result.
    int setDataAndExec(GeneratorItem* item);

    PTIGenerator recordCopy;
    CostCurve costCurveCopy;
    GeneratorItem* editedItem = nullptr;

    QLabel* labelI;
    QLineEdit* editID;
    QTabWidget* tabWidget;
    QWidget* pageOutput;
    QWidget* pageParameters;
    QLineEdit* editPG;
    QLineEdit* editQG;
    QLineEdit* editPT;
    QLineEdit* editPB;
    QLineEdit* editQT;
    QLineEdit* editQB;
    QLineEdit* editVS;
    QLineEdit* editIREG;
    QLineEdit* editMBASE;
    QCheckBox* checkSTAT;
    QLineEdit* editZR;
    QLineEdit* editZX;
    QLineEdit* editRMPCT;
    QLineEdit* editRT;
    QLineEdit* editXT;
    QLineEdit* editGTAP;
    CostModelGroup* costModel;

public slots:
    void accept() override;

protected slots:
    virtual void languageChange();

private:
    void buildForm();
    void fillWidgets();
    // The bus's type after an accepted run that changed the unit's record: 2
    // with the generator in service, else 1, or 2 while another generator of
    // the bus is in service. A swing bus stays the swing bus.
    void setBusType();

    QGroupBox* groupDisplayProperties;
    QGroupBox* groupPowerOutput;
    QGroupBox* groupMachineImpedance;
    QGroupBox* groupStepUpTransformer;
    QGroupBox* groupImpedance;
    QLabel* labelBusNumber;
    QLabel* labelID;
    QLabel* labelPG;
    QLabel* labelQG;
    QLabel* labelPT;
    QLabel* labelPB;
    QLabel* labelQT;
    QLabel* labelQB;
    QLabel* labelVS;
    QLabel* labelIREG;
    QLabel* labelMBASE;
    QLabel* labelZR;
    QLabel* labelZX;
    QLabel* labelRMPCT;
    QLabel* labelRT;
    QLabel* labelXT;
    QLabel* labelRatio;
};

#endif
