/*
 * Tests the editor window's three exports: the PTI23 case files (.raw, .dmd, .sup), the MatPower
 * .m file and the canvas image. Each test builds a drawing with a fixture (ThreeBuses or
 * EditorFixture) and queues answers in editor.dialogs (file names, overwrite choices, dialog
 * scripts, selected filters) before it triggers an action by its object name. It then checks the
 * files on disk, the status text and the captions, questions and warnings the fixture recorded.
 * Solutions are compared across four routes: the editor's global EditorNet after a run, a Net read
 * back from the raw export, MatPowerCase solving the .m file, and the external tool's printed
 * output. Because EditorNet and GlobalNetSettings are global, tests that change settings hold a
 * SettingsRestored.
 */
#include <cerrno>
#include <cmath>
#include <complex>
#include <cstring>
#include <fstream>
#include <sstream>

#include <QtTest>

#include <QImage>
#include <QImageReader>
#include <QProcess>

#include "MatPowerCaseReader.h"
#include "NetSettings.h"
#include "RecordLineFields.h"
#include "ThreeBusDrawing.h"

namespace {

// Reads the file as Latin-1, so each byte becomes one character. A file that cannot be opened
// gives an empty string, which makes a later comparison fail instead of throwing.
QString ReadAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(file.readAll());
}

// True only when the file opens and every byte is written. The tests use it to plant "old\n" files
// that an export must either leave alone or replace.
bool Store(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Bus numbers of the network with their (magnitude, angle) after a
// Newton-Raphson solution.
QMap<int, std::complex<double>> SolvedVoltages(Net& net)
{
    // The run solves the given net in place, so the caller's net is changed and the voltages read
    // afterwards are the solved ones.
    net.NewtonRaphson();
    QMap<int, std::complex<double>> voltages;
    // Keyed by bus number, so keys() comes back sorted and comparing two key lists checks that
    // both solutions hold the same buses.
    for (const Bus* bus : net.Buses)
        voltages[bus->GetNumber()] = bus->GetVoltage();
    return voltages;
}

// Bus numbers with their (magnitude, angle) as flowcore solves the raw case
// (its tool's "bus <number> <|V|> <angle>" lines), and the number of branch
// ends it gives flows for; no buses when it does not read the case.
struct FlowcoreSolution {
    QMap<int, std::complex<double>> voltages;
    int flows = 0;
};

// Runs the tool on the raw file and waits with QProcess's default timeout. A timeout or a nonzero
// exit returns the empty solution, which then fails the callers' key comparison.
FlowcoreSolution SolvedByFlowcore(const QString& rawFile)
{
    QProcess tool;
    tool.start(FLOWCORE_SOLUTION_TOOL, {rawFile});
    FlowcoreSolution solution;
    if (!tool.waitForFinished() || tool.exitCode() != 0)
        return solution;
    // Splitting on single spaces means a line such as "bus 2 0.97 -2.5" gives voltages[2] = (0.97,
    // -2.5). A blank line gives the single field "", which matches neither branch, so first() is
    // never taken on an empty list.
    for (const QString& line : QString::fromLatin1(tool.readAllStandardOutput()).split('\n')) {
        const QStringList fields = line.split(' ');
        // Each line whose first field is "flow" counts once, whatever else it holds; "bus" lines
        // with other than four fields are skipped.
        if (fields.first() == "bus" && fields.size() == 4)
            solution.voltages[fields[1].toInt()] = {fields[2].toDouble(), fields[3].toDouble()};
        else if (fields.first() == "flow")
            ++solution.flows;
    }
    return solution;
}

// The settings return to their start values however a test ends.
struct SettingsRestored {
    // Copies the settings when built and writes them back when destroyed. A test declares it first
    // so it is destroyed last, after the editor, and it still runs when a failed check returns
    // early.
    NetSettings saved = GlobalNetSettings;
    ~SettingsRestored() { GlobalNetSettings = saved; }
};

} // namespace

// The window's exports: the case for the network models, the MatPower case
// file and the picture of the canvas.
class ExportTest : public QObject {
    Q_OBJECT
private slots:
    void exportedCaseSolvesLikeTheDrawing();
    void exportsKeepDigitsShuntsAndTheDrawingsBase();
    void exportsWriteWhatARunLeavesAsDrawn();
    void aNewBaseReachesTheNextRunAndBothExports();
    // QtTest calls each _data slot before its test and runs the test once per row it adds.
    void caseFileNamesAndStatus_data();
    void caseFileNamesAndStatus();
    void oneBusCaseHoldsTitlesBusAndSectionLines();
    void declinedOverwriteSkipsOnlyThatFile();
    void caseFilesAreWrittenAllOrNone();
    void matPowerFileText();
    void matPowerSaysWhereSetPointsDiffer();
    void matPowerWithoutSwingBusClosesAreas();
    void matPowerRefusesUnsavedDrawing();
    void exportsRefuseAnImpedanceNobodyEntered_data();
    void exportsRefuseAnImpedanceNobodyEntered();
    void imageTakesTheFilterExtension_data();
    void imageTakesTheFilterExtension();
    void unwritableTargetIsReported_data();
    void unwritableTargetIsReported();

private:
    // The test's own folder, whose subfolder "missing/" is never made.
    QTemporaryDir scratch;
};

