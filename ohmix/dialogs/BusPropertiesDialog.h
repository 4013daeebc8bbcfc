#ifndef OHMIX_DIALOGS_BUSPROPERTIESDIALOG_H
#define OHMIX_DIALOGS_BUSPROPERTIESDIALOG_H

#include "PTIBus.h"
#include "PropertyDialog.h"

class QComboBox;
class QGroupBox;
class QLineEdit;

// The voltage limits every bus dialog shows and checks VM against; no record
// holds them. 0.0 and 2.0 at start, kept until the program ends.
extern double busLowVoltageLimit;
extern double busHighVoltageLimit;

// Edits one bus: number, name, base voltage, type, voltage, shunt, area and
// zone, on a working copy of the record.
class BusPropertiesDialog : public PropertyDialog {
    Q_OBJECT
public:
    explicit BusPropertiesDialog(QWidget* parent = nullptr, const char* name = nullptr,
                                 bool modal = false, Qt::WindowFlags flags = {});

    // Copies the record, fills the fields and runs the dialog; 1 when
    // accepted with every field checked into recordCopy.
    int setDataAndExec(PTIBus* bus);

    PTIBus recordCopy;

    QLineEdit* editI = nullptr;
    QLineEdit* editNAME = nullptr;
    QLineEdit* editBASKV = nullptr;
    QComboBox* comboIDE = nullptr;
    QLineEdit* editVM = nullptr;
    QLineEdit* editVA = nullptr;
    QLineEdit* editLVL = nullptr;
    QLineEdit* editHVL = nullptr;
    QLineEdit* editAREA = nullptr;
    QLineEdit* editZONE = nullptr;
    QLineEdit* editGL = nullptr;
    QLineEdit* editBL = nullptr;

public slots:
    void accept() override;

protected slots:
    virtual void languageChange();

private:
    void buildForm();
    void init();
    // Null when the number is good (and stored), else the message.
    QString readI();
    bool readNAME();
    bool readBASKV();
    bool readVA();
    bool readLVL();
    bool readHVL();
    bool readVM();
    bool readGL();
    bool readBL();
    bool readAREA();
    bool readZONE();

    int ownNumber = 0;
    QGroupBox* groupDisplayProperties = nullptr;
    QGroupBox* groupBusProperties = nullptr;
    QGroupBox* groupShuntAdmittanceToGround = nullptr;
};

#endif
