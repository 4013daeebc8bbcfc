/*
 * Builds the two-page form shared by the branch and transformer dialogs, puts a working branch
 * record into it and reads it back through a chain of checks. The constructor lays out the General
 * and Branch Data pages, languageChangeBranchPages gives them their texts, and fillBranchPages
 * copies branchCopy() into the widgets. The three step builders return CheckStep lists that a
 * derived accept joins and hands to runChain, which walks them in order. Each reader writes
 * straight into branchCopy(), so a later step sees what earlier steps stored; checkRX depends on
 * that.
 */
#include "BranchDataDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include "CircuitIdentifiers.h"
#include "DialogFields.h"
#include "FormParts.h"
#include "ImpedanceNotEntered.h"
#include "PTIBranch.h"
#include "PolylineItem.h"

namespace {

// The fixed size given to every edit row that addRow builds.
const QSize FieldSize(100, 24);
const char* const NoBusNumber = ".................";

const char* const IdentifierMessage =
    "Tab General:\n\"Circuit Identifier\" must consist of uppercase characters\n"
    "or digits. It can not be more than two characters long !\n\n";
// Returned by the uniqueness step itself rather than through Step, because the message depends on
// which kind of element holds the identifier.
const char* const OccupiedByBranch =
    "Specified \"CKT\" has already been occupied.\n"
    "There is a Branch with the same \"CKT\", between the same Buses !\n\n";
const char* const OccupiedByTransformer =
    "Specified \"CKT\" has already been occupied.\n"
    "There is a Transformer with the same \"CKT\", between the same Buses !\n\n";

} // namespace

// Turns a yes-or-no reader into a check: a null QString when ok() is true, else the fixed message.
// runChain tells a pass from a failure only by isNull, so a null message would count as a pass.
BranchDataDialog::CheckStep BranchDataDialog::Step(std::function<bool()> ok, QString message,
                                                   QWidget* field, QWidget* page)
{
    // ok and message are captured by value, so the step stays usable after Step returns.
    return {[ok, message]() { return ok() ? QString() : message; }, field, page};
}

BranchDataDialog::BranchDataDialog(QWidget* parent, const char* name, bool modal,
                                   Qt::WindowFlags flags, bool withRatioAndAngle)
    : PropertyDialog(parent, name, modal, flags)
{
    // The tab widget sits above the OK/Cancel row that buttonRow() supplies.
    auto* layout = new QVBoxLayout(this);
    tabWidget = new QTabWidget(this);
    tabWidget->setObjectName("tabWidget");
    layout->addWidget(tabWidget);
    layout->addLayout(buttonRow());

    tabGeneral = new QWidget;
    tabGeneral->setObjectName("tabGeneral");
    auto* general = new QVBoxLayout(tabGeneral);
    groupBranchInformation = new QGroupBox;
    groupBranchInformation->setObjectName("groupBranchInformation");
    auto* information = new QGridLayout(groupBranchInformation);
    labelI = NewLabel(nullptr, "labelI");
    labelJ = NewLabel(nullptr, "labelJ");
    information->addWidget(NewLabel(nullptr, "labelFromBus"), 0, 0);
    information->addWidget(labelI, 0, 1);
    information->addWidget(NewLabel(nullptr, "labelToBus"), 1, 0);
    information->addWidget(labelJ, 1, 1);
    editCKT = addRow(information, 2, "labelCircuitIdentifier", "editCKT");
    // Limits typing to the two characters that IdentifierMessage asks for; readCKT still checks
    // the characters themselves.
    editCKT->setMaxLength(2);
    general->addWidget(groupBranchInformation);
    checkST = new QCheckBox;
    checkST->setObjectName("checkST");
    general->addWidget(checkST);
    general->addStretch();
    tabWidget->addTab(tabGeneral, QString());

    tabBranchData = new QWidget;
    tabBranchData->setObjectName("tabBranchData");
    auto* data = new QVBoxLayout(tabBranchData);
    auto* impedance = new QGridLayout;
    // A running row index lets the ratio and angle rows follow B only when withRatioAndAngle is
    // set. Otherwise editRATIO and editANGLE stay null, and setBranchTabOrder and fillBranchPages
    // test for that.
    int row = 0;
    editR = addRow(impedance, row++, "labelResistance", "editR");
    editX = addRow(impedance, row++, "labelReactance", "editX");
    editB = addRow(impedance, row++, "labelTotalChargingSusceptance", "editB");
    if (withRatioAndAngle) {
        editRATIO = addRow(impedance, row++, "labelRatio", "editRATIO");
        editANGLE = addRow(impedance, row++, "labelAngle", "editANGLE");
    }
    data->addLayout(impedance);
    groupCurrentRatings = new QGroupBox;
    groupCurrentRatings->setObjectName("groupCurrentRatings");
    auto* ratings = new QGridLayout(groupCurrentRatings);
    editRATEA = addRow(ratings, 0, "labelFirst", "editRATEA");
    editRATEB = addRow(ratings, 1, "labelSecond", "editRATEB");
    editRATEC = addRow(ratings, 2, "labelThird", "editRATEC");
    data->addWidget(groupCurrentRatings);
    groupLineShuntComplexAdmittance = new QGroupBox;
    groupLineShuntComplexAdmittance->setObjectName("groupLineShuntComplexAdmittance");
    auto* shunts = new QGridLayout(groupLineShuntComplexAdmittance);
    // GI and BI the left pair of columns, GJ and BJ the right pair.
    auto* left = new QGridLayout;
    auto* right = new QGridLayout;
    editGI = addRow(left, 0, "labelGI", "editGI");
    editBI = addRow(left, 1, "labelBI", "editBI");
    editGJ = addRow(right, 0, "labelGJ", "editGJ");
    editBJ = addRow(right, 1, "labelBJ", "editBJ");
    shunts->addLayout(left, 0, 0);
    shunts->addLayout(right, 0, 1);
    data->addWidget(groupLineShuntComplexAdmittance);
    tabWidget->addTab(tabBranchData, QString());
    // The labels are looked up by the object names that addRow gave them, and only the right
    // pair's labels are right-aligned.
    for (const char* name : {"labelGJ", "labelBJ"})
        findChild<QLabel*>(name)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    labelI->setText(NoBusNumber);
    labelJ->setText(NoBusNumber);
    // A new form starts with the branch marked in service, until fillBranchPages shows the
    // record's ST.
    checkST->setChecked(true);
}