// Saves the three-bus drawing as a case, reads it back with its supply and demand files, and
// checks that the read-back net, the external tool and the hand solution all match the drawing's
// run, and that the cost curves survive the trip.
void ExportTest::exportedCaseSolvesLikeTheDrawing()
{
    QTemporaryDir dir;
    ThreeBuses editor;
    const QString base = dir.filePath("case");
    // One queued base name answers the single save dialog, and the action appends the three
    // extensions to it.
    editor.dialogs.fileNames << base;
    editor.trigger("fileSaveCaseAction");
    QCOMPARE(editor.dialogs.fileCaptions, QStringList{"Save Case Data As ..."});
    // The status lists the files in the order raw, demand, supply, each quoted and preceded by two
    // spaces.
    QCOMPARE(editor.status(), QString("Case Data Saved in  \"case.raw\"  \"case.dmd\"  \"case.sup\""));

    // The raw file alone gives the network. The supply and demand streams read next add the
    // generator and load cost curves that are checked at the end.
    Net exported((base + ".raw").toStdString());
    QVERIFY(exported.Valid);
    std::ifstream supply((base + ".sup").toStdString());
    std::ifstream demand((base + ".dmd").toStdString());
    exported.ReadSupply(supply);
    exported.ReadDemand(demand);

    // This also solves the editor's own global net in place; its result is the reference for every
    // later comparison.
    const auto drawn = SolvedVoltages(EditorNet);
    const auto solved = SolvedVoltages(exported);
    QCOMPARE(solved.keys(), drawn.keys());
    for (int bus : drawn.keys()) {
        QVERIFY2(std::abs(solved[bus].real() - drawn[bus].real()) < 1e-9, qPrintable(QString::number(bus)));
        QVERIFY2(std::abs(solved[bus].imag() - drawn[bus].imag()) < 1e-9, qPrintable(QString::number(bus)));
    }
    // flowcore, through rawcase's reader, reads every record of the case and
    // solves it as the drawing is solved (to its own tighter tolerance).
    const FlowcoreSolution engine = SolvedByFlowcore(base + ".raw");
    QCOMPARE(engine.voltages.keys(), drawn.keys());
    // Six flow lines are expected, counted as two ends for each of three branches.
    QCOMPARE(engine.flows, 2 * 3);
    for (int bus : drawn.keys()) {
        QVERIFY2(std::abs(engine.voltages[bus].real() - drawn[bus].real()) < 1e-4, qPrintable(QString::number(bus)));
        QVERIFY2(std::abs(engine.voltages[bus].imag() - drawn[bus].imag()) < 1e-4, qPrintable(QString::number(bus)));
    }
    // The load bus is not at its starting voltage: the drawing was solved.
    QVERIFY(std::abs(drawn[2].real() - 1.0) > 1e-3);
    // Within the solver's mismatch tolerance of the case solved by hand.
    QVERIFY(std::abs(drawn[2].real() - HandLoadBusMagnitude) < 1e-4);
    QVERIFY(std::abs(drawn[2].imag() - HandLoadBusAngle) < 1e-4);
    QVERIFY(std::abs(drawn[3].imag() - HandPvBusAngle) < 1e-4);

    // Takes a pointer to member (Bus::Gens or Bus::Loads) and returns the single element's cost.
    // When the list does not hold exactly one element it returns a default curve, so a missing or
    // duplicated element fails the comparisons instead of one being picked.
    const auto costOf = [&](auto list, int busNumber) {
        const Bus* bus = exported.Buses[exported.FindBusIndex(busNumber)];
        const auto& elements = bus->*list;
        return elements.size() == 1 ? elements.front()->Cost : CostCurve();
    };
    const CostCurve slackCost = costOf(&Bus::Gens, 1);
    // The coefficient vector must come back element for element, and the limits exactly, after the
    // write and the reread of the supply file.
    QCOMPARE(slackCost.Coefficients, (std::vector<double>{5.0, 20.0, 0.01}));
    QCOMPARE(slackCost.Max, 200.0);
    const CostCurve pvCost = costOf(&Bus::Gens, 3);
    QCOMPARE(pvCost.Coefficients, (std::vector<double>{2.0, 25.0, 0.0}));
    QCOMPARE(pvCost.Min, 10.0);
    const CostCurve demandCurve = costOf(&Bus::Loads, 2);
    // A demand curve keeps its negative quadratic term through the demand file.
    QCOMPARE(demandCurve.Coefficients, (std::vector<double>{0.0, 40.0, -0.05}));
    QCOMPARE(demandCurve.Max, 120.0);
}

