/*
 * A form for one bus: setDataAndExec loads a PTIBus into recordCopy, and on OK accept reads each
 * field back in a fixed order, stopping at the first bad one. The voltage limits live outside the
 * record, in busLowVoltageLimit and busHighVoltageLimit. Every open shows them and readLVL/readHVL
 * overwrite them, so they carry over from one dialog to the next. The bus number is checked first
 * on its own because readI returns its own message, and the bus type is taken from the combo box
 * only after every field has passed.
 */
#include "BusPropertiesDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "DialogFields.h"
#include "FormParts.h"
#include "ItemRegistries.h"

// Shared by every bus dialog, these start at 0.0 and 2.0 and change only when a dialog reads valid
// limits.
double busLowVoltageLimit = 0.0;
double busHighVoltageLimit = 2.0;

namespace {

const QSize FieldSize(100, 24);

// Each group box grid gets the same margins and spacing as the dialog's outer layout.
QGridLayout* GridOf(QGroupBox* box)
{
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(11, 11, 11, 11);
    grid->setSpacing(6);
    return grid;
}

} // namespace

BusPropertiesDialog::BusPropertiesDialog(QWidget* parent, const char* name, bool modal,
                                         Qt::WindowFlags flags)
    : PropertyDialog(parent, name ? name : "BusPropertiesDialog", modal, flags)
{
    // buildForm must run first: languageChange, SetTabOrder and init all use the widgets it
    // creates.
    buildForm();
    languageChange();
    resizeToDesign(QSize(428, 523));
    SetTabOrder({editI, editNAME, editBASKV, comboIDE, editVM, editVA, editLVL, editHVL, editAREA,
                 editZONE, editGL, editBL, buttonOK, buttonCancel});
    init();
}

void BusPropertiesDialog::buildForm()
{
    auto* layout = new QGridLayout(this);
    layout->setObjectName("BusPropertiesDialogLayout");
    layout->setContentsMargins(11, 11, 11, 11);
    layout->setSpacing(6);

    groupDisplayProperties = new QGroupBox(this);
    groupDisplayProperties->setObjectName("groupDisplayProperties");
    QGridLayout* display = GridOf(groupDisplayProperties);
    editI = addEditRow(display, 0, "labelID", QString(), "editI", 5, QString(), FieldSize);
    editNAME = addEditRow(display, 1, "labelBusName", QString(), "editNAME", 8, QString(),
                          FieldSize);

    groupBusProperties = new QGroupBox(this);
    groupBusProperties->setObjectName("groupBusProperties");
    QGridLayout* bus = GridOf(groupBusProperties);
    editBASKV = addEditRow(bus, 0, "labelBaseVoltage", QString(), "editBASKV", 32, QString(),
                           FieldSize);
    // The bus type row is built by hand because it holds a combo box, not a line edit; the buddy
    // lets the label's shortcut focus the combo.
    auto* typeLabel = new QLabel;
    typeLabel->setObjectName("labelBusType");
    comboIDE = new QComboBox;
    comboIDE->setObjectName("comboIDE");
    comboIDE->setFixedSize(FieldSize);
    typeLabel->setBuddy(comboIDE);
    bus->addWidget(typeLabel, 1, 0);
    bus->addWidget(comboIDE, 1, 1);
    editVM = addEditRow(bus, 2, "labelVoltageMagnitude", QString(), "editVM", 32, QString(),
                        FieldSize);
    editVA = addEditRow(bus, 3, "labelVoltagePhaseAngle", QString(), "editVA", 32, QString(),
                        FieldSize);
    editLVL = addEditRow(bus, 4, "labelLowVoltageLimit", QString(), "editLVL", 32, QString(),
                         FieldSize);
    editHVL = addEditRow(bus, 5, "labelHighVoltageLimit", QString(), "editHVL", 32, QString(),
                         FieldSize);
    editAREA = addEditRow(bus, 6, "labelArea", QString(), "editAREA", 16, QString(), FieldSize);
    editZONE = addEditRow(bus, 7, "labelZone", QString(), "editZONE", 16, QString(), FieldSize);

    groupShuntAdmittanceToGround = new QGroupBox(this);
    groupShuntAdmittanceToGround->setObjectName("groupShuntAdmittanceToGround");
    QGridLayout* shunt = GridOf(groupShuntAdmittanceToGround);
    editGL = addEditRow(shunt, 0, "labelRealComponent", QString(), "editGL", 32, QString(),
                        FieldSize);
    editBL = addEditRow(shunt, 1, "labelReactiveComponent", QString(), "editBL", 32, QString(),
                        FieldSize);

    // The three groups are stacked in rows 0 to 2, with the button row below them in row 3.
    layout->addWidget(groupDisplayProperties, 0, 0);
    layout->addWidget(groupBusProperties, 1, 0);
    layout->addWidget(groupShuntAdmittanceToGround, 2, 0);
    layout->addLayout(buttonRow(), 3, 0);
}

