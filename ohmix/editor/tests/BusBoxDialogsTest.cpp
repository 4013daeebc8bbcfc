/*
 * Drives the generator, load and capacitor property dialogs through an editor fixture whose
 * dialogs object records warnings and runs queued scripts against each dialog that opens.
 * DialogBench puts one bus at (100, 200) and adds an item of the chosen kind on it. Its run method
 * queues a script that optionally prepares the dialog, fills named line edits and presses OK once,
 * then triggers Properties and reports the result, the joined warnings and the tab left in front.
 * The data-driven slots check each validation rule's message and the tab it brings forward. The
 * other slots check what an accepted dialog writes into the item's record, cost curve and label,
 * and that Cancel leaves the item, the bus and the modified flag alone.
 */
#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QTabWidget>

#include "CapacitorItem.h"
#include "EditorFixture.h"
#include "GeneratorItem.h"
#include "LoadItem.h"

namespace {

using Edits = QList<QPair<QString, QString>>;

// What one press of OK did: the dialog's result, the warning shown (without
// its caption) and the page in front afterwards.
struct Outcome {
    // This is 1 for an accepted OK and 0 when a warning keeps the dialog open.
    int result = 0;
    // The warnings are joined with "|" and stripped of the "Irregular Input: " caption, and the
    // string is empty when there was none.
    QString warning;
    // This holds the objectName of the tab widget's current page after OK was pressed.
    QString page;
};

// A drawing with one bus at (100, 200) and one item of the kind on it; the
// item's dialog is opened through the Properties action.
struct DialogBench {
    EditorFixture editor;
    BusItem* bus = nullptr;

    // The bus is added when the bench is built, so every item added later can be placed on it.
    DialogBench() { bus = editor.addBus(QPoint(100, 200)); }

    // The add action is triggered, then the click lands 2 px below the bus point, putting the new
    // item on that bus. Later tests read the new item from the view's selection.
    void add(const char* action)
    {
        editor.trigger(action);
        editor.click(QPoint(100, 202));
    }

    // Opens the selected item's dialog, sets the edits, presses OK once.
    Outcome run(const Edits& edits, const std::function<void(QDialog&)>& prepare = {})
    {
        Outcome outcome;
        // Warnings are cleared first so that each run reports only its own.
        editor.dialogs.warnings.clear();
        // The script captures outcome by reference, so it must run inside the trigger below,
        // before run returns.
        editor.dialogs.dialogScripts << [&](QDialog& dialog) {
            if (prepare)
                prepare(dialog);
            // FillAndPressOK returns a callable, and its return value is taken as the dialog
            // result.
            outcome.result = FillAndPressOK(edits)(dialog);
            // The page is read after OK, so it is the tab that the failing check brought forward.
            outcome.page = dialog.findChild<QTabWidget*>("tabWidget")->currentWidget()->objectName();
            return outcome.result;
        };
        // Properties opens the dialog of the selected item, which runs the queued script.
        editor.trigger("propertiesAction");
        if (!editor.dialogs.warnings.isEmpty())
            outcome.warning = editor.dialogs.warnings.join("|").remove("Irregular Input: ");
        return outcome;
    }
};

// These prefixes head warnings from checks on the Output and Parameters tabs. The Min, Max and C
// warnings carry neither.
const QString Output = "Tab Generator Output:\n";
const QString Parameters = "Tab Parameters:\n";

} // namespace

// The generator, load and capacitor dialogs: their check chains, their
// messages and what an accepted run copies back.
class BusBoxDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void generatorInput_data();
    void generatorInput();
    void generatorIdentifierMustBeFreeOnItsBus();
    void generatorCostCurveIsWidenedAndCopiedBack();
    void generatorFieldsReachTheirRecordMembers();
    void loadInput_data();
    void loadInput();
    void loadCurveReachesTheRecordWithTheBuild();
    void capacitorInput_data();
    void capacitorInput();
    void capacitorBlocksAreStored();
    void cancelLeavesTheItem();
    void formsNameTheirButtonRowAndExplainRegulation();
};