// Values a 4-decimal or 6-digit writer loses, a capacitor, and a base of
// 50 MVA set in Preferences: the raw export read by the network model and
// the MatPower export solved on its own terms both give the drawing's
// solution.
void ExportTest::exportsKeepDigitsShuntsAndTheDrawingsBase()
{
    // Declared before the editor so the base and tolerances set below are restored only after the
    // editor is gone.
    const SettingsRestored restore;
    QTemporaryDir dir;
    ThreeBuses editor;
    // Seven significant digits: a 4-decimal writer would turn 0.0123456 into 0.0123, and the 1e-8
    // comparisons below would then fail.
    SetLine(editor.line12->branch, 0.0123456, 0.0612345, 0.0312345);
    editor.transformer->record.BranchPart().RATIO() = 0.98125;
    editor.transformer->record.AdjustmentPart().STEP() = 0.00625;
    editor.capacitor->shunt.BINIT() = 17.123456;
    // Set on both the bus record and the load item so the two agree whichever one the exports
    // read.
    editor.loadBus->bus.PL() = editor.load->load.PL() = 90.123456;
    // Answers the Preferences dialog that actionConfig opens: it types the base and clicks OK, and
    // its return value tells the fixture how the dialog ended.
    editor.dialogs.dialogScripts << [](QDialog& prefs) {
        prefs.findChild<QLineEdit*>("MVABaseEdit")->setText("50");
        prefs.findChild<QPushButton*>("buttonOk")->click();
        return prefs.result();
    };
    editor.trigger("actionConfig");
    QCOMPARE(editor.window->mvaBase, 50.0);
    // Solved far below the preferences' smallest tolerance, so that the
    // three solutions can agree to 1e-8.
    GlobalNetSettings.NRMaxPMis = GlobalNetSettings.NRMaxQMis = 1e-11;
    // Consumed in order: the .nvx name by Save As, "case" by the case export, which adds the
    // extensions, and "case.m" by the MatPower export.
    editor.dialogs.fileNames << dir.filePath("case.nvx") << dir.filePath("case")
                             << dir.filePath("case.m");
    editor.trigger("fileSaveAsAction");
    // The run comes after Save As and before both exports, so the exports carry solved values, and
    // PBase shows that the run picked up the 50 MVA base.
    editor.trigger("actionNewtonRaphsonPF");
    QCOMPARE(EditorNet.PBase, 50.0);
    std::map<int, std::complex<double>> drawn;
    for (const Bus* bus : EditorNet.Buses)
        drawn[bus->GetNumber()] = bus->GetVoltage();
    // The MatPower export refuses a modified drawing (see matPowerRefusesUnsavedDrawing), so the
    // flag is cleared first.
    editor.view()->modified = false;
    editor.trigger("fileSaveCaseAction");
    editor.trigger("fileExportMat");

    // The raw header begins with the change code 0, a tab, and then the base followed by a slash.
    QVERIFY(ReadAll(dir.filePath("case.raw")).startsWith("0\t50/\t"));
    // STEP keeps all five decimals instead of being rounded to four.
    QVERIFY(ReadAll(dir.filePath("case.raw")).contains(",   0.00625,"));
    Net raw(dir.filePath("case.raw").toStdString());
    QVERIFY(raw.Valid);
    QCOMPARE(raw.PBase, 50.0);
    const auto fromRaw = SolvedVoltages(raw);
    // MatPowerCase parses the .m file and solves it without the network model. Its at() throws if
    // a bus the drawing has is missing.
    const MatPowerCase matPower(dir.filePath("case.m"));
    QCOMPARE(matPower.baseMVA, 50.0);
    const auto fromMatPower = matPower.solve();

    QCOMPARE(int(fromRaw.size()), 3);
    QCOMPARE(fromMatPower.size(), drawn.size());
    for (const auto& [bus, v] : drawn) {
        // Both rebuilt solutions are checked against the drawn one on magnitude and angle, and a
        // failure names the bus.
        for (const std::complex<double>& other : {fromRaw[bus], fromMatPower.at(bus)}) {
            QVERIFY2(std::abs(other.real() - v.real()) < 1e-8, qPrintable(QString::number(bus)));
            QVERIFY2(std::abs(other.imag() - v.imag()) < 1e-8, qPrintable(QString::number(bus)));
        }
    }
    // The load bus is not at its starting voltage: the drawing was solved.
    QVERIFY(std::abs(drawn[2].real() - 1.0) > 1e-3);
}

// A run leaves the PV unit's 116 MW as drawn, and both exports write it so,
// not as its round trip through per unit (115.99999999999999).
void ExportTest::exportsWriteWhatARunLeavesAsDrawn()
{
    QTemporaryDir dir;
    ThreeBuses editor;
    // 116 MW is chosen because it does not survive division and multiplication by the base
    // exactly.
    editor.pv->generator.PG() = 116.0;
    editor.dialogs.fileNames << dir.filePath("case.nvx") << dir.filePath("case") << dir.filePath("case.m");
    editor.trigger("fileSaveAsAction");
    editor.trigger("actionNewtonRaphsonPF");
    // A PV bus angle of more than one degree shows the run actually changed the drawing.
    QVERIFY(std::abs(editor.pvBus->bus.VA()) > 1.0);  // solved
    // Exact equality on purpose: a value of 115.99999999999999 written back by the run would fail
    // here.
    QVERIFY(editor.pv->generator.PG() == 116.0);
    editor.view()->modified = false;
    editor.trigger("fileSaveCaseAction");
    editor.trigger("fileExportMat");

    const std::string raw = ReadAll(dir.filePath("case.raw")).toStdString();
    // Finds the raw record whose leading fields are "3" and "'1 '", the generator at bus 3, and
    // takes field 2 (I, ID, PG counted from zero), which is written with four decimals.
    QCOMPARE(RecordField(raw, {"3", "'1 '"}, 2), std::string("116.0000"));
    const MatPowerCase matPower(dir.filePath("case.m"));
    bool found = false;
    // Column 0 of a gen row is the bus and column 1 is Pg. The found flag fails the test when no
    // row for bus 3 exists at all.
    for (const std::vector<double>& row : matPower.matrices.at("gen")) {
        if (row.at(0) == 3.0) {
            found = true;
            QVERIFY(row.at(1) == 116.0);
        }
    }
    QVERIFY(found);
}