// Each branch row goes through addEditRow with the same arguments apart from grid, row and names.
// The label text stays empty here and is set by languageChangeBranchPages.
QLineEdit* BranchDataDialog::addRow(QGridLayout* grid, int row, const char* labelName,
                                    const char* editName)
{
    return addEditRow(grid, row, labelName, QString(), editName, 32, QString(), FieldSize);
}

void BranchDataDialog::languageChangeBranchPages()
{
    // Tabs are found with indexOf, so the texts follow the pages even if their order changes.
    tabWidget->setTabText(tabWidget->indexOf(tabGeneral), tr("General"));
    tabWidget->setTabText(tabWidget->indexOf(tabBranchData), tr("Branch Data"));
    groupBranchInformation->setTitle(tr("Branch Information"));
    groupCurrentRatings->setTitle(tr("MVA Ratings"));
    groupLineShuntComplexAdmittance->setTitle(tr("Complex Admittance of the Line Shunt"));
    checkST->setText(tr("In Service"));
    checkST->setWhatsThis(
        tr("Initial branch status  <i>(1 -  in-service and 0 - out of service)</i>"));
    // Shared help texts: both G and B at one end get the same description.
    const char* const fromEnd = "Line shunt complex admittance for shunt at from end (I) bus, pu.";
    const char* const toEnd = "Line shunt complex admittance for shunt at to end (J) bus, pu.";
    setRowTexts({
        {"labelFromBus", "From Bus:", nullptr, nullptr},
        {"labelToBus", "To Bus:", nullptr, nullptr},
        {"labelCircuitIdentifier", "Circuit Identifier:", editCKT,
         "Circuit identifier <i>(two character)</i>"},
        {"labelResistance", "Resistance:", editR, "Resistance, per unit"},
        {"labelReactance", "Reactance:", editX, "Reactance, per unit"},
        {"labelTotalChargingSusceptance", "Total branch charging susceptance:", editB,
         "Total line charging, per unit"},
        {"labelRatio", "Ratio:", editRATIO, "Transformer off nominal turns ratio"},
        {"labelAngle", "Angle:", editANGLE, "Transformer phase shift angle"},
        {"labelFirst", "First:", editRATEA, "MVA rating A"},
        {"labelSecond", "Second:", editRATEB, "MVA rating B"},
        {"labelThird", "Third:", editRATEC, "MVA rating C"},
        {"labelGI", "GI:", editGI, fromEnd},
        {"labelBI", "BI:", editBI, fromEnd},
        {"labelGJ", "GJ:", editGJ, toEnd},
        {"labelBJ", "BJ:", editBJ, toEnd},
    });
}