// The columns are the edits to type, the expected warning (empty means accepted) and the expected
// front page.
void BusBoxDialogsTest::generatorInput_data()
{
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("page");
    const QString ok;
    QTest::newRow("defaults") << Edits{} << ok << "pageOutput";
    // A lower limit equal to the upper limit passes, and PG may sit on both.
    QTest::newRow("PB equal to PT, PG at both") << Edits{{"editPT", "100"}, {"editPB", "100"}, {"editPG", "100"}}
                                               << ok << "pageOutput";
    // Exponent notation counts as a number.
    QTest::newRow("1e3 is a number") << Edits{{"editPT", "1e3"}} << ok << "pageOutput";
    QTest::newRow("identifier 10") << Edits{{"editID", "10"}} << ok << "pageOutput";
    QTest::newRow("RMPCT 0") << Edits{{"editRMPCT", "0"}} << ok << "pageOutput";
    QTest::newRow("RMPCT 100") << Edits{{"editRMPCT", "100"}} << ok << "pageOutput";
    QTest::newRow("Max equal to Min, negative A") << Edits{{"editMIN", "5"}, {"editMAX", "5"}, {"editA", "-2"}}
                                                 << ok << "pageOutput";
    // The identifier message has no tab prefix. The bad values cover empty, lower case, a trailing
    // space and a non-alphanumeric character.
    const QString id = "\"ID\" must consist of uppercase characters or digits.\nIt can not be more than two "
                       "characters long !\n\n";
    for (const char* bad : {"", "a", "1 ", "A-"})
        QTest::newRow(qPrintable(QString("identifier '%1'").arg(bad))) << Edits{{"editID", bad}} << id << "pageOutput";
    QTest::newRow("PB above PT") << Edits{{"editPT", "100"}, {"editPB", "101"}}
                                 << Output + "\"Minimum Real Power Output\" must be a number and\nmust be less than "
                                             "\"Maximum Real Power Output\" !\n\n"
                                 << "pageOutput";
    // A group separator makes the field fail to parse as a number.
    QTest::newRow("PT with group separator") << Edits{{"editPT", "10,000"}}
                                             << Output + "\"Maximum Real Power Output\" must be a number !\n\n"
                                             << "pageOutput";
    QTest::newRow("PG beyond PT") << Edits{{"editPT", "10"}, {"editPG", "11"}}
                                  << Output + "\"Real Power Output\" must be a number\nbetween specified max and min "
                                              "values !\n\n"
                                  << "pageOutput";
    // inf fails the between-limits check, and nan in ZR below fails the number check and brings
    // Parameters forward.
    QTest::newRow("QG inf") << Edits{{"editQG", "inf"}}
                            << Output + "\"Reactive Power Output\" must be a number\nbetween specified max and min "
                                        "values !\n\n"
                            << "pageOutput";
    QTest::newRow("IREG 2.0") << Edits{{"editIREG", "2.0"}}
                              << Output + "\"Regulated Bus Number\" must be a non-negative integer !\n\n"
                              << "pageOutput";
    QTest::newRow("ZR nan, shows Parameters") << Edits{{"editZR", "nan"}} << Parameters + "\"ZR\" must be a number !\n\n"
                                              << "pageParameters";
    QTest::newRow("GTAP negative") << Edits{{"editGTAP", "-1"}}
                                   << Parameters + "\"Off-nominal ratio\" must be a non-negative number !\n\n"
                                   << "pageParameters";
    // The RMPCT rows above with 0 and 100 pass, while 100.5 and -1 get this message.
    const QString rmpct = Parameters + "\"RMPCT\" is percentage.\nIt must be a number between 1 and 100 !\n\n";
    QTest::newRow("RMPCT 100.5") << Edits{{"editRMPCT", "100.5"}} << rmpct << "pageParameters";
    QTest::newRow("RMPCT -1") << Edits{{"editRMPCT", "-1"}} << rmpct << "pageParameters";
    // The Min, Max and C messages have no tab prefix, though their rows end on the Parameters
    // page.
    QTest::newRow("Min -1") << Edits{{"editMIN", "-1"}} << "\"Min\" must be a non-negative number !\n\n"
                            << "pageParameters";
    QTest::newRow("Max below Min") << Edits{{"editMIN", "5"}, {"editMAX", "4"}}
                                   << "\"Max\" must be a non-negative number\nand it must be greater than \"Min\" !\n\n"
                                   << "pageParameters";
    QTest::newRow("C not a number") << Edits{{"editC", "x"}}
                                    << "\"C\" must be a non-negative number\nand it must be between \"Min\" and "
                                       "\"Max\" !\n\n"
                                    << "pageParameters";
    // With two bad fields, only the first in check order is reported: VS on Output comes before ZR
    // on Parameters.
    QTest::newRow("first of several") << Edits{{"editVS", "-1"}, {"editZR", "x"}}
                                      << Output + "\"Regulated Voltage Setpoint\" must be a non-negative number !\n\n"
                                      << "pageOutput";
}