void ExportTest::aNewBaseReachesTheNextRunAndBothExports()
{
    const SettingsRestored restore;
    QTemporaryDir dir;
    ThreeBuses editor;
    editor.dialogs.fileNames << dir.filePath("case.nvx");
    editor.trigger("fileSaveAsAction");
    editor.trigger("actionNewtonRaphsonPF");
    // Before Preferences is touched the run uses the 100 MVA default.
    QCOMPARE(EditorNet.PBase, 100.0);

    editor.dialogs.dialogScripts << [](QDialog& prefs) {
        prefs.findChild<QLineEdit*>("MVABaseEdit")->setText("50");
        prefs.findChild<QPushButton*>("buttonOk")->click();
        return prefs.result();
    };
    editor.trigger("actionConfig");
    // A second run after the dialog shows that the new base reaches the net without reloading the
    // drawing.
    editor.trigger("actionNewtonRaphsonPF");
    QCOMPARE(EditorNet.PBase, 50.0);
    editor.view()->modified = false;
    // Queued only now, after both runs, so the save case dialog takes "case" and the MatPower
    // export takes "case.m".
    editor.dialogs.fileNames << dir.filePath("case") << dir.filePath("case.m");
    editor.trigger("fileSaveCaseAction");
    editor.trigger("fileExportMat");
    // Both files must carry the new base: the raw header and the baseMVA assignment line.
    QVERIFY(ReadAll(dir.filePath("case.raw")).startsWith("0\t50/\t"));
    QVERIFY(ReadAll(dir.filePath("case.m")).contains("\nbaseMVA = 50;\n"));
}

// Rows: a bare name gets the three extensions, a typed ".raw" is replaced by them, an upper-case
// ".RAW" is not matched and so is kept with extensions appended, and a drawing without a load
// writes no demand file.
void ExportTest::caseFileNamesAndStatus_data()
{
    QTest::addColumn<QString>("entered");
    QTest::addColumn<bool>("withLoad");
    QTest::addColumn<QStringList>("written");
    QTest::newRow("name") << "case" << true << QStringList{"case.raw", "case.dmd", "case.sup"};
    QTest::newRow("name.raw") << "case.raw" << true << QStringList{"case.raw", "case.dmd", "case.sup"};
    QTest::newRow("name.RAW") << "case.RAW" << true
                              << QStringList{"case.RAW.raw", "case.RAW.dmd", "case.RAW.sup"};
    QTest::newRow("no load") << "case" << false << QStringList{"case.raw", "case.sup"};
}

void ExportTest::caseFileNamesAndStatus()
{
    QFETCH(QString, entered);
    QFETCH(bool, withLoad);
    QFETCH(QStringList, written);
    QTemporaryDir dir;
    EditorFixture editor;
    // One bus with a generator beside it; the load is added only in rows that ask for it.
    editor.addBus(QPoint(124, 50));
    AddTo<GeneratorItem>(editor, "addGeneratorAction", QPoint(110, 50));
    if (withLoad)
        AddTo<LoadItem>(editor, "addLoadAction", QPoint(140, 50));
    editor.dialogs.fileNames << dir.filePath(entered);
    editor.trigger("fileSaveCaseAction");

    // The directory listing is sorted by name while the status keeps the write order (raw, demand,
    // supply), so only the file-set check uses the sorted copy.
    QStringList sorted = written;
    sorted.sort();
    // No other file may appear, which also proves the demand file is left out when there is no
    // load.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name), sorted);
    QString status = "Case Data Saved in";
    for (const QString& name : written)
        status += "  \"" + name + "\"";
    QCOMPARE(editor.status(), status);
}

void ExportTest::oneBusCaseHoldsTitlesBusAndSectionLines()
{
    QTemporaryDir dir;
    EditorFixture editor;
    BusItem* bus = editor.addBus(QPoint(124, 50));
    editor.dialogs.fileNames << dir.filePath("one");
    editor.trigger("fileSaveCaseAction");

    // The expected bus line comes from the record's own stream operator, so the test checks file
    // structure without fixing the numeric format.
    std::ostringstream busLine;
    busLine << bus->bus;
    QStringList expected;
    // The three title lines come from the net's Com list, and the second is a fixed text.
    for (const std::string& title : EditorNet.Com)
        expected << QString::fromStdString(title);
    QCOMPARE(expected.size(), 3);
    QCOMPARE(expected[1], QString("KAVRIN generated"));
    // After the bus record, every other section is written as a bare closing "0 / END OF ..." line
    // even though it is empty. The final "" stands for the text after the file's last newline.
    expected << QString::fromStdString(busLine.str())
             << "0 / END OF BUS DATA, BEGIN GENERATOR DATA"
             << "0 / END OF GENERATOR DATA, BEGIN BRANCH DATA"
             << "0 / END OF BRANCH DATA, BEGIN TRANSFORMER ADJUSTMENT DATA"
             << "0 / END OF TRANSFORMER ADJUSTMENT DATA, BEGIN AREA DATA"
             << "0 / END OF AREA DATA, BEGIN TWO-TERMINAL DC DATA"
             << "0 / END OF TWO-TERMINAL DC DATA, BEGIN SWITCHED SHUNT DATA"
             << "0 / END OF SWITCHED SHUNT DATA" << "";
    QCOMPARE(ReadAll(dir.filePath("one.raw")).split('\n'), expected);
    // Only the raw file is named, because with no generator or load no supply or demand file is
    // written.
    QCOMPARE(editor.status(), QString("Case Data Saved in  \"one.raw\""));

    editor.closeWindow();
    // Nothing drawn: nothing written.
    EditorFixture empty;
    empty.dialogs.fileNames << dir.filePath("none");
    empty.trigger("fileSaveCaseAction");
    QVERIFY(!QFile::exists(dir.filePath("none.raw")));
    QCOMPARE(empty.status(), QString("KAVRIN"));
}

