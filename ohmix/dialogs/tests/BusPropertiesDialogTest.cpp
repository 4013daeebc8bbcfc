/*
 * Tests the bus dialog's checks by driving setDataAndExec with scripts queued on a
 * ScriptedEditorDialogs, which stand in for the user and collect each warning raised. Each case
 * builds a PTIBus, queues edits keyed by edit object name, presses OK, then checks the returned
 * result, the single "Irregular Input" warning and the dialog's recordCopy. The dialog reads and
 * writes the global voltage limits and looks up BusItems for taken numbers, so init resets both
 * before every case. The cases show that checks stop at the first bad field and that untouched
 * fields keep the record's values.
 */
#include <QtTest>

#include <QComboBox>
#include <QLineEdit>

#include "BusPropertiesDialog.h"
#include "EditorFixture.h"

using Edits = QList<QPair<QString, QString>>;
// Registers the list of object-name and text pairs so it can be a QTest data column.
Q_DECLARE_METATYPE(Edits)

// The bus dialog's check chain, run through the dialog seam.
class BusPropertiesDialogTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void fillsTheFieldsFromTheRecord();
    void checksEveryField_data();
    void checksEveryField();
    void aBusAsReadIsTakenAsItStands();
    void namesArePaddedToEightCharacters_data();
    void namesArePaddedToEightCharacters();
    void onlyTheFirstBadFieldIsReported();
    void limitsStayEvenWhenTheDialogIsCancelled();
    void theBusTypeComesFromTheCombo();

private:
    // Runs the dialog on `bus` with one script; its result.
    int run(PTIBus& bus, const Edits& edits, BusPropertiesDialog** kept = nullptr);

    std::unique_ptr<ScriptedEditorDialogs> dialogs;
    // Declared after dialogs, so it is destroyed first; cleanup resets the two in the same order.
    std::unique_ptr<BusPropertiesDialog> dialog;
};

void BusPropertiesDialogTest::init()
{
    dialogs = std::make_unique<ScriptedEditorDialogs>();
    // The dialog shows these globals in editLVL and editHVL and writes them even when the edit is
    // refused, so each case starts from 0 and 2.
    busLowVoltageLimit = 0.0;
    busHighVoltageLimit = 2.0;
    BusItems.clear();
    // Only the key matters: the "number taken" row expects number 5 to be refused as occupied.
    BusItems.insert(5, nullptr);  // another bus holds number 5
}

void BusPropertiesDialogTest::cleanup()
{
    dialog.reset();
    dialogs.reset();
    BusItems.clear();
}

int BusPropertiesDialogTest::run(PTIBus& bus, const Edits& edits, BusPropertiesDialog** kept)
{
    // Each run replaces the previous dialog, destroying it; kept lets a case reach the new one
    // after exec returns.
    dialog = std::make_unique<BusPropertiesDialog>(nullptr, "BusPropertiesDialog", true,
                                                   PropertyDialogFlags);
    dialogs->dialogScripts << FillAndPressOK(edits);
    if (kept)
        *kept = dialog.get();
    return dialog->setDataAndExec(&bus);
}

void BusPropertiesDialogTest::fillsTheFieldsFromTheRecord()
{
    PTIBus bus;
    bus.I() = 12;
    bus.NAME() = "'BUS1    '";
    bus.IDE() = 4;
    bus.VM() = 1.0 / 3.0;
    BusPropertiesDialog* shown = nullptr;
    // The script returns 0 without pressing OK, so nothing is checked and the fields stay exactly
    // as setDataAndExec filled them.
    dialog = std::make_unique<BusPropertiesDialog>();
    dialogs->dialogScripts << [&shown](QDialog& d) {
        shown = static_cast<BusPropertiesDialog*>(&d);
        return 0;
    };
    QCOMPARE(dialog->setDataAndExec(&bus), 0);
    QCOMPARE(shown->windowTitle(), QString("Bus Properties"));
    QCOMPARE(shown->editI->text(), QString("12"));
    // The record's quotes are dropped but its trailing blanks are kept, eight characters in all.
    QCOMPARE(shown->editNAME->text(), QString("BUS1    "));
    QCOMPARE(shown->editVM->text(), QString("0.333333"));
    QCOMPARE(shown->editHVL->text(), QString("2"));
    // IDE 4 shows the fourth entry: the combo index is IDE minus one, as the IDE 3 read from index
    // 2 below confirms.
    QCOMPARE(shown->comboIDE->currentText(), QString("disconnected"));
    QCOMPARE(shown->editNAME->maxLength(), 8);
    QCOMPARE(shown->editI->maxLength(), 5);
    QCOMPARE(shown->editI->size(), QSize(100, 24));
}

