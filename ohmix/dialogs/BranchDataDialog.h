#ifndef OHMIX_DIALOGS_BRANCHDATADIALOG_H
#define OHMIX_DIALOGS_BRANCHDATADIALOG_H

#include <functional>
#include <string>

#include <QList>

#include "PropertyDialog.h"

class PTIBranch;
class PolylineItem;
class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QWidget;

// What the branch and the transformer dialogs share: the "General" page
// (bus numbers, circuit identifier, status) and the "Branch Data" page
// (impedance, charging, the transformer's ratio and angle, ratings, line
// shunts) with their readers and checks, and the check chain that reports
// the first bad field.
class BranchDataDialog : public PropertyDialog {
    Q_OBJECT
public:
    QTabWidget* tabWidget = nullptr;
    QWidget* tabGeneral = nullptr;
    QWidget* tabBranchData = nullptr;
    QLabel* labelI = nullptr;
    QLabel* labelJ = nullptr;
    QLineEdit* editCKT = nullptr;
    QCheckBox* checkST = nullptr;
    QLineEdit* editR = nullptr;
    QLineEdit* editX = nullptr;
    QLineEdit* editB = nullptr;
    QLineEdit* editRATIO = nullptr;
    QLineEdit* editANGLE = nullptr;
    QLineEdit* editRATEA = nullptr;
    QLineEdit* editRATEB = nullptr;
    QLineEdit* editRATEC = nullptr;
    QLineEdit* editGI = nullptr;
    QLineEdit* editBI = nullptr;
    QLineEdit* editGJ = nullptr;
    QLineEdit* editBJ = nullptr;

protected:
    // One check of the chain: null when the field is good, else the message.
    struct CheckStep {
        std::function<QString()> check;
        QWidget* field;
        QWidget* page;
    };
    // A step whose check answers true or false with a fixed message.
    static CheckStep Step(std::function<bool()> ok, QString message, QWidget* field,
                          QWidget* page);

    // The two pages in the tab widget above the button row; with
    // withRatioAndAngle the Branch Data page has the transformer's rows.
    BranchDataDialog(QWidget* parent, const char* name, bool modal, Qt::WindowFlags flags,
                     bool withRatioAndAngle);

    // The branch record of the working copy, and where a new identifier goes.
    virtual PTIBranch& branchCopy() = 0;
    virtual void storeCircuitId(const std::string& ckt) = 0;

    void languageChangeBranchPages();
    // Tab order from editCKT to editBJ.
    void setBranchTabOrder();
    // The branch fields of the working copy into the widgets.
    void fillBranchPages();
    // Identifier and its uniqueness among the elements between the item's
    // buses; R, X, their pair, B; ratings and shunts.
    QList<CheckStep> identifierSteps(const PolylineItem* edited);
    QList<CheckStep> impedanceSteps();
    QList<CheckStep> ratingAndShuntSteps();
    // Runs the steps in order; at the first failure the warning, its page and
    // its field, and false. When all pass, ST from the check box and the
    // dialog is accepted.
    bool runChain(const QList<CheckStep>& steps);

    bool readCKT();
    bool readR();
    bool readX();
    bool checkRX();
    bool readB();
    bool readRATEA();
    bool readRATEB();
    bool readRATEC();
    bool readGI();
    bool readGJ();
    bool readBI();
    bool readBJ();

private:
    QLineEdit* addRow(QGridLayout* grid, int row, const char* labelName, const char* editName);

    QGroupBox* groupBranchInformation = nullptr;
    QGroupBox* groupCurrentRatings = nullptr;
    QGroupBox* groupLineShuntComplexAdmittance = nullptr;
};

#endif