void ExportTest::declinedOverwriteSkipsOnlyThatFile()
{
    QTemporaryDir dir;
    ThreeBuses editor;
    const QString demand = dir.filePath("case.dmd");
    // Planting only the demand file means exactly one overwrite question is asked.
    QVERIFY(Store(demand, "old\n"));
    editor.dialogs.fileNames << dir.filePath("case");
    // Choice index 1 answers the question with No, so only that file is skipped.
    editor.dialogs.choices << 1;  // "&No"
    editor.trigger("fileSaveCaseAction");
    // The recorded questions show that the raw and supply files, being new, needed none.
    QCOMPARE(editor.dialogs.choiceQuestions,
             QStringList{"KAVRIN -- Overwrite File?: File \"" + demand +
                         "\" already exists.\nDo you want to overwrite it?"});
    QCOMPARE(ReadAll(demand), QString("old\n"));
    QVERIFY(QFile::exists(dir.filePath("case.raw")));
    QVERIFY(QFile::exists(dir.filePath("case.sup")));
    // The status lists only the files actually written.
    QCOMPARE(editor.status(), QString("Case Data Saved in  \"case.raw\"  \"case.sup\""));
}

// A supply file that cannot be written (a folder of its name): neither the
// raw nor the demand file is written, and the box names the supply file.
void ExportTest::caseFilesAreWrittenAllOrNone()
{
    QTemporaryDir dir;
    ThreeBuses editor;
    const QString demand = dir.filePath("case.dmd");
    QVERIFY(Store(demand, "old\n"));
    // A folder named like the supply file makes opening it for writing fail with EISDIR, after
    // both overwrite questions have been answered.
    QVERIFY(QDir(dir.path()).mkdir("case.sup"));
    editor.dialogs.fileNames << dir.filePath("case");
    // Two Yes answers: one for the old demand file and one for the folder that stands where the
    // supply file goes.
    editor.dialogs.choices << 0 << 0;  // "&Yes" to both overwrite questions
    editor.trigger("fileSaveCaseAction");
    QCOMPARE(editor.status(), QString("Failure: case data has not been saved!"));
    // The warning ends with the system's text for EISDIR, decoded from the local 8-bit encoding as
    // the code under test does.
    QCOMPARE(editor.dialogs.warnings, QStringList{"IO Error: Cannot open file " + dir.filePath("case.sup") +
                                                  " for writing!: " + QString::fromLocal8Bit(std::strerror(EISDIR))});
    QCOMPARE(ReadAll(demand), QString("old\n"));
    // No raw file was created and the old demand file is untouched: a failure on one file stops
    // all three.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             (QStringList{"case.dmd", "case.sup"}));
}

