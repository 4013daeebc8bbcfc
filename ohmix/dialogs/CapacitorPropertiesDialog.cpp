/*
 * Builds and runs the switched shunt editor. The constructor lays out a data page and a page of
 * block and step pairs. setDataAndExec copies the record into recordCopy and fills the fields
 * through the remembering fillers of DialogFields. accept reads the fields back into that copy:
 * first readBlocksAndSteps, then the scalar readers in a fixed order, stopping at the first
 * refusal with a warning and with the refused field's page shown and the field focused. Only when
 * every check passes is the mode stored and the dialog accepted.
 */
#include "CapacitorPropertiesDialog.h"

#include <algorithm>

#include <QComboBox>
#include <QPushButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include "DialogFields.h"
#include "FormParts.h"

namespace {

// Heads each message of a scalar field on the data page; the block and step messages go without
// it.
const char* const DataPrefix = "Tab Capacitor Data:\n";

} // namespace

CapacitorPropertiesDialog::CapacitorPropertiesDialog(QWidget* parent, const char* name, bool modal,
                                                     Qt::WindowFlags fl)
    : PropertyDialog(parent, name ? name : "CapacitorPropertiesDialog", modal, fl)
{
    // languageChange sets texts on the widgets buildForm creates, so these two calls must stay in
    // this order.
    buildForm();
    languageChange();
    resizeToDesign(QSize(428, 369));
    // Tab order runs through the data page's fields, then the tab bar, then each block followed by
    // its step, then the buttons.
    QList<QWidget*> order = {comboMODSW, editVSWHI, editVSWLO, editVDES, editSWREM, editBINIT, tabWidget};
    for (int k = 0; k < Blocks; ++k)
        order << editB[k] << editN[k];
    order << buttonOK << buttonCancel;
    SetTabOrder(order);

    // An entry's position is its mode code 0, 1 or 2, which fillWidgets and accept use directly as
    // the combo index.
    comboMODSW->clear();
    comboMODSW->addItems({"fixed", "discrete", "continuous"});
}

void CapacitorPropertiesDialog::buildForm()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(11, 11, 11, 11);
    layout->setSpacing(6);

    // The bus number is shown, not edited, above the tabs.
    auto* busRow = new QHBoxLayout;
    labelBusNumber = NewLabel(this, "labelBusNumber");
    labelI = NewLabel(this, "labelI");
    // Placeholder until fillWidgets writes the record's bus number.
    labelI->setText("1");
    busRow->addWidget(labelBusNumber);
    busRow->addWidget(labelI);
    busRow->addStretch();
    layout->addLayout(busRow);

    tabWidget = new QTabWidget(this);
    tabWidget->setObjectName("tabWidget");
    layout->addWidget(tabWidget);

    pageCapacitorData = new QWidget(tabWidget);
    pageCapacitorData->setObjectName("pageCapacitorData");
    auto* data = new QGridLayout(pageCapacitorData);
    labelMODSW = NewLabel(pageCapacitorData, "labelMODSW");
    comboMODSW = new QComboBox(pageCapacitorData);
    comboMODSW->setObjectName("comboMODSW");
    comboMODSW->setFixedSize(100, 24);
    AddRow(data, 0, labelMODSW, comboMODSW);
    // The members are bound by reference, so the loop below assigns them as it builds rows 1 to 5
    // under the mode row.
    const struct {
        QLabel*& label;
        const char* labelName;
        QLineEdit*& edit;
        const char* editName;
    } rows[] = {{labelVSWHI, "labelVSWHI", editVSWHI, "editVSWHI"}, {labelVSWLO, "labelVSWLO", editVSWLO, "editVSWLO"},
                {labelVDES, "labelVDES", editVDES, "editVDES"}, {labelSWREM, "labelSWREM", editSWREM, "editSWREM"},
                {labelBINIT, "labelBINIT", editBINIT, "editBINIT"}};
    int row = 1;
    for (const auto& r : rows) {
        r.label = NewLabel(pageCapacitorData, r.labelName);
        r.edit = NewEdit(pageCapacitorData, r.editName);
        AddRow(data, row++, r.label, r.edit);
    }
    // An empty stretching row after the last one keeps the rows packed at the top of the page.
    data->setRowStretch(row, 1);
    tabWidget->addTab(pageCapacitorData, QString());

    pageBlocksSteps = new QWidget(tabWidget);
    pageBlocksSteps->setObjectName("pageBlocksSteps");
    auto* blocks = new QGridLayout(pageBlocksSteps);
    for (int k = 0; k < Blocks; ++k) {
        // Object names count from 1: for k = 0 the widgets are "labelB1", "editB1", "labelN1" and
        // "editN1".
        const QByteArray n = QByteArray::number(k + 1);
        labelB[k] = NewLabel(pageBlocksSteps, "labelB" + n);
        editB[k] = NewEdit(pageBlocksSteps, "editB" + n);
        labelN[k] = NewLabel(pageBlocksSteps, "labelN" + n);
        editN[k] = NewEdit(pageBlocksSteps, "editN" + n);
        blocks->addWidget(labelB[k], k, 0);
        blocks->addWidget(editB[k], k, 1);
        blocks->addWidget(labelN[k], k, 3);
        blocks->addWidget(editN[k], k, 4);
    }
    // Column 2 holds no widget and takes the extra width, parting the blocks on the left from the
    // steps on the right.
    blocks->setColumnStretch(2, 1);
    tabWidget->addTab(pageBlocksSteps, QString());

    layout->addLayout(buttonRow());
}

