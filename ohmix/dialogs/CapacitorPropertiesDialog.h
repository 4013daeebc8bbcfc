#ifndef OHMIX_DIALOGS_CAPACITORPROPERTIESDIALOG_H
#define OHMIX_DIALOGS_CAPACITORPROPERTIESDIALOG_H

#include <QString>

#include "PTISwitchedShunt.h"
#include "PropertyDialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;

// Edits one switched shunt: control mode, voltage band and set point, the
// regulated bus, the initial admittance and up to eight blocks of steps.
class CapacitorPropertiesDialog : public PropertyDialog {
    Q_OBJECT
public:
    static constexpr int Blocks = 8;

    explicit CapacitorPropertiesDialog(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false,
                                       Qt::WindowFlags fl = {});

    // Edits a copy of the record; the dialog's result.
    int setDataAndExec(const PTISwitchedShunt* shunt);

    PTISwitchedShunt recordCopy;

    QLabel* labelI;
    QTabWidget* tabWidget;
    QWidget* pageCapacitorData;
    QWidget* pageBlocksSteps;
    QComboBox* comboMODSW;
    QLineEdit* editVSWHI;
    QLineEdit* editVSWLO;
    QLineEdit* editVDES;
    QLineEdit* editSWREM;
    QLineEdit* editBINIT;
    QLineEdit* editB[Blocks];
    QLineEdit* editN[Blocks];

public slots:
    void accept() override;

protected slots:
    virtual void languageChange();

protected:
    virtual bool readVSWHI();
    virtual bool readVSWLO();
    virtual bool readSWREM();
    virtual bool readBINIT();

private:
    void buildForm();
    void fillWidgets();
    bool readVDES();
    // Null when the blocks and steps are good (they are then stored); else
    // the message, with the page shown and the field at fault focused.
    QString readBlocksAndSteps();
    QString refuseBlock(QLineEdit* edit, const QString& message);

    QLabel* labelBusNumber;
    QLabel* labelMODSW;
    QLabel* labelVSWHI;
    QLabel* labelVSWLO;
    QLabel* labelVDES;
    QLabel* labelSWREM;
    QLabel* labelBINIT;
    QLabel* labelB[Blocks];
    QLabel* labelN[Blocks];
};

#endif