void ExportTest::matPowerFileText()
{
    QTemporaryDir dir;
    EditorFixture editor;
    BusItem* first = editor.addBus(QPoint(124, 50));
    BusItem* second = editor.addBus(QPoint(324, 250));
    GeneratorItem* gen = AddTo<GeneratorItem>(editor, "addGeneratorAction", QPoint(110, 50));
    BranchItem* branch = DrawBranch(editor, QPoint(140, 50), QPoint(320, 250));
    // IDE 3 makes bus 1 the swing bus; the MatPower bus row shows it as type 3.
    first->bus.IDE() = 3;
    second->bus.PL() = 50.0;
    second->bus.QL() = 10.0;
    second->bus.VM() = 0.9;
    // Nonzero GI, BI and BJ line shunts are what the export converts to bus loads, as the file's
    // header note says.
    SetLine(branch->branch, 0.01, 0.1, 0.02);
    branch->branch.GI() = 0.01;
    branch->branch.BI() = 0.05;
    branch->branch.BJ() = 0.1;
    gen->generator.PG() = 50.0;
    gen->generator.RMPCT() = 50.0;
    // Coefficients are given lowest order first, {c0, c1} = {3, 12.5}. The gencost row writes n =
    // 3 and then c2..c0 as 0, 12.5, 3.
    gen->cost = CostCurve({3.0, 12.5}, 0.0, 100.0);
    // Cleared so the export does not stop at the save-first question.
    editor.view()->modified = false;

    // The first name answers this export, which appends ".m". The second stays queued for the
    // re-export below, which finds net.m already there and asks to overwrite.
    editor.dialogs.fileNames << dir.filePath("net") << dir.filePath("net.m");
    editor.trigger("fileExportMat");
    QCOMPARE(editor.dialogs.fileCaptions, QStringList{"Export Matlab file As ..."});
    QCOMPARE(editor.dialogs.fileFilters, QStringList{"Matlab ASCII (*.m)"});
    // Converted shunts are scaled by Vm squared times the base: bus 1 gets Pd = 0.01 * 1 * 100 = 1
    // and Qd = -0.05 * 100 = -5, while bus 2 at Vm 0.9 gets Qd = 10 - 0.1 * 0.81 * 100 = 1.9,
    // shown with its floating-point tail.
    const QString expected =
        "function [baseMVA, bus, gen, branch, areas, gencost] = net\n"
        "\n% Following incompetabilities between PTI23 and MatPower \n"
        "% format have been detected:\n\n"
        "% 0  50\n"
        "% Generator number 1 remote V regulation is ignored\n"
        "\n"
        "% Branch shunts (1,2) converted to loads\n"
        "\n"
        "baseMVA = 100;\n\n"
        "%% bus data\n"
        "% bus_i type Pd Qd Gs Bs area Vm Va baseKV zone Vmax Vmin\n"
        "bus = [\n"
        "1    3    1    -5    0    0    1    1    0    0    1    1.1    0.9;\n"
        "2    1    50    1.9000000000000004    0    0    1    0.9    0    0    1    1.1    0.9;\n"
        "];\n\n\n"
        "%% generator data\n"
        "% bus Pg Qg Qmax Qmin Vg mBase status Pmax Pmin\n"
        "gen = [\n"
        "1   50   0   9999   -9999  1   100   1   9999   -9999;\n"
        "];\n\n\n"
        "%% branch data\n"
        "% fbus tbus r x b rateA rateB rateC ratio angle status\n"
        "branch = [\n"
        "1   2   0.01   0.1   0.02   0   0   0   1   0   1;\n"
        "];\n\n\n"
        "%%-----  OPF Data  -----%%\n"
        "%% area data\n"
        "%% ohmix has a single area -- customize this\n"
        "%% according to PTI23 and MatPower format documentation\n"
        "areas = [\n"
        "1    1\n"
        "];\n\n\n\n"
        "%% generator cost data\n"
        "%% ohmix supports quadratic cost only.  Customize as needed.\n"
        "% 1 startup shutdown n x0 y0 ... xn yn\n"
        "% 2 startup shutdown n c(n-1) ... c0\n"
        "gencost = [\n"
        "2   0   0   3   0    12.5    3      % 1   '1 '\n"
        "];\n"
        "\n\n\n"
        "return;\n";
    const QString text = ReadAll(dir.filePath("net.m"));
    // Compared line by line so a failure points at the first differing line rather than at the
    // whole text.
    QCOMPARE(text.split('\n'), expected.split('\n'));

    // A second export writes the same file: the converted loads start at 0.
    editor.dialogs.choices << 0;  // overwrite: "&Yes"
    editor.trigger("fileExportMat");
    QCOMPARE(ReadAll(dir.filePath("net.m")), expected);
}

// Vg is the generator's set point, which the editor's runs do not hold.
void ExportTest::matPowerSaysWhereSetPointsDiffer()
{
    QTemporaryDir dir;
    EditorFixture editor;
    // Buses are numbered in the order they are added: this is bus 1, the regulated one is bus 2,
    // and the two added by regulatedAt are buses 3 and 4.
    editor.addBus(QPoint(124, 50))->bus.IDE() = 3;
    BusItem* regulated = editor.addBus(QPoint(324, 250));
    AddTo<GeneratorItem>(editor, "addGeneratorAction", QPoint(110, 50));
    GeneratorItem* gen = AddTo<GeneratorItem>(editor, "addGeneratorAction", QPoint(310, 250));
    regulated->bus.IDE() = 2;
    regulated->bus.VM() = 1.02;
    // Bus 2 is held at Vm 1.02 while its generator's VS is 1.03, so the note reports it.
    gen->generator.VS() = 1.03;
    // Bus 3 differs by the rounding of a five-decimal case file, bus 4 most.
    const auto regulatedAt = [&](const QPoint& bar, double vs) {
        editor.addBus(bar)->bus.IDE() = 2;
        AddTo<GeneratorItem>(editor, "addGeneratorAction", bar - QPoint(14, 0))->generator.VS() = vs;
    };
    // A gap of 5e-6 is not reported, while bus 4's gap of 0.05 is listed first as the largest.
    regulatedAt(QPoint(524, 50), 1.000005);
    regulatedAt(QPoint(524, 450), 1.05);
    editor.view()->modified = false;
    const QString line = "% Vg is each generator's VS; the editor's runs hold the bus at its Vm "
                         "instead, which differs for 2 generators (largest first: bus 4: Vg 1.05, "
                         "Vm 1; bus 2: Vg 1.03, Vm 1.02)\n";
    // Each call queues an overwrite Yes and the same base name, so every export rewrites vs.m and
    // the latest text is read back.
    const auto exported = [&] {
        editor.dialogs.choices << 0;  // overwrite: "&Yes"
        editor.dialogs.fileNames << dir.filePath("vs");
        editor.trigger("fileExportMat");
        return ReadAll(dir.filePath("vs.m"));
    };
    const QString text = exported();
    QVERIFY2(text.contains("% format have been detected:\n\n" + line + "\n"), qPrintable(text));

    // With VS equal to the bus's Vm on both regulated buses the whole note disappears.
    gen->generator.VS() = 1.02;
    GeneratorItems.last()->generator.VS() = 1.0;
    QVERIFY(!exported().contains("% Vg is"));

    // A set point that is not a number is named, not lost.
    GeneratorItems.last()->generator.VS() = std::nan("");
    const QString unknown = exported();
    QVERIFY2(unknown.contains("which differs for 1 generator (bus 4: Vg "), qPrintable(unknown));
}