void BusBoxDialogsTest::generatorInput()
{
    QFETCH(Edits, edits);
    QFETCH(QString, warning);
    QFETCH(QString, page);
    DialogBench bench;
    bench.add("addGeneratorAction");
    const Outcome outcome = bench.run(edits);
    QCOMPARE(outcome.warning, warning);
    // OK is accepted exactly when no warning was expected.
    QCOMPARE(outcome.result, warning.isEmpty() ? 1 : 0);
    QCOMPARE(outcome.page, page);
}

void BusBoxDialogsTest::generatorIdentifierMustBeFreeOnItsBus()
{
    DialogBench bench;
    bench.add("addGeneratorAction");
    bench.add("addGeneratorAction");
    // Both generators sit on the same bus and the second is selected. Typing "1" clashes with the
    // first generator, while "2" is the selected generator's own identifier.
    const Outcome taken = bench.run({{"editID", "1"}});
    QCOMPARE(taken.warning, QString("Specified \"ID\" has already been occupied.\nThere is a Generator with the "
                                    "same \"ID\", on the same Bus !\n\n"));
    // Its own identifier is free.
    QCOMPARE(bench.run({{"editID", "2"}}).result, 1);
}

void BusBoxDialogsTest::generatorCostCurveIsWidenedAndCopiedBack()
{
    DialogBench bench;
    bench.add("addGeneratorAction");
    auto* gen = qgraphicsitem_cast<GeneratorItem*>(bench.editor.view()->selection);
    // The curve starts with the single coefficient 4 and a Max of 50.
    gen->cost = CostCurve({4.0}, 0.0, 50.0);
    QString shownB;
    // The prepare step reads what the dialog shows in editB before the edits are filled.
    const Outcome outcome =
        bench.run({{"editA", "3"}}, [&shownB](QDialog& d) { shownB = d.findChild<QLineEdit*>("editB")->text(); });
    QCOMPARE(outcome.result, 1);
    // Showing B as "0" means the one-coefficient curve was widened for display.
    QCOMPARE(shownB, QString("0"));
    // After editing A to 3, the stored curve has three coefficients and its Max is kept.
    QCOMPARE(gen->cost.Coefficients, (std::vector<double>{3.0, 0.0, 0.0}));
    QCOMPARE(gen->cost.Max, 50.0);
}

void BusBoxDialogsTest::generatorFieldsReachTheirRecordMembers()
{
    DialogBench bench;
    bench.add("addGeneratorAction");
    auto* gen = qgraphicsitem_cast<GeneratorItem*>(bench.editor.view()->selection);
    // Each edit its own value, so a field read into another's member shows.
    const Outcome outcome = bench.run({{"editID", "G1"}, {"editPT", "90"}, {"editPB", "10"}, {"editPG", "50"},
                                       {"editQT", "40"}, {"editQB", "-30"}, {"editVS", "1.05"}, {"editIREG", "7"},
                                       {"editMBASE", "120"}, {"editZR", "0.01"}, {"editZX", "0.2"},
                                       {"editRT", "0.003"}, {"editXT", "0.04"}, {"editGTAP", "1.02"},
                                       {"editRMPCT", "55"}});
    // Each value typed differs from every other, so a field read into the wrong member fails its
    // own check.
    QCOMPARE(outcome.result, 1);
    const PTIGenerator& g = gen->generator;
    // The identifier is stored quoted.
    QCOMPARE(g.ID(), std::string("'G1'"));
    const struct {
        const char* field;
        double stored;
        double typed;
    } reals[] = {{"PT", g.PT(), 90},      {"PB", g.PB(), 10},     {"PG", g.PG(), 50},       {"QT", g.QT(), 40},
                 {"QB", g.QB(), -30},     {"VS", g.VS(), 1.05},   {"MBASE", g.MBASE(), 120}, {"ZR", g.ZR(), 0.01},
                 {"ZX", g.ZX(), 0.2},     {"RT", g.RT(), 0.003},  {"XT", g.XT(), 0.04},     {"GTAP", g.GTAP(), 1.02},
                 {"RMPCT", g.RMPCT(), 55}};
    // The exact comparison holds because each typed text parses to the same double as the literal,
    // and QVERIFY2 names the failing field.
    for (const auto& real : reals)
        QVERIFY2(real.stored == real.typed, real.field);
    QCOMPARE(g.IREG(), 7);
}