void CapacitorPropertiesDialog::languageChange()
{
    setWindowTitle(tr("Capacitor Properties"));
    setWhatsThis(tr("Initial switched shunt admittance,<br>MVAR at 1.0 per unit volts"));
    labelBusNumber->setText(tr("Bus Number:  "));
    // Tab indices follow the order in which buildForm added the pages.
    tabWidget->setTabText(0, tr("Capacitor Data"));
    tabWidget->setTabText(1, tr("Blocks and Steps"));
    labelMODSW->setText(tr("Control Mode:"));
    comboMODSW->setWhatsThis(tr("<b>Mode:</b><br>0 - fixed<br>1 - discrete<br>2 - continuous"));
    labelVSWHI->setText(tr("Desired Voltage Upper Limit:"));
    editVSWHI->setWhatsThis(tr("Desired voltage upper limit, per unit"));
    labelVSWLO->setText(tr("Desired Voltage Lower Limit:"));
    editVSWLO->setWhatsThis(tr("Desired voltage lower limit, per unit"));
    labelVDES->setText(tr("Desired Voltage Setpoint:"));
    editVDES->setWhatsThis(tr("Desired voltage setpoint, per unit"));
    labelSWREM->setText(tr("Regulated Bus Number:"));
    editSWREM->setWhatsThis(tr("Number of remote bus to control. 0 to control own bus."));
    labelBINIT->setText(tr("Initial Admittance:"));
    editBINIT->setWhatsThis(tr("Initial switched shunt admittance, MVAR at 1.0 per unit volts"));
    for (int k = 0; k < Blocks; ++k) {
        labelB[k]->setText(tr("Block %1:").arg(k + 1));
        editB[k]->setWhatsThis(tr("Admittance increment of block %1 in MVAR at 1.0 per unit volts").arg(k + 1));
        labelN[k]->setText(tr("Step %1:").arg(k + 1));
        editN[k]->setWhatsThis(tr("Number of steps for block %1, first 0 is end of blocks").arg(k + 1));
    }
}

int CapacitorPropertiesDialog::setDataAndExec(const PTISwitchedShunt* shunt)
{
    // Later edits touch only this copy; the caller's record is taken through a const pointer and
    // is not written here.
    recordCopy = *shunt;
    fillWidgets();
    return run();
}

void CapacitorPropertiesDialog::fillWidgets()
{
    // The bus number is plain text, not a remembered field, and accept never reads it back.
    labelI->setText(QString::number(recordCopy.I()));
    ShowReal(editVSWHI, recordCopy.VSWHI());
    ShowReal(editVSWLO, recordCopy.VSWLO());
    ShowReal(editVDES, recordCopy.VDES());
    ShowReal(editBINIT, recordCopy.BINIT());
    ShowInt(editSWREM, recordCopy.SWREM());
    // An empty pair is a block that is not there.
    for (int k = 0; k < Blocks; ++k) {
        const double b = recordCopy.B(k);
        // A zero block shows an empty field but keeps 0.0 as its value, so an empty field the user
        // leaves alone reads back 0.0 and the record's blocks return unchanged.
        FillField(editB[k], b == 0.0 ? QString() : ShowReal(b), b);
        const int n = recordCopy.N(k);
        FillField(editN[k], n == 0 ? QString() : ShowInt(n), n);
    }
    const int mode = recordCopy.MODSW();
    // A mode outside 0..2 shows no entry; accept then keeps the record's mode, since it stores
    // only a shown entry.
    comboMODSW->setCurrentIndex(mode >= 0 && mode < comboMODSW->count() ? mode : -1);
}

void CapacitorPropertiesDialog::accept()
{
    // Blocks are read first, but their message waits: a refused data page field is reported before
    // any block error. readBlocksAndSteps may already have switched the page and the focus; a
    // refused data field switches them back.
    const QString blocksMessage = readBlocksAndSteps();
    const QString prefix = DataPrefix;
    // Ordered with the upper limit before the lower limit and the set point, whose messages refer
    // to it; readers that ran before a refusal have already stored into recordCopy.
    const struct Step {
        bool (CapacitorPropertiesDialog::*read)();
        QLineEdit* edit;
        QString message;
    } steps[] = {
        {&CapacitorPropertiesDialog::readVSWHI, editVSWHI,
         prefix + "\"Desired Voltage Upper Limit\" must be a number !\n\n"},
        {&CapacitorPropertiesDialog::readVSWLO, editVSWLO,
         prefix + "\"Desired Voltage Lower Limit\" must be a number and\nmust be less than \"Desired Voltage Upper "
                  "Limit\" !\n\n"},
        {&CapacitorPropertiesDialog::readVDES, editVDES,
         prefix + "\"Desired Voltage Setpoint\" must be a number\nbetween specified max and min values !\n\n"},
        {&CapacitorPropertiesDialog::readSWREM, editSWREM,
         prefix + "\"Regulated Bus Number\" must be a non-negative integer number !\n\n"},
        {&CapacitorPropertiesDialog::readBINIT, editBINIT, prefix + "\"Initial Admittance\" must be a number !\n\n"},
    };
    // The first refused field ends accept with its message; the fields after it are not read.
    for (const Step& step : steps) {
        if (!(this->*step.read)()) {
            fireWarning(step.message);
            tabWidget->setCurrentWidget(pageCapacitorData);
            step.edit->setFocus();
            return;
        }
    }
    // The page and focus were already set by refuseBlock when this message was made.
    if (!blocksMessage.isNull()) {
        fireWarning(blocksMessage);
        return;
    }
    // With no entry shown, the record's mode stays as it was.
    if (comboMODSW->currentIndex() >= 0)
        recordCopy.MODSW() = comboMODSW->currentIndex();
    QDialog::accept();
}