void ExportTest::matPowerWithoutSwingBusClosesAreas()
{
    QTemporaryDir dir;
    EditorFixture editor;
    // The only bus is type 1, so there is no swing bus. The areas block then holds a row without a
    // second value, but it is still closed before the cost section.
    editor.addBus(QPoint(124, 50))->bus.IDE() = 1;
    editor.view()->modified = false;
    editor.dialogs.fileNames << dir.filePath("flat");
    editor.trigger("fileExportMat");
    QVERIFY(ReadAll(dir.filePath("flat.m")).contains("areas = [\n1    \n];\n\n\n\n%% generator cost data\n"));
}

void ExportTest::matPowerRefusesUnsavedDrawing()
{
    QTemporaryDir dir;
    EditorFixture editor;
    editor.addBus(QPoint(124, 50));
    // Adding a bus marks the drawing modified, which the MatPower export checks before asking for
    // a file name.
    QVERIFY(editor.view()->modified);
    editor.dialogs.fileNames << dir.filePath("net");
    editor.trigger("fileExportMat");
    QCOMPARE(editor.dialogs.choiceQuestions, QStringList{"KAVRIN: Save the case first.\n"});
    // No file dialog was opened and nothing was written.
    QVERIFY(editor.dialogs.fileCaptions.isEmpty());
    QVERIFY(QDir(dir.path()).isEmpty());
}

// One row per export, with the files it writes and the heading and status its refusal shows.
void ExportTest::exportsRefuseAnImpedanceNobodyEntered_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("status");
    QTest::newRow("PTI23") << "fileSaveCaseAction" << QStringList{"case.raw", "case.dmd", "case.sup"}
                           << "The case data has not been saved:"
                           << "Failure: case data has not been saved!";
    QTest::newRow("MatPower") << "fileExportMat" << QStringList{"case.m"}
                              << "The MatPower file has not been exported:"
                              << "Failure: MatPower file has not been exported!";
}

// A new user's drawing, saved: two buses, a branch and a transformer left as
// drawn (R = X = -1), bus 1 the swing bus with a unit, a load of 50 + j10 at
// bus 2. Both exports say what Run says and replace no file; a series
// capacitor (negative X) entered for the branch is written.
void ExportTest::exportsRefuseAnImpedanceNobodyEntered()
{
    QFETCH(QString, action);
    QFETCH(QStringList, files);
    QFETCH(QString, heading);
    QFETCH(QString, status);
    QTemporaryDir dir;
    EditorFixture editor;
    BusItem* first = editor.addBus(QPoint(124, 50));
    BusItem* second = editor.addBus(QPoint(324, 250));
    BranchItem* branch = DrawBranch(editor, QPoint(110, 50), QPoint(310, 250));
    TransformerItem* transformer = DrawTransformer(editor, QPoint(140, 50), QPoint(340, 250));
    // The swing bus needs a generator, so its absence cannot be the reason for the refusal checked
    // below.
    QVERIFY(AddTo<GeneratorItem>(editor, "addGeneratorAction", QPoint(130, 50)));
    LoadItem* load = AddTo<LoadItem>(editor, "addLoadAction", QPoint(324, 250));
    QVERIFY(branch && transformer && load);
    first->bus.IDE() = 3;
    second->bus.PL() = load->load.PL() = 50.0;
    second->bus.QL() = load->load.QL() = 10.0;
    editor.dialogs.fileNames << dir.filePath("drawn.nvx");
    // Saving the document first keeps the MatPower export past its unsaved check, and accounts for
    // the single file caption counted below.
    editor.trigger("fileSaveAsAction");
    // Old files at every target show that the refused export replaced none of them.
    for (const QString& file : files)
        QVERIFY(Store(dir.filePath(file), "old\n"));

    editor.dialogs.fileNames << dir.filePath("case");
    // Enough Yes answers for every case file. They stay queued through the refusal and are used by
    // the second export below.
    editor.dialogs.choices << 0 << 0 << 0;  // "&Yes" to every overwrite question
    editor.trigger(qPrintable(action));
    const QString notEntered =
        "Branch 1-2 circuit 1 has no impedance yet (R = -1, X = -1): enter it in its properties\n"
        "Transformer 1-2 circuit 2 has no impedance yet (R = -1, X = -1): enter it in its properties";
    QCOMPARE(editor.dialogs.warnings, QStringList("KAVRIN: " + heading + "\n" + notEntered));
    QCOMPARE(editor.status(), status);
    // Only Save As opened a file dialog, so the refusal comes before the export asks for a name.
    QCOMPARE(editor.dialogs.fileCaptions.size(), 1);  // the document's Save As alone
    for (const QString& file : files)
        QCOMPARE(ReadAll(dir.filePath(file)), QString("old\n"));
    // A run reports the same two lines at the end of its own warning.
    editor.trigger("actionNewtonRaphsonPF");
    QVERIFY2(editor.dialogs.warnings.last().endsWith(notEntered), qPrintable(editor.dialogs.warnings.last()));

    // A negative X, a series capacitor, counts as entered; only the R = X = -1 pair is refused.
    SetLine(branch->branch, 0.0, -0.05, 0.0);
    SetLine(transformer->record.BranchPart(), 0.0, 0.08, 0.0);
    // The "case" name queued earlier, left unused by the refusal, answers this export's dialog.
    editor.trigger(qPrintable(action));
    QCOMPARE(editor.dialogs.fileCaptions.size(), 2);
    for (const QString& file : files)
        QVERIFY2(ReadAll(dir.filePath(file)) != "old\n", qPrintable(file));
    // The branch's negative reactance reaches the first file as written.
    QVERIFY(ReadAll(dir.filePath(files.first())).contains("-0.05"));
}