void BusPropertiesDialogTest::checksEveryField_data()
{
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<QString>("message");
    const QString number = "\"ID\" must be an integer number (1 to 99997) !\n\n";
    const QString angle = "\"Voltage Phase Angle\" must be a number in range (-180.0, 180.0) !\n\n";
    const QString magnitude =
        "\"Voltage Magnitude\" must be between values\nof Low Voltage Limit and High Voltage "
        "Limit !\n\n";
    const QString area = "\"Area\" must be a non-negative integer number !\n\n";
    // A null message means the row must be accepted with no warning.
    QTest::newRow("unchanged") << Edits() << QString();
    QTest::newRow("number 0") << Edits{{"editI", "0"}} << number;
    QTest::newRow("number 99998") << Edits{{"editI", "99998"}} << number;
    QTest::newRow("number 12a") << Edits{{"editI", "12a"}} << number;
    QTest::newRow("number empty") << Edits{{"editI", ""}} << number;
    // The number range is 1 to 99997 inclusive.
    QTest::newRow("number 99997") << Edits{{"editI", "99997"}} << QString();
    QTest::newRow("number taken")
        << Edits{{"editI", "5"}}
        << "\"ID\" must be unique number.\nNumber is occupied by another bus!\n\n";
    QTest::newRow("base voltage negative")
        << Edits{{"editBASKV", "-1"}} << "\"Base Voltage\" must be a non-negative number !\n\n";
    // A group separator is refused, so "10,000" is not read as ten thousand.
    QTest::newRow("base voltage grouped")
        << Edits{{"editBASKV", "10,000"}}
        << "\"Base Voltage\" must be a non-negative number !\n\n";
    // Both ends of the angle range are accepted despite the parentheses in the message; only
    // values past them, or nan, are refused.
    QTest::newRow("angle -180") << Edits{{"editVA", "-180"}} << QString();
    QTest::newRow("angle 180") << Edits{{"editVA", "180"}} << QString();
    QTest::newRow("angle 180.5") << Edits{{"editVA", "180.5"}} << angle;
    QTest::newRow("angle nan") << Edits{{"editVA", "nan"}} << angle;
    QTest::newRow("low limit 0") << Edits{{"editLVL", "0"}} << QString();
    // The high limit must be above zero, while a low limit of 0 is allowed.
    QTest::newRow("high limit 0")
        << Edits{{"editHVL", "0"}} << "\"High Voltage Limit\" must be a positive number !\n\n";
    // VM 2 equals the high limit set in init and passes; 2.1 and inf fail with the same magnitude
    // message.
    QTest::newRow("magnitude 2") << Edits{{"editVM", "2"}} << QString();
    QTest::newRow("magnitude 2.1") << Edits{{"editVM", "2.1"}} << magnitude;
    QTest::newRow("magnitude inf") << Edits{{"editVM", "inf"}} << magnitude;
    // Limits typed in the wrong order give no message of their own; VM 1.15 simply cannot lie
    // between 1.2 and 1.1.
    QTest::newRow("crossed limits")
        << Edits{{"editLVL", "1.2"}, {"editHVL", "1.1"}, {"editVM", "1.15"}} << magnitude;
    QTest::newRow("conductance text")
        << Edits{{"editGL", "x"}}
        << "\"Shunt admittance\" to ground\n(real componenet) must be a number !\n\n";
    QTest::newRow("susceptance empty")
        << Edits{{"editBL", ""}}
        << "\"Shunt Admittance to Ground\"\n(reactive componenet) must be a number !\n\n";
    QTest::newRow("area 0") << Edits{{"editAREA", "0"}} << QString();
    QTest::newRow("area -1") << Edits{{"editAREA", "-1"}} << area;
    QTest::newRow("area 1.5") << Edits{{"editAREA", "1.5"}} << area;
    QTest::newRow("zone -1")
        << Edits{{"editZONE", "-1"}} << "\"Zone\" must be a non-negative integer number !\n\n";
}

void BusPropertiesDialogTest::checksEveryField()
{
    QFETCH(Edits, edits);
    QFETCH(QString, message);
    PTIBus bus;
    bus.I() = 1;
    bus.NAME() = "'B1      '";
    // I 1 is free, since init only occupies number 5.
    const int result = run(bus, edits);
    // Accepted rows return 1, refused ones 0; the warning text must match character for character.
    QCOMPARE(result, message.isNull() ? 1 : 0);
    QCOMPARE(dialogs->warnings,
             message.isNull() ? QStringList() : QStringList("Irregular Input: " + message));
    QVERIFY(dialog->isVisible() == false);
}