// The order is editCKT, checkST, the tab bar, the impedance fields, the ratings, then GI, GJ, BI,
// BJ. That goes across the two shunt columns row by row, as they are laid out.
void BranchDataDialog::setBranchTabOrder()
{
    QList<QWidget*> order{editCKT, checkST, tabWidget, editR, editX, editB};
    // The ratio and angle fields join the order only when the constructor built them.
    if (editRATIO)
        order << editRATIO << editANGLE;
    order << editRATEA << editRATEB << editRATEC << editGI << editGJ << editBI << editBJ;
    SetTabOrder(order);
}

void BranchDataDialog::fillBranchPages()
{
    // Everything is read through branchCopy(), so the derived dialog must have loaded its working
    // copy first, as BranchPropertiesDialog::setDataAndExec does before calling this.
    const PTIBranch& record = branchCopy();
    labelI->setText(ShowInt(record.I()));
    labelJ->setText(ShowInt(record.J()));
    ShowIdentifier(editCKT, record.CKT());
    ShowStatus(checkST, record.ST());
    // An impedance nobody entered is no value to keep: R and X are read and
    // checked as though typed.
    if (ImpedanceNotEntered(record)) {
        // Plain setText is used here, in contrast to the two-argument ShowReal form used for R and
        // X in the else branch and for every other field.
        editR->setText(ShowReal(record.R()));
        editX->setText(ShowReal(record.X()));
    } else {
        ShowReal(editR, record.R());
        ShowReal(editX, record.X());
    }
    ShowReal(editB, record.B());
    // Without the transformer rows, RATIO and ANGLE are neither shown nor read, so the record
    // keeps its values.
    if (editRATIO) {
        ShowReal(editRATIO, record.RATIO());
        ShowReal(editANGLE, record.ANGLE());
    }
    ShowReal(editRATEA, record.RATEA());
    ShowReal(editRATEB, record.RATEB());
    ShowReal(editRATEC, record.RATEC());
    ShowReal(editGI, record.GI());
    ShowReal(editGJ, record.GJ());
    ShowReal(editBI, record.BI());
    ShowReal(editBJ, record.BJ());
}

// Two steps, both focused on editCKT on the General page. Their order matters: the uniqueness
// lambda reads branchCopy().CKT(), which holds the new identifier only after readCKT has passed it
// to storeCircuitId.
QList<BranchDataDialog::CheckStep> BranchDataDialog::identifierSteps(const PolylineItem* edited)
{
    // Branches and transformers between the same buses share one set of
    // identifiers: the raw export keys both kinds by (I, J, CKT).
    auto unique = [this, edited]() -> QString {
        // With no edited item there are no buses to compare, so the step passes.
        if (!edited)
            return QString();
        const PolylineItem& item = *edited;
        switch (CircuitIdHeldBy(item.fromBus, item.toBus, branchCopy().CKT(), edited)) {
        case CircuitIdHolder::Branch: return OccupiedByBranch;
        case CircuitIdHolder::Transformer: return OccupiedByTransformer;
        case CircuitIdHolder::None: break;
        }
        return QString();
    };
    // The uniqueness step is built directly, not through Step, since it produces its own message
    // rather than a fixed one.
    return {Step([this] { return readCKT(); }, IdentifierMessage, editCKT, tabGeneral),
            {unique, editCKT, tabGeneral}};
}

QList<BranchDataDialog::CheckStep> BranchDataDialog::impedanceSteps()
{
    const QString page = "Tab Branch Data:\n";
    // checkRX comes after readR and readX because it tests the R and X they stored; when it fails,
    // focus goes to editR.
    return {
        Step([this] { return readR(); }, page + "\"Resistance\" must be a non-negative number !\n\n",
             editR, tabBranchData),
        Step([this] { return readX(); }, page + "\"Reactance\" must be a non-negative number !\n\n",
             editX, tabBranchData),
        Step([this] { return checkRX(); },
             page + "\"Resistance\" and \"Reactance\" can not be both zero !\n\n", editR,
             tabBranchData),
        Step([this] { return readB(); },
             page + "\"Susceptance\" must be a non-negative number !\n\n", editB, tabBranchData),
    };
}

