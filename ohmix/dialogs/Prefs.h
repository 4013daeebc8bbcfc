#ifndef OHMIX_DIALOGS_PREFS_H
#define OHMIX_DIALOGS_PREFS_H

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

// The preferences dialog, the one writer of GlobalNetSettings: the label
// types and orientations of the six kinds of item, and the solver settings.
// OK writes every setting at once when all eight number fields are
// acceptable to their validators; nothing is saved between runs.
class Prefs : public QDialog {
    Q_OBJECT
public:
    explicit Prefs(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false,
                   Qt::WindowFlags flags = {});

    QTabWidget* tabDisplay = nullptr;
    QComboBox* busLabelBox = nullptr;
    QComboBox* loadLabelBox = nullptr;
    QComboBox* generatorLabelBox = nullptr;
    QComboBox* branchLabelBox = nullptr;
    QComboBox* transformerLabelBox = nullptr;
    QComboBox* shuntLabelBox = nullptr;
    QRadioButton* busHradioButton = nullptr;
    QRadioButton* loadHradioButton = nullptr;
    QRadioButton* generatorHradioButton = nullptr;
    QRadioButton* branchRradioButton = nullptr;
    QRadioButton* transformerRradioButton = nullptr;
    QRadioButton* shuntHradioButton = nullptr;
    QRadioButton* QlimitsRadioButton = nullptr;
    QLineEdit* MVABaseEdit = nullptr;
    QLineEdit* maxNRIterEdit = nullptr;
    QLineEdit* maxNRPmisEdit = nullptr;
    QLineEdit* maxNRQmisEdit = nullptr;
    QLineEdit* maxGSIterEdit = nullptr;
    QLineEdit* maxGSPmisEdit = nullptr;
    QLineEdit* maxGSQmisEdit = nullptr;
    QLineEdit* accelGSEdit = nullptr;
    QPushButton* buttonHelp = nullptr;
    QPushButton* buttonOk = nullptr;
    QPushButton* buttonCancel = nullptr;

public slots:
    void accept() override;

protected slots:
    virtual void languageChange();

private:
    QWidget* buildDisplayPage();
    QWidget* buildNetworkPage();
    void init();
};

#endif
