/*
 * Tests the preferences dialog, which shows GlobalNetSettings in its edits, combo and radio
 * buttons and writes them back only when OK finds every number in its range. A refused number
 * raises one critical message captioned by its field, recorded by the ScriptedEditorDialogs
 * member, and leaves the dialog rejected with the settings as they were. Fields are checked in a
 * fixed order and only the first bad one is reported. init restores default settings before every
 * case, since OK writes the global.
 */
#include <QtTest>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "NetSettings.h"
#include "Prefs.h"
#include "ScriptedEditorDialogs.h"

using Edits = QList<QPair<QString, QString>>;
Q_DECLARE_METATYPE(Edits)

// The preferences dialog edits GlobalNetSettings in place.
class PrefsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { GlobalNetSettings = NetSettings(); }
    void opensWithTheSettingsAndWritesThemBack();
    void refusesNumbersOutsideTheirRanges_data();
    void refusesNumbersOutsideTheirRanges();
    void onlyTheFirstBadFieldIsReported();
    void writesChoicesAndIndependentFlags();
    void cancelChangesNothing();
    void reopeningKeepsEveryDigitOfTheSettings();

private:
    // The member lives across all cases, so cases that raise criticals clear its list before
    // ending.
    ScriptedEditorDialogs dialogs;
};

void PrefsTest::opensWithTheSettingsAndWritesThemBack()
{
    Prefs prefs;
    QCOMPARE(prefs.objectName(), QString("Prefs"));
    const QStringList shown = {prefs.MVABaseEdit->text(),   prefs.maxNRIterEdit->text(),
                               prefs.maxNRPmisEdit->text(), prefs.maxNRQmisEdit->text(),
                               prefs.maxGSIterEdit->text(), prefs.maxGSPmisEdit->text(),
                               prefs.maxGSQmisEdit->text(), prefs.accelGSEdit->text()};
    // The defaults as shown: base 100, Newton-Raphson 50 iterations with 0.001 mismatches,
    // Gauss-Seidel 100 iterations with 0.01 mismatches, accelerator 0.333.
    QCOMPARE(shown, QStringList({"100", "50", "0.001", "0.001", "100", "0.01", "0.01", "0.333"}));
    QCOMPARE(prefs.busLabelBox->currentText(), QString("None"));
    QCOMPARE(prefs.busLabelBox->count(), 3);
    // By default bus labels are not horizontal, branch labels are rotated, shunt labels are
    // horizontal and Q limits are checked.
    QVERIFY(!prefs.busHradioButton->isChecked());
    QVERIFY(prefs.branchRradioButton->isChecked());
    QVERIFY(prefs.shuntHradioButton->isChecked());
    QVERIFY(prefs.QlimitsRadioButton->isChecked());
    // OK with nothing changed writes the shown defaults back.
    prefs.buttonOk->click();
    QCOMPARE(prefs.result(), int(QDialog::Accepted));
    QCOMPARE(GlobalNetSettings.MVABase, 100.0);
    QCOMPARE(GlobalNetSettings.GSOmega, 0.333);
    QCOMPARE(GlobalNetSettings.NRMaxIter, 50);
    QVERIFY(GlobalNetSettings.BranchLabelRotated);
    QCOMPARE(GlobalNetSettings.BusLabelType, QString("None"));
}

void PrefsTest::refusesNumbersOutsideTheirRanges_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    // The base must lie in 1 to 10000 with fewer than four decimals, so 100.1234 fails while 10000
    // passes.
    QTest::newRow("base, four decimals") << "MVABaseEdit" << "100.1234" << "MVA Base Error";
    QTest::newRow("base 10000") << "MVABaseEdit" << "10000" << QString();
    QTest::newRow("base 0.5") << "MVABaseEdit" << "0.5" << "MVA Base Error";
    QTest::newRow("base grouped") << "MVABaseEdit" << "1,000" << "MVA Base Error";
    QTest::newRow("NR iterations empty")
        << "maxNRIterEdit" << "" << "Newton-Raphson Iterations Error";
    QTest::newRow("NR iterations 0") << "maxNRIterEdit" << "0" << "Newton-Raphson Iterations Error";
    // Newton-Raphson iterations run 1 to 200; an empty edit fails with the same caption.
    QTest::newRow("NR iterations 200") << "maxNRIterEdit" << "200" << QString();
    QTest::newRow("NR iterations 201")
        << "maxNRIterEdit" << "201" << "Newton-Raphson Iterations Error";
    // The accelerator's lower bound lies between 0.0005, which fails, and 0.001, which passes.
    QTest::newRow("acceleration 0.001") << "accelGSEdit" << "0.001" << QString();
    QTest::newRow("acceleration 0.0005")
        << "accelGSEdit" << "0.0005" << "Gauss-Seidel Accelerator Error";
    QTest::newRow("NR Q mismatch 11")
        << "maxNRQmisEdit" << "11" << "Newton-Raphson Q mismatch Error";
    QTest::newRow("GS iterations 400") << "maxGSIterEdit" << "400" << QString();
    QTest::newRow("GS Q mismatch")
        << "maxGSQmisEdit" << "0.00001" << "Gauss-Seidel Q mismatch Error";
}