void ExportTest::imageTakesTheFilterExtension_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("format");
    // A typed suffix is kept when it names a supported format, whatever the filter; otherwise the
    // filter's first extension is appended. The upper-case "photo.JPG" is not matched, so it
    // becomes "photo.JPG.jpg".
    QTest::newRow("png") << "PNG files (*.png)" << "picture" << "picture.png" << QByteArray("png");
    QTest::newRow("jpeg kept") << "JPG files (*.jpg *.jpeg)" << "photo.jpeg" << "photo.jpeg"
                               << QByteArray("jpeg");
    QTest::newRow("jpg added") << "JPG files (*.jpg *.jpeg)" << "photo.JPG" << "photo.JPG.jpg"
                               << QByteArray("jpeg");
    // A typed suffix of a supported format decides over the filter.
    QTest::newRow("png typed, jpeg filter") << "JPG files (*.jpg *.jpeg)" << "pic.png" << "pic.png"
                                            << QByteArray("png");
    QTest::newRow("jpg typed, png filter") << "PNG files (*.png)" << "pic.jpg" << "pic.jpg"
                                           << QByteArray("jpeg");
}

void ExportTest::imageTakesTheFilterExtension()
{
    QFETCH(QString, filter);
    QFETCH(QString, entered);
    QFETCH(QString, written);
    QFETCH(QByteArray, format);
    QTemporaryDir dir;
    EditorFixture editor;
    editor.addBus(QPoint(124, 50));
    editor.dialogs.fileNames << dir.filePath(entered);
    // Queued as the filter the save dialog reports as selected.
    editor.dialogs.selectedFilters << filter;
    editor.trigger("fileExportImage");
    QCOMPARE(editor.dialogs.fileFilters, QStringList{"JPG files (*.jpg *.jpeg);;PNG files (*.png)"});
    QCOMPARE(editor.status(), QString("Image successfully exported!"));
    QImageReader reader(dir.filePath(written));
    // The reader reports the format of what was written, so a row passes only if both the name and
    // the encoding are right.
    QCOMPARE(reader.format(), format);
    const QImage image = reader.read();
    // The picture has the canvas's size in pixels, with no scaling or margin.
    QCOMPARE(image.size(), QSize(int(editor.window->canvas->width()), int(editor.window->canvas->height())));
    // The bus bar is drawn (dark) on the white background.
    QVERIFY(qGray(image.pixel(124, 50)) < 128);
    // Two pixels in from the bottom-right corner lies outside the drawing, so it must be near
    // white.
    QVERIFY(qGray(image.pixel(image.width() - 2, image.height() - 2)) > 200);
}

// Targets lie in the scratch folder's never-made "missing/" subfolder, so opening them fails. The
// case and image exports report this as a warning, while the MatPower export reports it as a
// question box, hence the separate choices column.
void ExportTest::unwritableTargetIsReported_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QStringList>("warnings");
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<QString>("status");
    const QString missing = scratch.path() + "/missing/";
    QTest::newRow("case") << "fileSaveCaseAction" << missing + "case"
                          << QStringList{"IO Error: Cannot open file " + missing +
                                         "case.raw for writing!: No such file or directory"}
                          << QStringList{} << "Failure: case data has not been saved!";
    QTest::newRow("matpower") << "fileExportMat" << missing + "net" << QStringList{}
                              << QStringList{"File Opening Error: Could not open file for writing: \"" +
                                             missing + "net.m\": No such file or directory"}
                              << "Failure: MatPower file has not been exported!";
    // With no filter queued the image gets the ".jpg" suffix, the filter list's first entry.
    QTest::newRow("image") << "fileExportImage" << missing + "picture"
                           << QStringList{"IO Error: Cannot open file " + missing +
                                          "picture.jpg for writing!: No such file or directory"}
                           << QStringList{} << "Failure: image has not been exported!";
}

void ExportTest::unwritableTargetIsReported()
{
    QFETCH(QString, action);
    QFETCH(QString, entered);
    QFETCH(QStringList, warnings);
    QFETCH(QStringList, choices);
    QFETCH(QString, status);
    EditorFixture editor;
    editor.addBus(QPoint(124, 50));
    // Cleared so that the MatPower row reaches its file opening instead of the save-first
    // question.
    editor.view()->modified = false;
    editor.dialogs.fileNames << entered;
    editor.trigger(action.toLatin1());
    QCOMPARE(editor.dialogs.warnings, warnings);
    QCOMPARE(editor.dialogs.choiceQuestions, choices);
    QCOMPARE(editor.status(), status);
}

// QTEST_MAIN builds the application and runs every private slot. The moc include is needed because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(ExportTest)
#include "ExportTest.moc"