// Shows the block page and focuses the field at fault, then hands the message back for accept to
// warn with.
QString CapacitorPropertiesDialog::refuseBlock(QLineEdit* edit, const QString& message)
{
    tabWidget->setCurrentWidget(pageBlocksSteps);
    edit->setFocus();
    return message;
}

// The blocks and steps left as shown are not judged against one another:
// a record's block without steps stays as it was read.
QString CapacitorPropertiesDialog::readBlocksAndSteps()
{
    // Whether each text is non-empty, taken once before anything is stored.
    bool blockFilled[Blocks];
    bool stepFilled[Blocks];
    for (int k = 0; k < Blocks; ++k) {
        blockFilled[k] = !editB[k]->text().isEmpty();
        stepFilled[k] = !editN[k]->text().isEmpty();
    }
    // For each empty block, any later filled block is refused unless both fields were left as
    // shown: block 1 empty with block 3 typed as "5" is refused, and the focus goes to Block 1.
    for (int empty = 0; empty < Blocks; ++empty) {
        if (blockFilled[empty])
            continue;
        for (int k = empty + 1; k < Blocks; ++k)
            if (blockFilled[k] && EitherChanged(editB[empty], editB[k]))
                return refuseBlock(editB[empty],
                                   "\"Block j\" may exist only if every \"Block i\" (i=1,...,j-1) already exists !");
    }
    for (int k = 0; k < Blocks; ++k) {
        double value = 0.0;
        // A block the user cleared is not read and stores 0.0; an empty block left as shown reads
        // its kept 0.0, and one holding a record value reads that value back.
        if ((blockFilled[k] || LeftAsShown(editB[k])) && !ReadReal(editB[k], value))
            return refuseBlock(editB[k], QString("\"Block %1\" must be a number !\n\n").arg(k + 1));
        recordCopy.B(k) = value;
    }
    for (int k = 0; k < Blocks; ++k) {
        // A block without its step, or a step without its block, is refused when either field was
        // changed; the focus goes to the empty one of the pair.
        if (blockFilled[k] != stepFilled[k] && EitherChanged(editB[k], editN[k]))
            return refuseBlock(blockFilled[k] ? editN[k] : editB[k],
                               "Block and corresponding Step must be\neither both empty or both non-empty !\n\n");
    }
    // Ends as one past the index of the last non-empty step: steps filled in pairs 1 to 3 give 3.
    int lastStep = 0;
    for (int k = 0; k < Blocks; ++k) {
        int steps = 0;
        // As for blocks: a cleared step stores 0, and a step left as shown gives its kept count
        // without the sign test.
        if ((stepFilled[k] || LeftAsShown(editN[k])) && !ReadNonNegativeInt(editN[k], steps))
            return refuseBlock(editN[k], QString("\"Step %1\" must be non-negative integer !\n\n").arg(k + 1));
        if (stepFilled[k])
            lastStep = k + 1;
        recordCopy.N(k) = steps;
    }
    // Blocks left as they were keep their count, also where the record
    // counts empty pairs after its last block.
    if (!std::all_of(editB, editB + Blocks, LeftAsShown) || !std::all_of(editN, editN + Blocks, LeftAsShown))
        recordCopy.noBlocks() = lastStep;
    // A null string tells accept that every block and step passed and is stored.
    return QString();
}

bool CapacitorPropertiesDialog::readVSWHI()
{
    return ReadReal(editVSWHI, recordCopy.VSWHI());
}

bool CapacitorPropertiesDialog::readVSWLO()
{
    return ReadRealAtMost(editVSWLO, editVSWHI, recordCopy.VSWLO());
}

bool CapacitorPropertiesDialog::readVDES()
{
    return ReadRealBetween(editVDES, editVSWLO, editVSWHI, recordCopy.VDES());
}

bool CapacitorPropertiesDialog::readSWREM()
{
    // A negative number is refused; 0 means the own bus, as the field's help text says.
    return ReadNonNegativeInt(editSWREM, recordCopy.SWREM());
}

bool CapacitorPropertiesDialog::readBINIT()
{
    return ReadReal(editBINIT, recordCopy.BINIT());
}