void BusPropertiesDialog::languageChange()
{
    setWindowTitle(tr("Bus Properties"));
    setWhatsThis(tr("<i>Bus number</i> (1 to 29997)"));
    groupDisplayProperties->setTitle(tr("Display Properties"));
    groupBusProperties->setTitle(tr("Bus Properties"));
    groupShuntAdmittanceToGround->setTitle(tr("Shunt Admittance to Ground"));
    setRowTexts({
        {"labelID", "Bus Number:", editI, "Bus number <i>(1 to 29997)</i>"},
        {"labelBusName", "Bus Name:", editNAME, "Bus name, <i>8 characters</i>"},
        {"labelBaseVoltage", "Base Voltage (kV):", editBASKV, "Base voltage, <i>KV</i>"},
        {"labelBusType", "Bus Type:", comboIDE,
         "Bus type:<br>1 - Load bus (no generation)<br>2 - Generator or plant bus<br>3 - Swing "
         "bus<br>4 - Islolated bus"},
        {"labelVoltageMagnitude", "Voltage Magnitude (pu):", editVM,
         "Voltage magnitude, <i>per unit</i>"},
        {"labelVoltagePhaseAngle", "Voltage Phase Angle (deg):", editVA,
         "Voltage angle, <i>degrees</i>"},
        {"labelLowVoltageLimit", "Low Voltage Limit (pu):", editLVL,
         "Minimal voltage value,  <i>(pu)</i>"},
        {"labelHighVoltageLimit", "High Voltage Limit (pu):", editHVL,
         "Maximal voltage value,  <i>(pu)</i>"},
        {"labelArea", "Area:", editAREA, "Area number, <i>1-100</i>"},
        {"labelZone", "Zone:", editZONE, "Loss zone, <i>1-999</i>"},
        {"labelRealComponent", "Real Component:", editGL,
         "Shunt conductance, <i>MW at 1.0 per unit voltage</i>"},
        {"labelReactiveComponent", "Reactive Component:", editBL,
         "Shunt susceptance, <i>MVAR at 1.0 per unit voltage</i>"},
    });
    buttonOK->setText(tr("&OK"));
    buttonOK->setShortcut(QKeySequence(tr("Alt+O")));
    buttonCancel->setText(tr("&Cancel"));
    buttonCancel->setShortcut(QKeySequence(tr("Alt+C")));
}

// The combo box is cleared before filling, so calling init again does not duplicate the entries.
// Their order is what ShowCode and ReadCode map IDE codes onto.
void BusPropertiesDialog::init()
{
    comboIDE->clear();
    comboIDE->addItems({"load", "generator", "slack", "disconnected"});
}

int BusPropertiesDialog::setDataAndExec(PTIBus* bus)
{
    // The dialog edits a copy. ownNumber remembers the bus's current number so that readI lets the
    // bus keep it.
    recordCopy = *bus;
    ownNumber = bus->I();
    ShowInt(editI, recordCopy.I());
    ShowInt(editAREA, recordCopy.AREA());
    ShowInt(editZONE, recordCopy.ZONE());
    ShowReal(editBASKV, recordCopy.BASKV());
    ShowReal(editVA, recordCopy.VA());
    ShowReal(editVM, recordCopy.VM());
    ShowReal(editGL, recordCopy.GL());
    ShowReal(editBL, recordCopy.BL());
    // The limits come from the globals, not from the record, so a new dialog shows whatever the
    // last accepted dialog stored.
    ShowReal(editLVL, busLowVoltageLimit);
    ShowReal(editHVL, busHighVoltageLimit);
    // mid(1, size-2) drops the first and last characters, which are the quotes that readNAME wraps
    // round the name. A 10-character stored name such as a quoted 8-character name shows as its 8
    // characters. The record's raw bytes are passed along too; readNAME uses them when KeptValue
    // reports them valid.
    const QString name = FromRecordText(recordCopy.NAME());
    FillField(editNAME, name.mid(1, name.size() - 2), QByteArray::fromStdString(recordCopy.NAME()));
    ShowCode(comboIDE, recordCopy.IDE(), 1);
    return run();
}

QString BusPropertiesDialog::readI()
{
    // The bus's own number, left as shown, is taken as the record has it.
    int number = 0;
    // Example: a record with I=0 shown and left untouched passes the range test. Typing 0 or
    // 100000 fails it, and text that is not an integer fails whether or not it was changed.
    if (!ReadInt(editI, number) || (!LeftAsShown(editI) && (number < 1 || number > 99997)))
        return "\"ID\" must be an integer number (1 to 99997) !\n\n";
    // Another bus already registered under the number is a clash; the bus's own number is exempt,
    // so an unchanged number never clashes with itself.
    if (number != ownNumber && BusItems.contains(number))
        return "\"ID\" must be unique number.\nNumber is occupied by another bus!\n\n";
    // The number reaches the copy only after both tests pass.
    recordCopy.I() = number;
    return QString();
}