void PrefsTest::refusesNumbersOutsideTheirRanges()
{
    QFETCH(QString, edit);
    QFETCH(QString, text);
    QFETCH(QString, caption);
    Prefs prefs;
    // Each row's edit is found by its object name.
    prefs.findChild<QLineEdit*>(edit)->setText(text);
    prefs.buttonOk->click();
    if (caption.isNull()) {
        QVERIFY(dialogs.criticals.isEmpty());
        QCOMPARE(prefs.result(), int(QDialog::Accepted));
        return;
    }
    QCOMPARE(dialogs.criticals.size(), 1);
    QVERIFY(dialogs.criticals.first().startsWith(caption + ": "));
    QCOMPARE(prefs.result(), int(QDialog::Rejected));
    // No refused row changes the stored base.
    QCOMPARE(GlobalNetSettings.MVABase, 100.0);
    dialogs.criticals.clear();
}

void PrefsTest::onlyTheFirstBadFieldIsReported()
{
    Prefs prefs;
    prefs.MVABaseEdit->setText("0.5");
    prefs.maxGSPmisEdit->setText("99");
    prefs.buttonOk->click();
    QCOMPARE(dialogs.criticals,
             QStringList("MVA Base Error: MVA Base is in range (1.0, 10000.0)\n with less then 4 "
                         "decimal places"));
    // With the base fixed, the next OK reaches the Gauss-Seidel P mismatch, and the base 50 is
    // still not written while that field is refused.
    prefs.MVABaseEdit->setText("50");
    prefs.buttonOk->click();
    QVERIFY(dialogs.criticals.last().startsWith("Gauss-Seidel P mismatch Error: "));
    QCOMPARE(GlobalNetSettings.MVABase, 100.0);
    dialogs.criticals.clear();
}

void PrefsTest::writesChoicesAndIndependentFlags()
{
    Prefs prefs;
    prefs.busHradioButton->click();
    // The bus and load buttons are independent, so clicking the load button leaves the bus one
    // set.
    prefs.loadHradioButton->click();
    prefs.busLabelBox->setCurrentText("Voltage");
    prefs.MVABaseEdit->setText("250.5");
    prefs.buttonOk->click();
    QVERIFY(GlobalNetSettings.BusLabelHorizontal);
    QVERIFY(GlobalNetSettings.LoadLabelHorizontal);  // not exclusive with the bus button
    // Q limits, left at their default, are written as true.
    QVERIFY(GlobalNetSettings.QLimitsCheck);
    QCOMPARE(GlobalNetSettings.BusLabelType, QString("Voltage"));
    QCOMPARE(GlobalNetSettings.MVABase, 250.5);
}

void PrefsTest::cancelChangesNothing()
{
    Prefs prefs;
    prefs.busLabelBox->setCurrentText("Voltage");
    // Help then Cancel writes nothing and leaves the dialog rejected.
    prefs.buttonHelp->click();
    prefs.buttonCancel->click();
    QCOMPARE(GlobalNetSettings.BusLabelType, QString("None"));
    QCOMPARE(prefs.result(), int(QDialog::Rejected));
}

void PrefsTest::reopeningKeepsEveryDigitOfTheSettings()
{
    // 1234.567 has three decimals, so it passes the base check and must come back unrounded.
    GlobalNetSettings.MVABase = 1234.567;
    GlobalNetSettings.NRMaxPMis = 0.0012;
    {
        Prefs prefs;
        QCOMPARE(prefs.MVABaseEdit->text(), QString("1234.567"));
        QCOMPARE(prefs.maxNRPmisEdit->text(), QString("0.0012"));
        prefs.buttonOk->click();
    }
    QCOMPARE(GlobalNetSettings.MVABase, 1234.567);
    QCOMPARE(GlobalNetSettings.NRMaxPMis, 0.0012);
}

QTEST_MAIN(PrefsTest)
#include "PrefsTest.moc"