void BusBoxDialogsTest::loadInput_data()
{
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("page");
    const QString ok;
    QTest::newRow("defaults") << Edits{} << ok << "tabData";
    // Negative load components are accepted.
    QTest::newRow("negative components")
        << Edits{{"editPL", "-0.5"}, {"editQL", "-0.5"}, {"editIP", "-0.5"}, {"editIQ", "-0.5"}, {"editYP", "-0.5"},
                 {"editYQ", "-0.5"}}
        << ok << "tabData";
    QTest::newRow("Max equal to Min, negative C") << Edits{{"editMIN", "2"}, {"editMAX", "2"}, {"editC", "-1"}} << ok
                                                 << "tabData";
    QTest::newRow("identifier lower case")
        << Edits{{"editID", "a"}}
        << "\"Load ID\" must consist of uppercase characters or digits !\nIt can not be more than two characters "
           "long !\n\n"
        << "tabData";
    QTest::newRow("IQ not a number") << Edits{{"editIQ", "abc"}}
                                     << "\"Current Reactive Component\" must be a number !\n\n" << "tabData";
    // "1,5" with a group separator is not a number.
    QTest::newRow("PL with group separator") << Edits{{"editPL", "1,5"}}
                                             << "\"MVA Real Component\" must be a number !\n\n" << "tabData";
    // AREA and ZONE need whole non-negative numbers, so "2.0" and -1 fail.
    QTest::newRow("AREA 2.0") << Edits{{"editAREA", "2.0"}}
                              << "\"Area\" must be a non-negative integer number !\n\n" << "tabData";
    QTest::newRow("ZONE -1") << Edits{{"editZONE", "-1"}}
                             << "\"Zone\" must be a non-negative integer number !\n\n" << "tabData";
    // Only the cost check brings tabCost forward; the rest stay on tabData.
    QTest::newRow("Min -1 shows Cost Model") << Edits{{"editMIN", "-1"}}
                                             << "\"Min\" must be a non-negative number !\n\n" << "tabCost";
}

void BusBoxDialogsTest::loadInput()
{
    QFETCH(Edits, edits);
    QFETCH(QString, warning);
    QFETCH(QString, page);
    DialogBench bench;
    bench.add("addLoadAction");
    const Outcome outcome = bench.run(edits);
    QCOMPARE(outcome.warning, warning);
    QCOMPARE(outcome.result, warning.isEmpty() ? 1 : 0);
    QCOMPARE(outcome.page, page);
}

void BusBoxDialogsTest::loadCurveReachesTheRecordWithTheBuild()
{
    DialogBench bench;
    bench.add("addLoadAction");
    auto* load = qgraphicsitem_cast<LoadItem*>(bench.editor.view()->selection);
    // The record's curve is kept so the test can show the build replaces it.
    const CostCurve recordCurve = load->load.Cost;
    // The prepare step unchecks STATUS before OK is pressed.
    const Outcome outcome = bench.run({{"editA", "9"}, {"editPL", "5"}}, [](QDialog& d) {
        d.findChild<QCheckBox*>("checkSTATUS")->setChecked(false);
    });
    QCOMPARE(outcome.result, 1);
    // On accept, the edit reaches the item's own curve as its first coefficient.
    QCOMPARE(load->cost.Coefficients.at(0), 9.0);
    // The next study's build gives the record the load's curve.
    BringEditorNetUpToDate();
    QVERIFY(load->cost.QuadraticPart() != recordCurve);
    QCOMPARE(load->load.Cost, load->cost.QuadraticPart());
    QCOMPARE(load->load.STATUS(), 0);
    QCOMPARE(load->load.PL(), 5.0);
}