// Ratings must not be negative, while the shunt values may take either sign; the G and B steps
// follow the tab order GI, GJ, BI, BJ.
QList<BranchDataDialog::CheckStep> BranchDataDialog::ratingAndShuntSteps()
{
    const QString page = "Tab Branch Data:\n";
    // Pieces joined per field; for example, page + "\"First\"" + rating gives a message starting
    // "Tab Branch Data:" and then "\"First\" Current Ratings must be a non-negative number !".
    const QString rating = " Current Ratings must be a non-negative number !\n\n";
    const QString number = "\" must be a number !\n\n";
    return {
        Step([this] { return readRATEA(); }, page + "\"First\"" + rating, editRATEA, tabBranchData),
        Step([this] { return readRATEB(); }, page + "\"Second\"" + rating, editRATEB, tabBranchData),
        Step([this] { return readRATEC(); }, page + "\"Third\"" + rating, editRATEC, tabBranchData),
        Step([this] { return readGI(); }, page + "\"GI" + number, editGI, tabBranchData),
        Step([this] { return readGJ(); }, page + "\"GJ" + number, editGJ, tabBranchData),
        Step([this] { return readBI(); }, page + "\"BI" + number, editBI, tabBranchData),
        Step([this] { return readBJ(); }, page + "\"BJ" + number, editBJ, tabBranchData),
    };
}

// Steps that passed before a failure have already written their values into the working copy.
// Those values stay there while the dialog remains open for correction.
bool BranchDataDialog::runChain(const QList<CheckStep>& steps)
{
    for (const CheckStep& step : steps) {
        const QString message = step.check();
        // failAt gets the tab widget and the step's page, so the user is shown the page that holds
        // the bad field.
        if (!message.isNull())
            return failAt(step.field, message, tabWidget, step.page);
    }
    // The status is read only once every check has passed; a check box cannot hold an invalid
    // value.
    branchCopy().ST() = ReadStatus(checkST, branchCopy().ST());
    // QDialog::accept is called directly and not the virtual accept(). A derived accept such as
    // BranchPropertiesDialog's calls runChain, so the virtual call would run the chain again.
    QDialog::accept();
    return true;
}

// The identifier is parsed into a local string and passed to storeCircuitId only when valid, so
// the derived dialog decides where it is kept.
bool BranchDataDialog::readCKT()
{
    std::string ckt;
    if (!ReadIdentifier(editCKT, ckt))
        return false;
    storeCircuitId(ckt);
    return true;
}

bool BranchDataDialog::readR() { return ReadNonNegativeReal(editR, branchCopy().R()); }
bool BranchDataDialog::readX() { return ReadNonNegativeReal(editX, branchCopy().X()); }
// Fails only when R and X are both zero and at least one of the two fields differs from what was
// shown. For example, R=0 and X=0 left untouched passes, but typing 0 into R while X is 0 fails.
bool BranchDataDialog::checkRX()
{
    return branchCopy().R() != 0.0 || branchCopy().X() != 0.0 || !EitherChanged(editR, editX);
}
bool BranchDataDialog::readB() { return ReadNonNegativeReal(editB, branchCopy().B()); }

bool BranchDataDialog::readRATEA()
{
    return ReadNonNegativeReal(editRATEA, branchCopy().RATEA());
}

bool BranchDataDialog::readRATEB()
{
    return ReadNonNegativeReal(editRATEB, branchCopy().RATEB());
}

bool BranchDataDialog::readRATEC()
{
    return ReadNonNegativeReal(editRATEC, branchCopy().RATEC());
}

// Shunt conductances and susceptances are read with ReadReal, so negative values are accepted.
bool BranchDataDialog::readGI() { return ReadReal(editGI, branchCopy().GI()); }
bool BranchDataDialog::readGJ() { return ReadReal(editGJ, branchCopy().GJ()); }
bool BranchDataDialog::readBI() { return ReadReal(editBI, branchCopy().BI()); }
bool BranchDataDialog::readBJ() { return ReadReal(editBJ, branchCopy().BJ()); }