bool BusPropertiesDialog::readNAME()
{
    const QVariant kept = KeptValue(editNAME);
    // When KeptValue reports the shown name as kept, the original bytes go back unchanged, quotes
    // included.
    if (kept.isValid()) {
        recordCopy.NAME() = kept.toByteArray().toStdString();
        return true;
    }
    // A quote would end the quoted name field of a raw file.
    const QString text = editNAME->text();
    std::string name;
    // Example: "BUS1" is padded to "BUS1" plus four spaces and stored in quotes. Nine characters,
    // an all-blank name, a quote, or text that ToRecordText cannot convert are refused.
    if (text.size() > 8 || text.trimmed().isEmpty() || text.contains('\'') ||
        !ToRecordText(text.leftJustified(8, ' '), name))
        return false;
    // The quotes added here are the ones setDataAndExec strips with mid(1, size-2).
    recordCopy.NAME() = "'" + name + "'";
    return true;
}

bool BusPropertiesDialog::readBASKV() { return ReadNonNegativeReal(editBASKV, recordCopy.BASKV()); }

bool BusPropertiesDialog::readVA() { return ReadRealInRange(editVA, -180.0, 180.0, recordCopy.VA()); }

// The limits are read straight into the globals. A limit that passes stays stored even if a later
// field fails and the dialog stays open.
bool BusPropertiesDialog::readLVL() { return ReadNonNegativeReal(editLVL, busLowVoltageLimit); }

bool BusPropertiesDialog::readHVL() { return ReadPositiveReal(editHVL, busHighVoltageLimit); }

// Runs after readLVL and readHVL in accept, so the bounds it compares against have already passed
// their own checks.
bool BusPropertiesDialog::readVM()
{
    // The limits as readLVL and readHVL have just stored them.
    return ReadRealBetween(editVM, editLVL, editHVL, recordCopy.VM());
}

// Shunt conductance and susceptance may take either sign.
bool BusPropertiesDialog::readGL() { return ReadReal(editGL, recordCopy.GL()); }

bool BusPropertiesDialog::readBL() { return ReadReal(editBL, recordCopy.BL()); }

// Area and zone take any non-negative integer; only the help texts mention narrower ranges.
bool BusPropertiesDialog::readAREA() { return ReadNonNegativeInt(editAREA, recordCopy.AREA()); }

bool BusPropertiesDialog::readZONE() { return ReadNonNegativeInt(editZONE, recordCopy.ZONE()); }

void BusPropertiesDialog::accept()
{
    // The number goes first and outside readFields because readI picks one of two messages itself.
    const QString numberMessage = readI();
    if (!numberMessage.isNull()) {
        failAt(editI, numberMessage);
        return;
    }
    // The readers run in the listed order, each with its field and message. Order matters: readLVL
    // and readHVL must precede readVM.
    const bool fieldsRead = readFields(this, {
        {&BusPropertiesDialog::readNAME, editNAME, nullptr,
         "\"Bus Name\" must be a string.\nString itself may be up to 8 characters long!\n\n"},
        {&BusPropertiesDialog::readBASKV, editBASKV, nullptr,
         "\"Base Voltage\" must be a non-negative number !\n\n"},
        {&BusPropertiesDialog::readVA, editVA, nullptr,
         "\"Voltage Phase Angle\" must be a number in range (-180.0, 180.0) !\n\n"},
        {&BusPropertiesDialog::readLVL, editLVL, nullptr,
         "\"Low Voltage Limit\" must be a non-negative number !\n\n"},
        {&BusPropertiesDialog::readHVL, editHVL, nullptr,
         "\"High Voltage Limit\" must be a positive number !\n\n"},
        {&BusPropertiesDialog::readVM, editVM, nullptr,
         "\"Voltage Magnitude\" must be between values\nof Low Voltage Limit and High Voltage "
         "Limit !\n\n"},
        {&BusPropertiesDialog::readGL, editGL, nullptr,
         "\"Shunt admittance\" to ground\n(real componenet) must be a number !\n\n"},
        {&BusPropertiesDialog::readBL, editBL, nullptr,
         "\"Shunt Admittance to Ground\"\n(reactive componenet) must be a number !\n\n"},
        {&BusPropertiesDialog::readAREA, editAREA, nullptr,
         "\"Area\" must be a non-negative integer number !\n\n"},
        {&BusPropertiesDialog::readZONE, editZONE, nullptr,
         "\"Zone\" must be a non-negative integer number !\n\n"},
    });
    // Returning without accepting leaves the dialog open, with failAt having pointed at the bad
    // field.
    if (!fieldsRead)
        return;
    // The bus type is read last, and only after every field has passed; ReadCode also gets the
    // current IDE.
    recordCopy.IDE() = ReadCode(comboIDE, recordCopy.IDE(), 1);
    QDialog::accept();
}
