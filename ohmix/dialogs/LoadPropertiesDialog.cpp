/*
 * Builds, fills and reads back the load properties form. The constructor builds the Load Data and
 * Cost Model pages, then sets their texts and the focus chain. setDataAndExec copies the item's
 * record and cost curve, shows them and runs the dialog. accept gives readFields one member
 * function per check, each writing into the copies, and closes the dialog only when readFields
 * reports success.
 */
#include "LoadPropertiesDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "CostModelGroup.h"
#include "DialogFields.h"
#include "ElementDisplayGroup.h"
#include "FormParts.h"
#include "LoadItem.h"

LoadPropertiesDialog::LoadPropertiesDialog(QWidget* parent, const char* name, bool modal, Qt::WindowFlags fl)
    : PropertyDialog(parent, name ? name : "LoadPropertiesDialog", modal, fl)
{
    // buildForm must come first, because languageChange and the tab order use the widgets it
    // creates.
    buildForm();
    languageChange();
    resizeToDesign(QSize(428, 532));
    // The chain runs through the data fields, the status box, the tab bar, the cost fields and
    // then the buttons.
    SetTabOrder({editID, editPL, editQL, editIP, editIQ, editYP, editYQ, editAREA, editZONE, checkSTATUS, tabWidget,
                 costModel->editMIN, costModel->editMAX, costModel->editA, costModel->editB, costModel->editC,
                 buttonOK, buttonCancel});
    editedItem = nullptr;
}

// The real part goes in row 0 and the reactive part in row 1, and the four new widgets are stored
// through the reference arguments. The group is parented to tabData, so tabData must exist before
// this is called.
QGroupBox* LoadPropertiesDialog::componentGroup(const char* name, QLabel*& realLabel, const char* realName,
                                                QLineEdit*& realEdit, const char* realEditName,
                                                QLabel*& reactiveLabel, const char* reactiveName,
                                                QLineEdit*& reactiveEdit, const char* reactiveEditName)
{
    QGroupBox* group = NewGroup(tabData, name);
    auto* grid = new QGridLayout(group);
    realLabel = NewLabel(group, realName);
    realEdit = NewEdit(group, realEditName);
    reactiveLabel = NewLabel(group, reactiveName);
    reactiveEdit = NewEdit(group, reactiveEditName);
    AddRow(grid, 0, realLabel, realEdit);
    AddRow(grid, 1, reactiveLabel, reactiveEdit);
    return group;
}

