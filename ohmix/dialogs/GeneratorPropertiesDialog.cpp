/*
 * Builds, fills and reads back the generator properties form. The constructor builds both tab
 * pages, then sets their texts and the focus chain. setDataAndExec copies the item's record and
 * cost curve, shows them and runs the dialog. On OK, accept reads every field into the copies and
 * returns without closing if readFields reports a failure. When the record then differs from the
 * item's, accept clears the reactive output, clears the real output of a unit out of service, and
 * lets setBusType write the bus type straight into the bus record.
 */
#include "GeneratorPropertiesDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "BusItem.h"
#include "BusTypes.h"
#include "CostModelGroup.h"
#include "DialogFields.h"
#include "ElementDisplayGroup.h"
#include "FormParts.h"
#include "GeneratorItem.h"
#include "ItemRegistries.h"

namespace {

// These prefixes name the page of a failing field and are put in front of that page's error
// messages in accept.
const char* const OutputPrefix = "Tab Generator Output:\n";
const char* const ParametersPrefix = "Tab Parameters:\n";

} // namespace

GeneratorPropertiesDialog::GeneratorPropertiesDialog(QWidget* parent, const char* name, bool modal,
                                                     Qt::WindowFlags fl)
    : PropertyDialog(parent, name ? name : "GeneratorPropertiesDialog", modal, fl)
{
    // buildForm must come first, because languageChange, the tab order and the cost fields all use
    // the widgets it creates.
    buildForm();
    languageChange();
    resizeToDesign(QSize(428, 538));
    // The chain runs through the Output page, the tab bar, the Parameters page, the cost fields
    // and then the buttons. Every widget listed must already exist, so this call follows
    // buildForm.
    SetTabOrder({editID, editPG, editQG, editPT, editPB, editQT, editQB, editVS, editIREG, editMBASE, tabWidget,
                 checkSTAT, editZR, editZX, editRMPCT, editRT, editXT, editGTAP, costModel->editMIN,
                 costModel->editMAX, costModel->editA, costModel->editB, costModel->editC, buttonOK,
                 buttonCancel});
    editedItem = nullptr;
}