void BusBoxDialogsTest::capacitorInput_data()
{
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("page");
    const QString ok;
    const QString data = "Tab Capacitor Data:\n";
    const QString pairing = "Block and corresponding Step must be\neither both empty or both non-empty !\n\n";
    const QString contiguity = "\"Block j\" may exist only if every \"Block i\" (i=1,...,j-1) already exists !";
    QTest::newRow("defaults") << Edits{} << ok << "pageCapacitorData";
    // The setpoint may equal the lower limit of its band.
    QTest::newRow("VDES at VSWLO") << Edits{{"editVSWHI", "1.1"}, {"editVSWLO", "0.9"}, {"editVDES", "0.9"}} << ok
                                   << "pageCapacitorData";
    // A negative block with zero steps is accepted.
    QTest::newRow("reactor block, zero steps") << Edits{{"editB1", "-20"}, {"editN1", "0"}} << ok
                                               << "pageCapacitorData";
    QTest::newRow("VSWLO above VSWHI")
        << Edits{{"editVSWLO", "1.2"}}
        << data + "\"Desired Voltage Lower Limit\" must be a number and\nmust be less than \"Desired Voltage Upper "
                  "Limit\" !\n\n"
        << "pageCapacitorData";
    QTest::newRow("VDES outside the band")
        << Edits{{"editVDES", "1.01"}}
        << data + "\"Desired Voltage Setpoint\" must be a number\nbetween specified max and min values !\n\n"
        << "pageCapacitorData";
    QTest::newRow("SWREM negative") << Edits{{"editSWREM", "-1"}}
                                    << data + "\"Regulated Bus Number\" must be a non-negative integer number !\n\n"
                                    << "pageCapacitorData";
    // Block 3 without block 2 breaks contiguity; this message has no trailing blank lines.
    QTest::newRow("blocks 1 and 3") << Edits{{"editB1", "5"}, {"editN1", "1"}, {"editB3", "5"}, {"editN3", "1"}}
                                    << contiguity << "pageBlocksSteps";
    QTest::newRow("block without step") << Edits{{"editB1", "50"}} << pairing << "pageBlocksSteps";
    // A block and a step must come in pairs, so a step without its block fails just like a block
    // without its step.
    QTest::newRow("step without block") << Edits{{"editB1", "50"}, {"editN1", "1"}, {"editN2", "3"}} << pairing
                                        << "pageBlocksSteps";
    // A single space is not empty, so the pairing check passes and the number check then fails.
    QTest::newRow("blank block is filled") << Edits{{"editB1", " "}, {"editN1", "1"}}
                                           << "\"Block 1\" must be a number !\n\n" << "pageBlocksSteps";
    QTest::newRow("step -1") << Edits{{"editB1", "5"}, {"editN1", "1"}, {"editB2", "5"}, {"editN2", "1"},
                                      {"editB3", "5"}, {"editN3", "-1"}}
                             << "\"Step 3\" must be non-negative integer !\n\n" << "pageBlocksSteps";
    // A step must be a whole non-negative number, so 2.5 is refused.
    QTest::newRow("step 2.5") << Edits{{"editB1", "5"}, {"editN1", "2.5"}}
                              << "\"Step 1\" must be non-negative integer !\n\n" << "pageBlocksSteps";
    // Capacitor-data checks run before block checks, so the bad VSWHI is reported and its page
    // stays in front.
    QTest::newRow("bad VSWHI before bad block")
        << Edits{{"editVSWHI", "x"}, {"editB1", "50"}}
        << data + "\"Desired Voltage Upper Limit\" must be a number !\n\n" << "pageCapacitorData";
}

void BusBoxDialogsTest::capacitorInput()
{
    QFETCH(Edits, edits);
    QFETCH(QString, warning);
    QFETCH(QString, page);
    DialogBench bench;
    bench.add("addCapacitorAction");
    const Outcome outcome = bench.run(edits);
    QCOMPARE(outcome.warning, warning);
    QCOMPARE(outcome.result, warning.isEmpty() ? 1 : 0);
    QCOMPARE(outcome.page, page);
}