// Values no field would take typed, as a case can hold them: an OK with
// nothing typed keeps them all. The number is longer than its edit shows.
void BusPropertiesDialogTest::aBusAsReadIsTakenAsItStands()
{
    PTIBus bus;
    bus.I() = 120000;
    bus.VM() = 2.5;
    bus.VA() = 200.0;
    bus.BASKV() = -1.0;
    bus.ZONE() = -1;
    const PTIBus read = bus;
    // No edits are typed, so every field reads back the record's own value and none is checked
    // again.
    QCOMPARE(run(bus, {}), 1);
    QVERIFY(dialogs->warnings.isEmpty());
    QVERIFY(dialog->recordCopy == read);
    QCOMPARE(dialog->recordCopy.I(), 120000);
}

void BusPropertiesDialogTest::namesArePaddedToEightCharacters_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // The stored name is the typed text padded with blanks to eight characters and wrapped in
    // quotes; a leading blank is kept.
    QTest::newRow("short") << "AB" << "'AB      '";
    QTest::newRow("leading blank") << " AB" << "' AB     '";
    QTest::newRow("eight") << "ABCDEFGH" << "'ABCDEFGH'";
    QTest::newRow("latin-1") << QString::fromUtf8("MÜHLE") << QString::fromUtf8("'MÜHLE   '");
    // Blank, empty, quoted and non-Latin-1 names are refused, marked by a null stored value.
    QTest::newRow("blanks only") << "        " << QString();
    QTest::newRow("empty") << "" << QString();
    QTest::newRow("quote") << "O'HARE" << QString();
    QTest::newRow("beyond latin-1") << QString::fromUtf8("ΣΤΑΘΜΟΣ") << QString();
}

void BusPropertiesDialogTest::namesArePaddedToEightCharacters()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    PTIBus bus;
    bus.I() = 1;
    QCOMPARE(run(bus, {{"editNAME", typed}}), stored.isNull() ? 0 : 1);
    if (stored.isNull()) {
        QCOMPARE(dialogs->warnings,
                 QStringList("Irregular Input: \"Bus Name\" must be a string.\nString itself may "
                             "be up to 8 characters long!\n\n"));
        return;
    }
    // NAME holds Latin-1 bytes, so it is decoded as such; ten bytes are the eight characters plus
    // two quotes.
    QCOMPARE(QString::fromLatin1(dialog->recordCopy.NAME().c_str()), stored);
    QCOMPARE(dialog->recordCopy.NAME().size(), std::size_t(10));
}

void BusPropertiesDialogTest::onlyTheFirstBadFieldIsReported()
{
    PTIBus bus;
    bus.I() = 1;
    BusPropertiesDialog* open = nullptr;
    // The angle is checked before the zone, so only the angle is reported on the first OK.
    QCOMPARE(run(bus, {{"editVA", "999"}, {"editZONE", "z"}}, &open), 0);
    QCOMPARE(dialogs->warnings.size(), 1);
    QVERIFY(dialogs->warnings.first().contains("Voltage Phase Angle"));
    // The dialog stays open after a refused OK; fixing the angle and pressing OK again lets the
    // check reach the zone.
    open->editVA->setText("10");
    open->buttonOK->click();
    QCOMPARE(dialogs->warnings.size(), 2);
    QVERIFY(dialogs->warnings.last().contains("\"Zone\""));
    QCOMPARE(open->result(), 0);
}

void BusPropertiesDialogTest::limitsStayEvenWhenTheDialogIsCancelled()
{
    PTIBus bus;
    bus.I() = 1;
    // The area is refused, yet the low limit typed is already stored in the global and the
    // passed-in record keeps its number.
    QCOMPARE(run(bus, {{"editLVL", "0.9"}, {"editAREA", "bad"}}), 0);
    QCOMPARE(bus.I(), 1);
    QCOMPARE(busLowVoltageLimit, 0.9);
    BusPropertiesDialog* next = nullptr;
    run(bus, {}, &next);
    // A new dialog shows the stored global limit rather than its initial value.
    QCOMPARE(next->editLVL->text(), QString("0.9"));
}

void BusPropertiesDialogTest::theBusTypeComesFromTheCombo()
{
    PTIBus bus;
    bus.I() = 1;
    dialog = std::make_unique<BusPropertiesDialog>();
    dialogs->dialogScripts << [](QDialog& d) {
        d.findChild<QComboBox*>("comboIDE")->setCurrentIndex(2);
        d.findChild<QPushButton*>("buttonOK")->click();
        // The script reports the dialog's own result after OK, 1 when every field passes.
        return d.result();
    };
    QCOMPARE(dialog->setDataAndExec(&bus), 1);
    QCOMPARE(dialog->recordCopy.IDE(), 3);
}

QTEST_MAIN(BusPropertiesDialogTest)
#include "BusPropertiesDialogTest.moc"