void LoadPropertiesDialog::buildForm()
{
    QVBoxLayout* layout = NewElementDialogFrame(this, "LoadPropertiesDialogLayout", groupDisplayProperties, labelBusNumber,
                                                labelI, labelID, editID, tabWidget);

    tabData = new QWidget(tabWidget);
    tabData->setObjectName("tabData");
    auto* data = new QGridLayout(tabData);
    data->setObjectName("tabDataLayout");
    // The three groups follow the record's load parts: constant MVA (PL, QL), constant current
    // (IP, IQ) and constant admittance (YP, YQ).
    groupConstMVALoad = componentGroup("groupConstMVALoad", labelRealPower1, "labelRealPower1", editPL, "editPL",
                                       labelReactivePower1, "labelReactivePower1", editQL, "editQL");
    groupConstCurrentLoad = componentGroup("groupConstCurrentLoad", labelRealPower2, "labelRealPower2", editIP,
                                           "editIP", labelReactivePower2, "labelReactivePower2", editIQ, "editIQ");
    groupConstAdmittanceLoad =
        componentGroup("groupConstAdmittanceLoad", labelRealPower3, "labelRealPower3", editYP, "editYP",
                       labelReactivePower3, "labelReactivePower3", editYQ, "editYQ");
    // Each group spans four columns, so the status, area and zone rows below can use columns 0, 2
    // and 3.
    data->addWidget(groupConstMVALoad, 0, 0, 1, 4);
    data->addWidget(groupConstCurrentLoad, 1, 0, 1, 4);
    data->addWidget(groupConstAdmittanceLoad, 2, 0, 1, 4);
    checkSTATUS = new QCheckBox(tabData);
    checkSTATUS->setObjectName("checkSTATUS");
    // The status box starts checked until fillWidgets shows a record's status.
    checkSTATUS->setChecked(true);
    data->addWidget(checkSTATUS, 3, 0);
    // Stretching the empty column 1 pushes the area and zone fields to the right edge.
    data->setColumnStretch(1, 1);
    labelArea = NewLabel(tabData, "labelArea");
    editAREA = NewEdit(tabData, "editAREA");
    labelZone = NewLabel(tabData, "labelZone");
    editZONE = NewEdit(tabData, "editZONE");
    data->addWidget(labelArea, 3, 2);
    data->addWidget(editAREA, 3, 3);
    data->addWidget(labelZone, 4, 2);
    data->addWidget(editZONE, 4, 3);
    // The tab title is set by index in languageChange, so Load Data must stay at index 0 and Cost
    // Model at index 1.
    tabWidget->addTab(tabData, QString());

    tabCost = new QWidget(tabWidget);
    tabCost->setObjectName("tabCost");
    auto* cost = new QVBoxLayout(tabCost);
    cost->setObjectName("tabCostLayout");
    costModel = new CostModelGroup(tr("Load"), 120, tabCost);
    cost->addWidget(costModel);
    cost->addStretch();
    tabWidget->addTab(tabCost, QString());

    buttonRow()->setObjectName("layoutBottom");
    layout->addLayout(buttonRow());
    // The dialog takes the fixed size of its layout's size hint.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void LoadPropertiesDialog::languageChange()
{
    setWindowTitle(tr("Load Properties"));
    groupDisplayProperties->setTitle(tr("Display Properties"));
    labelBusNumber->setText(tr("Bus Number:"));
    labelID->setText(tr("Load ID:"));
    editID->setWhatsThis(tr("Load identifier <br><i>(0-9, A-Z)</i>"));
    tabWidget->setTabText(0, tr("Load Data"));
    tabWidget->setTabText(1, tr("Cost Model"));
    groupConstMVALoad->setTitle(tr("Constant MVA Load"));
    groupConstCurrentLoad->setTitle(tr("Constant Current Load"));
    groupConstAdmittanceLoad->setTitle(tr("Constant Admittance Load"));
    // The three groups share their label texts, so one loop sets each kind of label.
    for (QLabel* label : {labelRealPower1, labelRealPower2, labelRealPower3})
        label->setText(tr("Real Power Component:"));
    for (QLabel* label : {labelReactivePower1, labelReactivePower2, labelReactivePower3})
        label->setText(tr("Reactive Power Component:"));
    editPL->setWhatsThis(tr("Real power componenet of constant MVA load <i>(MW)</i>"));
    editQL->setWhatsThis(tr("Reactive power componenet of constant MVA load <i>(Mvar)</i>"));
    editIP->setWhatsThis(tr("Real power componenet of constant current load <i>(MW at one per unit voltage)</i>"));
    editIQ->setWhatsThis(
        tr("Reactive power componenet of constant current load <i>(Mvar at one per unit voltage)</i>"));
    editYP->setWhatsThis(
        tr("Real power componenet of constant admittance load <i>(MW at one per unit voltage)</i>"));
    editYQ->setWhatsThis(
        tr("Reactive power componenet of constant admittance load <i>(Mvar at one per unit voltage)</i>"));
    checkSTATUS->setText(tr("In Service"));
    checkSTATUS->setWhatsThis(tr("Load status"));
    labelArea->setText(tr("Area:"));
    editAREA->setWhatsThis(tr("Area to which the load is assigned"));
    labelZone->setText(tr("Zone:"));
    editZONE->setWhatsThis(tr("Zone to which the load is assigned"));
}

// Only the copies are edited while the dialog runs. The return value is run()'s result.
int LoadPropertiesDialog::setDataAndExec(LoadItem* item)
{
    editedItem = item;
    recordCopy = item->load;
    costCurveCopy = item->cost;
    fillWidgets();
    return run();
}

void LoadPropertiesDialog::fillWidgets()
{
    labelI->setText(QString::number(recordCopy.I()));
    ShowIdentifier(editID, recordCopy.ID());
    // Class template argument deduction gives every pair the first pair's types, so the list holds
    // copies. Area and zone are integers and are shown separately.
    for (auto [edit, value] : {std::pair{editPL, recordCopy.PL()}, {editQL, recordCopy.QL()},
                               {editIP, recordCopy.IP()}, {editIQ, recordCopy.IQ()}, {editYP, recordCopy.YP()},
                               {editYQ, recordCopy.YQ()}})
        ShowReal(edit, value);
    ShowInt(editAREA, recordCopy.AREA());
    ShowInt(editZONE, recordCopy.ZONE());
    ShowStatus(checkSTATUS, recordCopy.STATUS());
    // The cost group shows costCurveCopy.
    costModel->fill(costCurveCopy);
}

void LoadPropertiesDialog::accept()
{
    // Each entry gives a member function that readFields calls on this dialog, the field it
    // checks, the page holding that field and the message. The identifier entries have no page,
    // since that field sits outside the tabs. checkIDUnique follows readID so it tests the
    // identifier readID has just stored.
    const bool fieldsRead = readFields(this, {
        {&LoadPropertiesDialog::readID, editID, nullptr,
         "\"Load ID\" must consist of uppercase characters or digits !\nIt can not be more than two characters long "
         "!\n\n"},
        {&LoadPropertiesDialog::checkIDUnique, editID, nullptr,
         "Specified \"ID\" has already been occupied.\nThere is a Load with the same \"ID\", on the same Bus !\n\n"},
        {&LoadPropertiesDialog::readPL, editPL, tabData, "\"MVA Real Component\" must be a number !\n\n"},
        {&LoadPropertiesDialog::readQL, editQL, tabData, "\"MVA Reactive Component\" must be a number !\n\n"},
        {&LoadPropertiesDialog::readIP, editIP, tabData, "\"Current Real Component\" must be a number !\n\n"},
        {&LoadPropertiesDialog::readIQ, editIQ, tabData, "\"Current Reactive Component\" must be a number !\n\n"},
        {&LoadPropertiesDialog::readYP, editYP, tabData, "\"Admittance Real Component\" must be a number !\n\n"},
        {&LoadPropertiesDialog::readYQ, editYQ, tabData, "\"Admittance Reactive Component\" must be a number !\n\n"},
        {&LoadPropertiesDialog::readAREA, editAREA, tabData, "\"Area\" must be a non-negative integer number !\n\n"},
        {&LoadPropertiesDialog::readZONE, editZONE, tabData, "\"Zone\" must be a non-negative integer number !\n\n"},
        {&LoadPropertiesDialog::readMIN, costModel->editMIN, tabCost, CostModelGroup::minMessage()},
        {&LoadPropertiesDialog::readMAX, costModel->editMAX, tabCost, CostModelGroup::maxMessage()},
        {&LoadPropertiesDialog::readA, costModel->editA, tabCost, CostModelGroup::coefficientMessage("A")},
        {&LoadPropertiesDialog::readB, costModel->editB, tabCost, CostModelGroup::coefficientMessage("B")},
        {&LoadPropertiesDialog::readC, costModel->editC, tabCost, CostModelGroup::coefficientMessage("C")},
    }, tabWidget);
    // On failure the dialog stays open and the status is not read.
    if (!fieldsRead)
        return;
    // Status is read only after every field passes. Unlike the generator dialog, accept changes no
    // bus and no output values.
    recordCopy.STATUS() = ReadStatus(checkSTATUS, recordCopy.STATUS());
    QDialog::accept();
}

bool LoadPropertiesDialog::readID()
{
    return ReadIdentifier(editID, recordCopy.ID());
}

// This tests the identifier readID stored in recordCopy, so it must come after readID in accept's
// list.
bool LoadPropertiesDialog::checkIDUnique()
{
    return editedItem->isIdUnique(recordCopy.ID());
}

bool LoadPropertiesDialog::readPL()
{
    return ReadReal(editPL, recordCopy.PL());
}

bool LoadPropertiesDialog::readQL()
{
    return ReadReal(editQL, recordCopy.QL());
}

bool LoadPropertiesDialog::readIP()
{
    return ReadReal(editIP, recordCopy.IP());
}

bool LoadPropertiesDialog::readIQ()
{
    return ReadReal(editIQ, recordCopy.IQ());
}

bool LoadPropertiesDialog::readYP()
{
    return ReadReal(editYP, recordCopy.YP());
}

bool LoadPropertiesDialog::readYQ()
{
    return ReadReal(editYQ, recordCopy.YQ());
}

// Area and zone take only non-negative integers, while the six load parts take any number.
bool LoadPropertiesDialog::readAREA()
{
    return ReadNonNegativeInt(editAREA, recordCopy.AREA());
}

bool LoadPropertiesDialog::readZONE()
{
    return ReadNonNegativeInt(editZONE, recordCopy.ZONE());
}

// The cost model goes into the item's curve alone.
bool LoadPropertiesDialog::readMIN() { return costModel->readMIN(costCurveCopy, nullptr); }

bool LoadPropertiesDialog::readMAX() { return costModel->readMAX(costCurveCopy, nullptr); }

bool LoadPropertiesDialog::readA() { return costModel->readA(costCurveCopy, nullptr); }

bool LoadPropertiesDialog::readB() { return costModel->readB(costCurveCopy, nullptr); }

bool LoadPropertiesDialog::readC() { return costModel->readC(costCurveCopy, nullptr); }