void BusBoxDialogsTest::capacitorBlocksAreStored()
{
    DialogBench bench;
    bench.add("addCapacitorAction");
    auto* cap = qgraphicsitem_cast<CapacitorItem*>(bench.editor.view()->selection);
    // The flag is cleared and the net built so the first run can show that an OK with no edits
    // changes neither.
    bench.editor.view()->modified = false;
    BringEditorNetUpToDate();
    QCOMPARE(bench.run({}).result, 1);
    QVERIFY(!bench.editor.view()->modified);
    QVERIFY(EditorNetBuilt);

    // Two blocks, 10 × 2 and -5 × 1, are entered with an initial value of -12.34. The prepare step
    // picks MODSW index 2.
    const Outcome outcome = bench.run({{"editB1", "10"}, {"editN1", "2"}, {"editB2", "-5"}, {"editN2", "1"},
                                       {"editBINIT", "-12.34"}},
                                      [](QDialog& d) { d.findChild<QComboBox*>("comboMODSW")->setCurrentIndex(2); });
    QCOMPARE(outcome.result, 1);
    QCOMPARE(cap->shunt.noBlocks(), 2);
    QCOMPARE(cap->shunt.B(0), 10.0);
    QCOMPARE(cap->shunt.N(1), 1);
    QCOMPARE(cap->shunt.MODSW(), 2);
    // The label shows the initial value with one decimal, as -j12.3.
    QCOMPARE(cap->label.text(), QString("-j12.3"));
    QVERIFY(bench.editor.view()->modified);
    // A stored change marks the drawing modified and the net as not built.
    QVERIFY(!EditorNetBuilt);  // the next study builds it on the records

    // Shown again: empty edits for the unused blocks; clearing them all
    // stores no block.
    QString shownN3 = "unset";
    // Reopening shows editN3 empty for the unused third block, and clearing both used pairs stores
    // no block.
    QCOMPARE(bench.run({{"editB1", ""}, {"editN1", ""}, {"editB2", ""}, {"editN2", ""}},
                       [&shownN3](QDialog& d) { shownN3 = d.findChild<QLineEdit*>("editN3")->text(); })
                 .result,
             1);
    QCOMPARE(shownN3, QString());
    QCOMPARE(cap->shunt.noBlocks(), 0);
    // With no block stored, B(0) reads 0.
    QCOMPARE(cap->shunt.B(0), 0.0);
}

void BusBoxDialogsTest::cancelLeavesTheItem()
{
    DialogBench bench;
    bench.add("addGeneratorAction");
    auto* gen = qgraphicsitem_cast<GeneratorItem*>(bench.editor.view()->selection);
    // The record is copied so the test can compare it after Cancel.
    const PTIGenerator before = gen->generator;
    // The bus type is set beforehand so the test can show Cancel does not change it.
    bench.bus->bus.IDE() = 1;
    bench.editor.view()->modified = false;
    // The script fills a valid PG and a bad ZR and presses OK, which is refused because of ZR. It
    // then presses Cancel and returns the dialog's own result.
    bench.editor.dialogs.dialogScripts << [](QDialog& dialog) {
        FillAndPressOK({{"editPG", "5"}, {"editZR", "x"}})(dialog);
        dialog.findChild<QPushButton*>("buttonCancel")->click();
        return dialog.result();
    };
    bench.editor.trigger("propertiesAction");
    // The PG edit never reaches the record, because the only OK was refused.
    QVERIFY(gen->generator == before);
    QCOMPARE(bench.bus->bus.IDE(), 1);
    QVERIFY(!bench.editor.view()->modified);
    // The status line still names the generator after Cancel.
    QCOMPARE(bench.editor.status(), QString("Generator: 1"));
}

void BusBoxDialogsTest::formsNameTheirButtonRowAndExplainRegulation()
{
    DialogBench bench;
    // One bench serves both kinds: each add puts a new item on the bus and selects it for the
    // following run.
    for (const char* kind : {"addGeneratorAction", "addLoadAction"}) {
        bench.add(kind);
        bool namedRow = false;
        QString regulation;
        // The prepare step only inspects the dialog, and the empty edits then let OK accept.
        bench.run({}, [&](QDialog& dialog) {
            namedRow = dialog.findChild<QHBoxLayout*>("layoutBottom") != nullptr;
            // A dialog without editIREG leaves the tooltip string empty, and it is only compared
            // for the generator.
            if (auto* edit = dialog.findChild<QLineEdit*>("editIREG"))
                regulation = edit->toolTip();
        });
        QVERIFY2(namedRow, kind);
        if (QString(kind) == "addGeneratorAction")
            QCOMPARE(regulation, QString("Remote controlled bus index (must be type 1), zero to control own "
                                         "voltage, and must be zero for generator at swing bus."));
    }
}

QTEST_MAIN(BusBoxDialogsTest)
#include "BusBoxDialogsTest.moc"