void GeneratorPropertiesDialog::buildForm()
{
    // The frame helper sets up the display group, the bus labels, the identifier field and
    // tabWidget, which are all used below. The returned layout receives the button row at the end.
    QVBoxLayout* layout =
        NewElementDialogFrame(this, "GeneratorPropertiesDialogLayout", groupDisplayProperties,
                              labelBusNumber, labelI, labelID, editID, tabWidget);

    pageOutput = new QWidget(tabWidget);
    pageOutput->setObjectName("pageOutput");
    auto* outputGrid = new QGridLayout(pageOutput);
    outputGrid->setObjectName("pageOutputLayout");
    groupPowerOutput = NewGroup(pageOutput, "groupPowerOutput");
    auto* power = new QGridLayout(groupPowerOutput);
    // The members are references to the dialog's own pointer members, so assigning r.label and
    // r.edit in the loop sets those members. The const on the array does not prevent that, since
    // it does not reach through references.
    const struct {
        QLabel*& label;
        const char* labelName;
        QLineEdit*& edit;
        const char* editName;
    } powerRows[] = {{labelPG, "labelPG", editPG, "editPG"}, {labelQG, "labelQG", editQG, "editQG"},
                     {labelPT, "labelPT", editPT, "editPT"}, {labelPB, "labelPB", editPB, "editPB"},
                     {labelQT, "labelQT", editQT, "editQT"}, {labelQB, "labelQB", editQB, "editQB"}};
    // Rows 0 to 5 of the power group follow the array's order, PG first and QB last.
    int row = 0;
    for (const auto& r : powerRows) {
        r.label = NewLabel(groupPowerOutput, r.labelName);
        r.edit = NewEdit(groupPowerOutput, r.editName);
        AddRow(power, row++, r.label, r.edit);
    }
    // The power group spans both columns of row 0, and the VS, IREG and MBASE rows fill rows 1 to
    // 3 below it.
    outputGrid->addWidget(groupPowerOutput, 0, 0, 1, 2);
    labelVS = NewLabel(pageOutput, "labelVS");
    editVS = NewEdit(pageOutput, "editVS");
    labelIREG = NewLabel(pageOutput, "labelIREG");
    editIREG = NewEdit(pageOutput, "editIREG");
    labelMBASE = NewLabel(pageOutput, "labelMBASE");
    editMBASE = NewEdit(pageOutput, "editMBASE");
    AddRow(outputGrid, 1, labelVS, editVS);
    AddRow(outputGrid, 2, labelIREG, editIREG);
    AddRow(outputGrid, 3, labelMBASE, editMBASE);
    // Stretching the empty row 4 keeps the rows above packed at the top of the page.
    outputGrid->setRowStretch(4, 1);
    // The tab title is left empty here and set by index in languageChange. The pages must
    // therefore stay in this order: Output at 0, Parameters at 1.
    tabWidget->addTab(pageOutput, QString());

    pageParameters = new QWidget(tabWidget);
    pageParameters->setObjectName("pageParameters");
    auto* parametersGrid = new QGridLayout(pageParameters);
    parametersGrid->setObjectName("pageParametersLayout");
    auto* parametersLeft = new QGridLayout;
    parametersLeft->setObjectName("layoutParameters");
    checkSTAT = new QCheckBox(pageParameters);
    checkSTAT->setObjectName("checkSTAT");
    // The status box starts checked until fillWidgets shows a record's status.
    checkSTAT->setChecked(true);
    parametersLeft->addWidget(checkSTAT, 0, 0, 1, 2);
    groupMachineImpedance = NewGroup(pageParameters, "GroupMachineImpedance");
    auto* machine = new QGridLayout(groupMachineImpedance);
    labelZR = NewLabel(groupMachineImpedance, "labelZR");
    editZR = NewEdit(groupMachineImpedance, "editZR");
    labelZX = NewLabel(groupMachineImpedance, "labelZX");
    editZX = NewEdit(groupMachineImpedance, "editZX");
    AddRow(machine, 0, labelZR, editZR);
    AddRow(machine, 1, labelZX, editZX);
    parametersLeft->addWidget(groupMachineImpedance, 1, 0, 1, 2);
    labelRMPCT = NewLabel(pageParameters, "labelRMPCT");
    editRMPCT = NewEdit(pageParameters, "editRMPCT");
    AddRow(parametersLeft, 2, labelRMPCT, editRMPCT);
    // The left column holds status, machine impedance and RMPCT. The step-up transformer group
    // sits beside it in column 1.
    parametersGrid->addLayout(parametersLeft, 0, 0);

    groupStepUpTransformer = NewGroup(pageParameters, "GroupStepUpTransformer");
    auto* stepUp = new QGridLayout(groupStepUpTransformer);
    groupImpedance = NewGroup(groupStepUpTransformer, "GroupImpedance");
    auto* impedance = new QGridLayout(groupImpedance);
    labelRT = NewLabel(groupImpedance, "labelRT");
    editRT = NewEdit(groupImpedance, "editRT");
    labelXT = NewLabel(groupImpedance, "labelXT");
    editXT = NewEdit(groupImpedance, "editXT");
    AddRow(impedance, 0, labelRT, editRT);
    AddRow(impedance, 1, labelXT, editXT);
    stepUp->addWidget(groupImpedance, 0, 0, 1, 2);
    labelRatio = NewLabel(groupStepUpTransformer, "labelRatio");
    editGTAP = NewEdit(groupStepUpTransformer, "editGTAP");
    // This edit is narrower than the 100 x 24 that NewEdit gives the other edits.
    editGTAP->setFixedSize(70, 24);
    AddRow(stepUp, 1, labelRatio, editGTAP);
    parametersGrid->addWidget(groupStepUpTransformer, 0, 1);

    costModel = new CostModelGroup(tr("Generation"), 100, pageParameters);
    // The cost group spans both columns below the two upper groups.
    parametersGrid->addWidget(costModel, 1, 0, 1, 2);
    tabWidget->addTab(pageParameters, QString());

    buttonRow()->setObjectName("layoutBottom");
    layout->addLayout(buttonRow());
    // The dialog takes the fixed size of its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Sets every visible text. The constructor calls it once, after buildForm.
void GeneratorPropertiesDialog::languageChange()
{
    setWindowTitle(tr("Generator Properties"));
    groupDisplayProperties->setTitle(tr("Display Properties"));
    labelBusNumber->setText(tr("Bus Number:"));
    labelID->setText(tr("Generator ID:"));
    editID->setWhatsThis(tr("Machine identifier <br><i>(0-9, A-Z)</i>"));
    tabWidget->setTabText(0, tr("Generator Output"));
    tabWidget->setTabText(1, tr("Parameters"));
    groupPowerOutput->setTitle(tr("Generator Power Output"));
    labelPG->setText(tr("Real Power Output:"));
    editPG->setWhatsThis(tr("MW output"));
    labelQG->setText(tr("Reactive Power Output:"));
    editQG->setWhatsThis(tr("MVAR output"));
    labelPT->setText(tr("Maximum Real Power Output:"));
    editPT->setWhatsThis(tr("Maximal MW value."));
    labelPB->setText(tr("Minimum Real Power Output:"));
    editPB->setWhatsThis(tr("Minimal MW value."));
    labelQT->setText(tr("Maximum Reactive Power Output:"));
    editQT->setWhatsThis(tr("Maximal MVAR value"));
    labelQB->setText(tr("Minimum Reactive Power Output:"));
    editQB->setWhatsThis(tr("Minimal MVAR value"));
    labelVS->setText(tr("Regulated Voltage Setpoint:"));
    editVS->setWhatsThis(tr("Regulated Voltage Setpoint"));
    labelIREG->setText(tr("Regulated Bus Number:"));
    editIREG->setWhatsThis(tr("Remote controlled bus index (must be type 1), zero to control own voltage, and "
                              "must be zero for generator at swing bus."));
    // The tooltip copies the What's This text, so it must be set after that text.
    editIREG->setToolTip(editIREG->whatsThis());
    labelMBASE->setText(tr("Total MVA Base:"));
    editMBASE->setWhatsThis(tr("Total MVA base of this machine, defaults to system MVA base."));
    checkSTAT->setText(tr("In Service"));
    checkSTAT->setWhatsThis(tr("Machine status"));
    groupMachineImpedance->setTitle(tr("Machine Impedance"));
    labelZR->setText(tr("ZR:"));
    editZR->setWhatsThis(tr("Machine impedance, pu on MBASE"));
    labelZX->setText(tr("ZX:"));
    editZX->setWhatsThis(tr("Machine impedance, pu on MBASE"));
    labelRMPCT->setText(tr("RMPCT:"));
    editRMPCT->setWhatsThis(tr("Percent of total VARS required to hold voltage at bus IREG to come from bus I - "
                               "for remote buses controlled by several generators."));
    groupStepUpTransformer->setTitle(tr("Step-up Transformer"));
    groupImpedance->setTitle(tr("Impedance"));
    labelRT->setText(tr("RT:"));
    editRT->setWhatsThis(tr("Step up transformer impedance, pu on MBASE"));
    labelXT->setText(tr("XT:"));
    editXT->setWhatsThis(tr("Step up transformer impedance, pu on MBASE"));
    labelRatio->setText(tr("Off-nominal ratio:"));
    editGTAP->setWhatsThis(tr("Step up transformer off nominal turns ratio"));
}

// Only the copies are edited while the dialog runs, and the item's own record and curve are not
// written here. The return value is run()'s result.
int GeneratorPropertiesDialog::setDataAndExec(GeneratorItem* item)
{
    editedItem = item;
    recordCopy = item->generator;
    costCurveCopy = item->cost;
    fillWidgets();
    return run();
}

void GeneratorPropertiesDialog::fillWidgets()
{
    labelI->setText(QString::number(recordCopy.I()));
    ShowIdentifier(editID, recordCopy.ID());
    // Class template argument deduction gives every pair the types of the first pair, so the list
    // holds copies of the values. IREG, an integer, is shown separately below.
    for (auto [edit, value] : {std::pair{editPG, recordCopy.PG()}, {editQG, recordCopy.QG()},
                               {editPT, recordCopy.PT()}, {editPB, recordCopy.PB()}, {editQT, recordCopy.QT()},
                               {editQB, recordCopy.QB()}, {editVS, recordCopy.VS()}, {editMBASE, recordCopy.MBASE()},
                               {editZR, recordCopy.ZR()}, {editZX, recordCopy.ZX()}, {editRT, recordCopy.RT()},
                               {editXT, recordCopy.XT()}, {editGTAP, recordCopy.GTAP()},
                               {editRMPCT, recordCopy.RMPCT()}})
        ShowReal(edit, value);
    ShowInt(editIREG, recordCopy.IREG());
    ShowStatus(checkSTAT, recordCopy.STAT());
    // The cost group shows the curve copy, not the Cost inside the record.
    costModel->fill(costCurveCopy);
}

void GeneratorPropertiesDialog::accept()
{
    // Error texts start with the page prefix, so each message names the tab holding its field.
    const QString output = OutputPrefix;
    const QString parameters = ParametersPrefix;
    // The read lambdas capture r by reference, so each read writes straight into recordCopy.
    PTIGenerator& r = recordCopy;
    // The cost model goes into the item's curve and the record's own.
    CostCurve& curve = costCurveCopy;
    // Every cost read gets this second target, so the record's own Cost is filled from the same
    // fields as costCurveCopy.
    CostCurve* const alsoInto = &recordCopy.Cost;
    // Each entry gives a read, the field it checks, the page holding that field and its error
    // text. The identifier entries have no page, since that field sits outside the tabs. The
    // uniqueness check follows the identifier read, so it tests the ID just stored. The bounded
    // readers take PT, PB, QT and QB from those fields' text, not from r.
    const bool fieldsRead = readFields(this, {
        {[&] { return ReadIdentifier(editID, r.ID()); }, editID, nullptr,
         "\"ID\" must consist of uppercase characters or digits.\nIt can not be more than two characters long !\n\n"},
        {[&] { return editedItem->isIdUnique(r.ID()); }, editID, nullptr,
         "Specified \"ID\" has already been occupied.\nThere is a Generator with the same \"ID\", on the same Bus "
         "!\n\n"},
        {[&] { return ReadReal(editPT, r.PT()); }, editPT, pageOutput,
         output + "\"Maximum Real Power Output\" must be a number !\n\n"},
        {[&] { return ReadRealAtMost(editPB, editPT, r.PB()); }, editPB, pageOutput,
         output + "\"Minimum Real Power Output\" must be a number and\nmust be less than \"Maximum Real Power "
                  "Output\" !\n\n"},
        {[&] { return ReadRealBetween(editPG, editPB, editPT, r.PG()); }, editPG,
         pageOutput, output + "\"Real Power Output\" must be a number\nbetween specified max and min values !\n\n"},
        {[&] { return ReadReal(editQT, r.QT()); }, editQT, pageOutput,
         output + "\"Maximum Reactive Power Output\" must be a number !\n\n"},
        {[&] { return ReadRealAtMost(editQB, editQT, r.QB()); }, editQB, pageOutput,
         output + "\"Minimum Reactive Power Output\" must be a number and\nmust be less than \"Maximum Reactive "
                  "Power Output\" !\n\n"},
        {[&] { return ReadRealBetween(editQG, editQB, editQT, r.QG()); }, editQG,
         pageOutput, output + "\"Reactive Power Output\" must be a number\nbetween specified max and min values !\n\n"},
        {[&] { return ReadNonNegativeReal(editVS, r.VS()); }, editVS, pageOutput,
         output + "\"Regulated Voltage Setpoint\" must be a non-negative number !\n\n"},
        {[&] { return ReadNonNegativeInt(editIREG, r.IREG()); }, editIREG, pageOutput,
         output + "\"Regulated Bus Number\" must be a non-negative integer !\n\n"},
        {[&] { return ReadNonNegativeReal(editMBASE, r.MBASE()); }, editMBASE, pageOutput,
         output + "\"Total MVA Base\" must be a non-negative number !\n\n"},
        {[&] { return ReadReal(editZR, r.ZR()); }, editZR, pageParameters,
         parameters + "\"ZR\" must be a number !\n\n"},
        {[&] { return ReadReal(editZX, r.ZX()); }, editZX, pageParameters,
         parameters + "\"ZX\" must be a number !\n\n"},
        {[&] { return ReadReal(editRT, r.RT()); }, editRT, pageParameters,
         parameters + "\"RT\" must be a number !\n\n"},
        {[&] { return ReadReal(editXT, r.XT()); }, editXT, pageParameters,
         parameters + "\"XT\" must be a number !\n\n"},
        {[&] { return ReadNonNegativeReal(editGTAP, r.GTAP()); }, editGTAP, pageParameters,
         parameters + "\"Off-nominal ratio\" must be a non-negative number !\n\n"},
        {[&] { return ReadRealInRange(editRMPCT, 0.0, 100.0, r.RMPCT()); }, editRMPCT, pageParameters,
         parameters + "\"RMPCT\" is percentage.\nIt must be a number between 1 and 100 !\n\n"},
        {[&] { return costModel->readMIN(curve, alsoInto); }, costModel->editMIN, pageParameters,
         CostModelGroup::minMessage()},
        {[&] { return costModel->readMAX(curve, alsoInto); }, costModel->editMAX, pageParameters,
         CostModelGroup::maxMessage()},
        {[&] { return costModel->readA(curve, alsoInto); }, costModel->editA, pageParameters,
         CostModelGroup::coefficientMessage("A")},
        {[&] { return costModel->readB(curve, alsoInto); }, costModel->editB, pageParameters,
         CostModelGroup::coefficientMessage("B")},
        {[&] { return costModel->readC(curve, alsoInto); }, costModel->editC, pageParameters,
         CostModelGroup::coefficientMessage("C")},
    }, tabWidget);
    // On failure the dialog stays open and none of the steps below run.
    if (!fieldsRead)
        return;
    // Status is read only after every field passes, and before the comparison below so that a
    // status change counts as a change.
    recordCopy.STAT() = ReadStatus(checkSTAT, recordCopy.STAT());
    // A unit the user changed gives up the output a study left it (all of
    // it out of service) and gives its bus the type its status asks for; one
    // left as it was keeps its output and leaves its bus as it stands.
    if (recordCopy != editedItem->generator) {
        recordCopy.QG() = 0.0;
        if (recordCopy.STAT() == 0)
            recordCopy.PG() = 0.0;
        setBusType();
    }
    QDialog::accept();
}

void GeneratorPropertiesDialog::setBusType()
{
    // A bus number with no registered bus leaves every bus type as it is.
    auto found = BusItems.find(recordCopy.I());
    if (found == BusItems.end())
        return;
    BusItem* bus = found.value();
    int& type = bus->record().IDE();
    // A swing bus keeps its type whatever this unit's status.
    if (type == BusType::Swing)
        return;
    if (recordCopy.STAT() == 1) {
        type = BusType::Generator;
        return;
    }
    type = BusType::Load;
    // The edited item is skipped because its stored status is the one being replaced. For example,
    // with two units on a bus where the other is in service, turning this one off still leaves the
    // bus a generator bus.
    for (const GeneratorItem* other : bus->generators) {
        if (other != editedItem && other->generator.STAT() == 1) {
            type = BusType::Generator;
            return;
        }
    }
}
