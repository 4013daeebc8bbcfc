#ifndef OHMIX_DIALOGS_LOADPROPERTIESDIALOG_H
#define OHMIX_DIALOGS_LOADPROPERTIESDIALOG_H


#include "CostCurve.h"
#include "PTILoad.h"
#include "PropertyDialog.h"

class CostModelGroup;
class LoadItem;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabWidget;

// Edits one load: identifier, its constant power, current and admittance
// parts, area, zone, status and demand curve. Changes nothing but its copies.
class LoadPropertiesDialog : public PropertyDialog {
    Q_OBJECT
public:
    explicit LoadPropertiesDialog(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false,
                                  Qt::WindowFlags fl = {});

    // Edits copies of the item's record and demand curve; the dialog's result.
    int setDataAndExec(LoadItem* item);

    PTILoad recordCopy;
    CostCurve costCurveCopy;
    LoadItem* editedItem = nullptr;

    QLabel* labelI;
    QLineEdit* editID;
    QTabWidget* tabWidget;
    QWidget* tabData;
    QWidget* tabCost;
    QLineEdit* editPL;
    QLineEdit* editQL;
    QLineEdit* editIP;
    QLineEdit* editIQ;
    QLineEdit* editYP;
    QLineEdit* editYQ;
    QCheckBox* checkSTATUS;
    QLineEdit* editAREA;
    QLineEdit* editZONE;
    CostModelGroup* costModel;

public slots:
    void accept() override;

protected slots:
    virtual void languageChange();

private:
    void buildForm();
    void fillWidgets();
    // A group of the two parts of one load component, on the Load Data page.
    QGroupBox* componentGroup(const char* name, QLabel*& realLabel, const char* realName, QLineEdit*& realEdit,
                              const char* realEditName, QLabel*& reactiveLabel, const char* reactiveName,
                              QLineEdit*& reactiveEdit, const char* reactiveEditName);

    bool readID();
    bool checkIDUnique();
    bool readPL();
    bool readQL();
    bool readIP();
    bool readIQ();
    bool readYP();
    bool readYQ();
    bool readAREA();
    bool readZONE();
    bool readMIN();
    bool readMAX();
    bool readA();
    bool readB();
    bool readC();

    QGroupBox* groupDisplayProperties;
    QGroupBox* groupConstMVALoad;
    QGroupBox* groupConstCurrentLoad;
    QGroupBox* groupConstAdmittanceLoad;
    QLabel* labelBusNumber;
    QLabel* labelID;
    QLabel* labelRealPower1;
    QLabel* labelReactivePower1;
    QLabel* labelRealPower2;
    QLabel* labelReactivePower2;
    QLabel* labelRealPower3;
    QLabel* labelReactivePower3;
    QLabel* labelArea;
    QLabel* labelZone;
};

#endif
