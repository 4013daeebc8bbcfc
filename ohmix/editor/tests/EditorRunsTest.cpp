#include <QtTest>

#include <sstream>

#include <QComboBox>

#include "NetSettings.h"

#include "ConsoleText.h"
#include "DocumentBytes.h"
#include "MatPowerCaseReader.h"
#include "PowerLabel.h"
#include "ThreeBusDrawing.h"

#include <BusTypes.h>

namespace {

using Edits = QList<QPair<QString, QString>>;

void SaveAs(EditorFixture& editor, const QString& path)
{
    editor.dialogs.fileNames << path;
    editor.trigger("fileSaveAsAction");
}

void Open(EditorFixture& editor, const QString& path)
{
    editor.dialogs.fileNames << path;
    editor.trigger("fileOpenAction");
}

// Saves at `path` the three-bus drawing with line 1-3 at R and X, its
// editor closed before another opens it.
void SaveWithLine13(const QString& path, double r, double x)
{
    ThreeBuses drawn;
    SetLine(drawn.line13->branch, r, x, 0.0);
    SaveAs(drawn, path);
}

// The bus records' voltages, bus by bus.
QList<QPair<double, double>> Voltages()
{
    QList<QPair<double, double>> voltages;
    for (const BusItem* bus : BusItems)
        voltages << qMakePair(bus->bus.VM(), bus->bus.VA());
    return voltages;
}

// Every record of the drawing's buses, generators, loads and capacitors as its
// raw line, then what a solution writes (bus IDE, VM, VA, generator PG, QG)
// and the buses' working voltages, to the last bit.
QStringList RecordValues()
{
    const auto exact = [](double value) { return QString::number(value, 'g', 17); };
    QStringList values;
    const auto line = [&values](const auto& record) {
        std::ostringstream os;
        os << record;
        values << QString::fromStdString(os.str());
    };
    for (const BusItem* bus : BusItems) {
        line(bus->bus);
        values << QString("bus %1 IDE %2 VM %3 VA %4 working %5 %6")
                      .arg(bus->bus.I())
                      .arg(bus->bus.IDE())
                      .arg(exact(bus->bus.VM()), exact(bus->bus.VA()), exact(bus->bus.VoltMag),
                           exact(bus->bus.VoltAngle));
    }
    for (const GeneratorItem* generator : GeneratorItems) {
        line(generator->generator);
        values << QString("generator PG %1 QG %2")
                      .arg(exact(generator->generator.PG()), exact(generator->generator.QG()));
    }
    for (const LoadItem* load : LoadItems)
        line(static_cast<const PTILoadFields&>(load->load));
    for (const CapacitorItem* capacitor : CapacitorItems)
        line(capacitor->shunt);
    return values;
}

// Accepts Edit > Preferences with the iteration limit given and the
// tolerances 1e-4 pu; the settings come back when it ends.
struct IterationLimit {
    NetSettings saved = GlobalNetSettings;
    IterationLimit(EditorFixture& editor, int limit)
    {
        editor.dialogs.dialogScripts << [limit](QDialog& prefs) {
            prefs.findChild<QLineEdit*>("maxNRIterEdit")->setText(QString::number(limit));
            prefs.findChild<QLineEdit*>("maxNRPmisEdit")->setText("0.0001");
            prefs.findChild<QLineEdit*>("maxNRQmisEdit")->setText("0.0001");
            prefs.findChild<QPushButton*>("buttonOk")->click();
            return prefs.result();
        };
        editor.trigger("actionConfig");
    }
    ~IterationLimit() { GlobalNetSettings = saved; }
};

// The status of a run that met the tolerances in `iterations` iterations
// (0: the network was solved already): the count and both mismatches first.
bool SaysConverged(const QString& status, int iterations)
{
    const QRegularExpression converged(
        QString("^Solved in %1 iterations?: P [-+.e0-9]+, Q [-+.e0-9]+ pu(\\.|$)").arg(iterations));
    return converged.match(status).hasMatch();
}

// A run that met the tolerances after some iterations.
bool SaysConverged(const QString& status)
{
    const QRegularExpression iterated("^Solved in ([0-9]+) iterations?: ");
    const QRegularExpressionMatch match = iterated.match(status);
    return match.hasMatch() && match.captured(1).toInt() > 0 &&
           SaysConverged(status, match.captured(1).toInt());
}

// The console's power-flow report on the editor's network with the buses'
// working types: what the console's next study of "enet" reads.
std::string FlowReport()
{
    BringEditorNetUpToDate();
    std::ostringstream report;
    EditorNet.PrintFlows(report);
    for (const Bus* bus : EditorNet.Buses)
        report << bus->GetNumber() << " type " << bus->Type << "\n";
    return report.str();
}

// Adds `count` type-2 buses in a chain at y 450 off the load bus, each
// joined to the one before by a line; equip(k, at) gives the k-th bus its
// generator at `at`, if any. False when a line could not be drawn.
template <typename Equip>
bool AddGeneratorBusChain(EditorFixture& editor, int count, Equip equip)
{
    QPoint joint(304, 250);
    for (int k = 0; k < count; ++k) {
        const int left = 100 + 200 * k;
        BusItem* bus = editor.addBus(QPoint(left + 24, 450));
        equip(k, QPoint(left + 44, 450));
        bus->bus.IDE() = 2;
        BranchItem* line = DrawBranch(editor, joint, QPoint(left + 10, 450));
        if (!line)
            return false;
        SetLine(line->branch, 0.01, 0.1, 0.0);
        joint = QPoint(left + 30, 450);
    }
    return true;
}

// One warning box, shown by the run; its text.
QString OnlyWarning(const EditorFixture& editor)
{
    if (editor.dialogs.warnings.size() != 1)
        return "boxes: " + editor.dialogs.warnings.join(" | ");
    return editor.dialogs.warnings.first();
}

} // namespace

// The Run menu solves only a network that can be solved, and says in the
// editor why it did not solve or what the solution did not reach.
class EditorRunsTest : public QObject {
    Q_OBJECT
private slots:
    void documentReadWholeRuns_data();
    void documentReadWholeRuns();
    void placeholderImpedanceIsNotSolved_data();
    void placeholderImpedanceIsNotSolved();
    void negativeImpedanceIsSolved_data();
    void negativeImpedanceIsSolved();
    void onlyBothAtMinusOneIsAnImpedanceNobodyEntered_data();
    void onlyBothAtMinusOneIsAnImpedanceNobodyEntered();
    void manyProblemsKeepTheBoxShort();
    void networkReportsStopTheRun_data();
    void networkReportsStopTheRun();
    void impossibleBranchIsNotPresentedAsSolution();
    void drawingWithoutBusIsNotSolved();
    void emptyDrawingAfterASaveIsNotValid_data();
    void emptyDrawingAfterASaveIsNotValid();
    void unconvergedRunKeepsTheRecords_data();
    void unconvergedRunKeepsTheRecords();
    void studyNotesAreShown();
    void busesHeldAtALimitAreNamed_data();
    void busesHeldAtALimitAreNamed();
    void busesWithoutGeneratorInServiceAreNotNamed();
    void heldGeneratorWritesItsLimit();
    void secondRunKeepsTheHeldBus();
    void unconvergedRunNamesNoHeldBus();
    void newSolverLimitsReachTheNextRun();
};

void EditorRunsTest::documentReadWholeRuns_data()
{
    QTest::addColumn<bool>("recent");
    QTest::newRow("File > Open") << false;
    QTest::newRow("Open Recent") << true;
}

void EditorRunsTest::documentReadWholeRuns()
{
    QFETCH(bool, recent);
    QTemporaryDir dir;
    const QString path = dir.filePath("three.nvx");
    ThreeBuses editor;
    const int loadBus = editor.loadBus->bus.I();
    SaveAs(editor, path);
    editor.trigger("fileNewAction");
    if (recent) {
        editor.window->recentFiles = QStringList(path);
        editor.window->openRecentFile(0);
    } else {
        Open(editor, path);
    }
    QCOMPARE(BusItems.size(), 3);
    editor.trigger("actionNewtonRaphsonPF");
    QVERIFY2(SaysConverged(editor.status()), qPrintable(editor.status()));
    QVERIFY(editor.dialogs.warnings.isEmpty());
    QVERIFY(std::abs(BusItems.value(loadBus)->bus.VM() - HandLoadBusMagnitude) < 1e-4);

    // Solved already: the next run starts from the solution.
    editor.trigger("actionNewtonRaphsonPF");
    QVERIFY2(SaysConverged(editor.status(), 0), qPrintable(editor.status()));
    QVERIFY(editor.dialogs.warnings.isEmpty());
}

void EditorRunsTest::placeholderImpedanceIsNotSolved_data()
{
    QTest::addColumn<bool>("transformer");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<Edits>("entered");
    QTest::newRow("branch") << false
                            << "Branch 1-3 circuit 2 has no impedance yet (R = -1, X = -1): "
                               "enter it in its properties"
                            << Edits{{"editR", "0.01"}, {"editX", "0.05"}};
    QTest::newRow("transformer")
        << true
        << "Transformer 1-2 circuit 2 has no impedance yet (R = -1, X = -1): "
           "enter it in its properties"
        << Edits{{"editR", "0"}, {"editX", "0.08"}, {"editRATIO", "1"}};
}

void EditorRunsTest::placeholderImpedanceIsNotSolved()
{
    QFETCH(bool, transformer);
    QFETCH(QString, problem);
    QFETCH(Edits, entered);
    QTemporaryDir dir;
    ThreeBuses editor;
    PolylineItem* added =
        transformer ? static_cast<PolylineItem*>(
                          DrawTransformer(editor, QPoint(120, 50), QPoint(304, 250)))
                    : DrawBranch(editor, QPoint(130, 50), QPoint(530, 50));
    QVERIFY(added);
    SaveAs(editor, dir.filePath("new.nvx"));
    const auto before = Voltages();
    editor.trigger("actionNewtonRaphsonPF");
    QCOMPARE(OnlyWarning(editor), "KAVRIN: The network has not been solved:\n" + problem);
    QCOMPARE(editor.status(), "Invalid network: " + problem);
    QCOMPARE(Voltages(), before);
    QVERIFY(editor.view()->isEnabled());

    editor.dialogs.dialogScripts << FillAndPressOK(entered);
    added->properties();
    editor.trigger("actionNewtonRaphsonPF");
    QVERIFY2(SaysConverged(editor.status()), qPrintable(editor.status()));
    QCOMPARE(editor.dialogs.warnings.size(), 1);
    QVERIFY(Voltages() != before);
}

void EditorRunsTest::negativeImpedanceIsSolved_data()
{
    QTest::addColumn<double>("r");
    QTest::addColumn<double>("x");
    QTest::newRow("negative R (network equivalent)") << -0.005 << 0.05;
    QTest::newRow("negative X (series capacitor)") << 0.0 << -0.01;
    QTest::newRow("negative R and X") << -0.002 << -0.01;
}

// Read from a document with a negative R or X, a line is solved as it stands.
void EditorRunsTest::negativeImpedanceIsSolved()
{
    QFETCH(double, r);
    QFETCH(double, x);
    QTemporaryDir dir;
    const QString path = dir.filePath("equivalent.nvx");
    SaveWithLine13(path, r, x);
    EditorFixture editor;
    Open(editor, path);
    QCOMPARE(BranchItems.size(), 2);
    editor.trigger("actionNewtonRaphsonPF");
    QVERIFY2(editor.dialogs.warnings.isEmpty(), qPrintable(editor.dialogs.warnings.join("|")));
    QVERIFY2(SaysConverged(editor.status()), qPrintable(editor.status()));
    QCOMPARE(BranchItems.last()->branch.R(), r);
}

void EditorRunsTest::onlyBothAtMinusOneIsAnImpedanceNobodyEntered_data()
{
    QTest::addColumn<double>("r");
    QTest::addColumn<double>("x");
    QTest::addColumn<bool>("notEntered");
    QTest::newRow("R -1 alone") << -1.0 << 0.1 << false;
    QTest::newRow("X -1 alone") << 0.01 << -1.0 << false;
    QTest::newRow("R and X -1") << -1.0 << -1.0 << true;
}

// Only R = X = -1 is an impedance nobody entered: Run and the raw export
// refuse it, and its dialog asks for it. A line read with R or X alone at
// -1 is a negative impedance: solved and written as it stands, and kept by
// an OK with nothing typed.
void EditorRunsTest::onlyBothAtMinusOneIsAnImpedanceNobodyEntered()
{
    QFETCH(double, r);
    QFETCH(double, x);
    QFETCH(bool, notEntered);
    QTemporaryDir dir;
    const QString path = dir.filePath("read.nvx");
    SaveWithLine13(path, r, x);
    EditorFixture editor;
    Open(editor, path);
    const QString problem =
        "Branch 1-3 circuit 1 has no impedance yet (R = -1, X = -1): enter it in its properties";

    editor.trigger("actionNewtonRaphsonPF");
    QCOMPARE(editor.status() == "Invalid network: " + problem, notEntered);

    editor.dialogs.warnings.clear();
    editor.dialogs.fileNames << dir.filePath("case");
    editor.trigger("fileSaveCaseAction");
    QCOMPARE(editor.dialogs.warnings.size(), notEntered ? 1 : 0);
    QCOMPARE(QFile::exists(dir.filePath("case.raw")), !notEntered);

    BranchItem* line = BranchItems.value({{1, 3}, "'1 '"});
    QVERIFY(line);
    editor.dialogs.warnings.clear();
    editor.dialogs.dialogScripts << FillAndPressOK({});
    line->properties();
    QCOMPARE(editor.dialogs.warnings.isEmpty(), !notEntered);
    QCOMPARE(line->branch.R(), r);
    QCOMPARE(line->branch.X(), x);
}

// Twelve new lines without impedance: the box names ten, the console all.
void EditorRunsTest::manyProblemsKeepTheBoxShort()
{
    QTemporaryDir dir;
    ThreeBuses editor;
    QStringList circuits;
    for (int k = 0; k < 12; ++k) {
        QVERIFY(DrawBranch(editor, QPoint(120 + 2 * k, 50), QPoint(520 + 2 * k, 50)));
        circuits << QString::number(k + 2);
    }
    circuits.sort();  // the registry's order: "10" before "2"
    QStringList problems;
    for (const QString& circuit : circuits)
        problems << "Branch 1-3 circuit " + circuit +
                        " has no impedance yet (R = -1, X = -1): enter it in its properties";
    SaveAs(editor, dir.filePath("many.nvx"));
    ConsoleText console;
    editor.trigger("actionNewtonRaphsonPF");
    QCOMPARE(OnlyWarning(editor), "KAVRIN: The network has not been solved:\n" +
                                      problems.mid(0, 10).join("\n") + "\n... and 2 more");
    QCOMPARE(editor.status(), "Invalid network: " + problems.first());
    QVERIFY(QString::fromStdString(console.text)
                .contains("The network has not been solved:\n" + problems.join("\n") + "\n"));
}

void EditorRunsTest::networkReportsStopTheRun_data()
{
    QTest::addColumn<int>("swingType");   // combo index of the swing bus's new type
    QTest::addColumn<int>("pvType");
    QTest::addColumn<QString>("report");
    QTest::newRow("no swing bus") << 0 << -1 << "No swing bus found";
    QTest::newRow("two swing buses") << -1 << 2
                                     << "Multiple slack buses found. Bus 3 is a slack bus as well as bus 1.";
}

void EditorRunsTest::networkReportsStopTheRun()
{
    QFETCH(int, swingType);
    QFETCH(int, pvType);
    QFETCH(QString, report);
    QTemporaryDir dir;
    ThreeBuses editor;
    SaveAs(editor, dir.filePath("types.nvx"));
    const auto retype = [&](BusItem* bus, int type) {
        if (type < 0)
            return;
        editor.dialogs.dialogScripts << [type](QDialog& dialog) {
            dialog.findChild<QComboBox*>("comboIDE")->setCurrentIndex(type);
            return FillAndPressOK({})(dialog);
        };
        bus->properties();
    };
    retype(editor.swing, swingType);
    retype(editor.pvBus, pvType);
    const auto before = Voltages();
    ConsoleText console;
    editor.trigger("actionNewtonRaphsonPF");
    QCOMPARE(OnlyWarning(editor), "KAVRIN: The network has not been solved:\n" + report);
    QCOMPARE(editor.status(), "Invalid network: " + report);
    QCOMPARE(Voltages(), before);
    // The console keeps the network's own report.
    QVERIFY(QString::fromStdString(console.text).contains(report));

    // Mended: the next run builds again and solves.
    retype(editor.swing, swingType < 0 ? -1 : 2);
    retype(editor.pvBus, pvType < 0 ? -1 : 1);
    editor.trigger("actionNewtonRaphsonPF");
    QVERIFY2(SaysConverged(editor.status()), qPrintable(editor.status()));
    QVERIFY(std::abs(editor.loadBus->bus.VM() - HandLoadBusMagnitude) < 1e-4);
}

// A branch without impedance: whether the network refuses it at the build
// or its solution ends without numbers, the labels are not given a result.
void EditorRunsTest::impossibleBranchIsNotPresentedAsSolution()
{
    QTemporaryDir dir;
    ThreeBuses editor;
    SetLine(editor.line12->branch, 0.0, 0.0, 0.0);
    SaveAs(editor, dir.filePath("zero.nvx"));
    const auto before = Voltages();
    editor.trigger("actionNewtonRaphsonPF");
    QCOMPARE(editor.dialogs.warnings.size(), 1);
    // Refused before the solve, with the network's own report.
    QVERIFY2(editor.status().startsWith("Invalid network: ")
                 && editor.status().contains("has zero impedance"),
             qPrintable(editor.status()));
    QCOMPARE(Voltages(), before);
}

void EditorRunsTest::drawingWithoutBusIsNotSolved()
{
    QTemporaryDir dir;
    EditorFixture editor;
    editor.addBus(QPoint(100, 100));
    SaveAs(editor, dir.filePath("one.nvx"));
    editor.trigger("deleteAction");
    QVERIFY(BusItems.isEmpty());
    editor.trigger("actionNewtonRaphsonPF");
    QCOMPARE(editor.status(), QString("Invalid network: The drawing holds no bus"));
    QCOMPARE(editor.dialogs.warnings,
             QStringList("KAVRIN: The network has not been solved:\nThe drawing holds no bus"));
}

void EditorRunsTest::emptyDrawingAfterASaveIsNotValid_data()
{
    QTest::addColumn<bool>("opened");
    QTest::newRow("New") << false;
    QTest::newRow("document without items opened") << true;
}

// A saved drawing made the network valid; New, or opening a document
// without a bus, leaves an empty drawing that Run refuses as one never saved.
void EditorRunsTest::emptyDrawingAfterASaveIsNotValid()
{
    QFETCH(bool, opened);
    QTemporaryDir dir;
    EditorFixture editor;
    editor.addBus(QPoint(100, 100));
    SaveAs(editor, dir.filePath("one.nvx"));
    if (opened) {
        const QString path = dir.filePath("empty.nvx");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(DocumentLayout().bytes()) > 0);
        file.close();
        Open(editor, path);
        QCOMPARE(editor.status(), QString("\"empty.nvx\" successfully loaded!"));
    } else {
        editor.trigger("fileNewAction");
    }
    QVERIFY(BusItems.isEmpty());
    editor.trigger("actionNewtonRaphsonPF");
    QCOMPARE(editor.status(), QString("Invalid network..."));
    QVERIFY(editor.dialogs.warnings.isEmpty());
}

void EditorRunsTest::unconvergedRunKeepsTheRecords_data()
{
    QTest::addColumn<bool>("island");
    QTest::addColumn<double>("demand"); // MW of the load bus's load, a third of it Mvar
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("said");
    QTest::newRow("iteration limit")
        << false << 90.0 << 1 << "the iteration limit of 1 ended the run.\nLargest mismatches: P ";
    QTest::newRow("singular Jacobian")
        << true << 90.0 << 1 << "stopped after 0 iterations: the Jacobian is singular";
    QTest::newRow("diverging")
        << false << 3000.0 << 50 << "the iteration limit of 50 ended the run.\nLargest mismatches: P ";
}

// The network writes back its last iterate; the run puts the drawing's
// records back as they were, and the next run starts from them again.
void EditorRunsTest::unconvergedRunKeepsTheRecords()
{
    QFETCH(bool, island);
    QFETCH(double, demand);
    QFETCH(int, limit);
    QFETCH(QString, said);
    QTemporaryDir dir;
    ThreeBuses editor;
    if (island) {
        // Two load buses joined to each other only.
        editor.addBus(QPoint(124, 450));
        editor.addBus(QPoint(524, 450));
        SetLine(DrawBranch(editor, QPoint(130, 450), QPoint(530, 450))->branch, 0.01, 0.1, 0.0);
    }
    editor.load->load.PL() = demand;
    editor.load->load.QL() = demand / 3;
    if (demand != 90.0) {
        // No reactive range: the run holds the generator bus from its start.
        editor.pv->generator.QT() = 0.0;
        editor.pv->generator.QB() = 0.0;
    }
    // Saved after the limit: the runs do not rebuild the network.
    const IterationLimit tight(editor, limit);
    SaveAs(editor, dir.filePath("hard.nvx"));
    const std::string report = FlowReport();
    const QStringList before = RecordValues();
    editor.trigger("actionNewtonRaphsonPF");
    const QString box = OnlyWarning(editor);
    QVERIFY2(box.startsWith("KAVRIN: Newton-Raphson PF ") && box.contains(said), qPrintable(box));
    QVERIFY2(box.endsWith("\nThe drawing keeps the voltages it had before the run."),
             qPrintable(box));
    QCOMPARE(editor.status(), box.mid(8).section('\n', 0, 0));
    QCOMPARE(RecordValues(), before);
    // The console's report on enet is that of the drawing as it was.
    QCOMPARE(FlowReport(), report);
    QVERIFY(editor.view()->isEnabled());

    editor.dialogs.warnings.clear();
    editor.trigger("actionNewtonRaphsonPF");
    QCOMPARE(OnlyWarning(editor), box);
    QCOMPARE(RecordValues(), before);

    if (island || demand != 90.0)
        return;
    // The solution is written.
    const IterationLimit loose(editor, 50);
    editor.dialogs.warnings.clear();
    editor.trigger("actionNewtonRaphsonPF");
    QVERIFY2(SaysConverged(editor.status()), qPrintable(editor.status()));
    QVERIFY(std::abs(editor.loadBus->bus.VM() - HandLoadBusMagnitude) < 1e-4);
    QVERIFY(editor.slack->generator.PG() > 0.0);
}

void EditorRunsTest::studyNotesAreShown()
{
    QTemporaryDir dir;
    ThreeBuses editor;
    SaveAs(editor, dir.filePath("opf.nvx"));
    editor.trigger("actionDCOPFFlexG");
    QCOMPARE(editor.dialogs.warnings, QStringList("KAVRIN: IMSL library is needed for DCOPFFlexG()"));
    QCOMPARE(editor.status(), QString("IMSL library is needed for DCOPFFlexG()"));
}

void EditorRunsTest::busesHeldAtALimitAreNamed_data()
{
    QTest::addColumn<int>("more");  // generator buses added beside bus 3
    QTest::addColumn<QString>("note");
    QTest::newRow("one") << 0
                         << "Bus 3 is held at a reactive limit: its solved magnitude is now its "
                            "set point.";
    QTest::newRow("four") << 3
                          << "4 buses are held at a reactive limit (3, 4, 5, ...): their solved "
                             "magnitude is now their set point.";
}

// Generators without a reactive range: their buses are held at the limit,
// and their records take the solved magnitude as the next run's set point.
void EditorRunsTest::busesHeldAtALimitAreNamed()
{
    QFETCH(int, more);
    QFETCH(QString, note);
    QTemporaryDir dir;
    ThreeBuses editor;
    const auto fixReactiveOutput = [](GeneratorItem* generator) {
        generator->generator.QT() = generator->generator.QB() = 0.0;
    };
    fixReactiveOutput(editor.pv);
    QVERIFY(AddGeneratorBusChain(editor, more, [&](int, QPoint at) {
        fixReactiveOutput(AddTo<GeneratorItem>(editor, "addGeneratorAction", at));
    }));
    SaveAs(editor, dir.filePath("limits.nvx"));
    editor.trigger("actionNewtonRaphsonPF");
    QVERIFY(editor.dialogs.warnings.isEmpty());
    // The convergence text first: a narrow status bar cuts the end.
    QVERIFY2(editor.status().endsWith(" " + note), qPrintable(editor.status()));
    QVERIFY(SaysConverged(editor.status().chopped(note.size() + 1)));
    QVERIFY(std::abs(editor.pvBus->bus.VM() - 1.01) > 1e-4);
}

// Generator buses whose generator is out of service, or that have none, are
// held at their empty reactive range by the solution; only bus 3, whose
// generator reached its limit, is named.
void EditorRunsTest::busesWithoutGeneratorInServiceAreNotNamed()
{
    QTemporaryDir dir;
    ThreeBuses editor;
    editor.pv->generator.QT() = 1.0;
    editor.pv->generator.QB() = -1.0;
    QVERIFY(AddGeneratorBusChain(editor, 2, [&](int k, QPoint at) {
        if (k == 0)
            AddTo<GeneratorItem>(editor, "addGeneratorAction", at)->generator.STAT() = 0;
    }));
    SaveAs(editor, dir.filePath("out of service.nvx"));
    editor.trigger("actionNewtonRaphsonPF");
    QVERIFY2(editor.dialogs.warnings.isEmpty(), qPrintable(editor.dialogs.warnings.join("|")));
    const QString note =
        " Bus 3 is held at a reactive limit: its solved magnitude is now its set point.";
    QVERIFY2(editor.status().endsWith(note), qPrintable(editor.status()));
    QVERIFY(SaysConverged(editor.status().chopped(note.size())));
}

// Bus 3's generators, '1 ' of 40 MW with 1 Mvar either way and '2 ' of 10
// MW with -0.28..0.5 Mvar: the solution holds the bus at its lower limit,
// and each generator's label, the network built anew by a save and both
// exports carry its own limit and its MW.
void EditorRunsTest::heldGeneratorWritesItsLimit()
{
    QTemporaryDir dir;
    ThreeBuses editor;
    editor.pv->generator.QT() = 1.0;
    editor.pv->generator.QB() = -1.0;
    editor.pv->generator.QG() = 0.25;
    GeneratorItem* second = AddTo<GeneratorItem>(editor, "addGeneratorAction", QPoint(510, 50));
    QCOMPARE(second->generator.ID(), std::string("'2 '"));
    second->generator.PG() = 10.0;
    second->generator.QT() = 0.5;
    second->generator.QB() = -0.28;
    SaveAs(editor, dir.filePath("held.nvx"));
    editor.trigger("actionNewtonRaphsonPF");
    QVERIFY2(editor.status().endsWith(" Bus 3 is held at a reactive limit: its solved magnitude "
                                      "is now its set point."),
             qPrintable(editor.status()));
    QCOMPARE(editor.pvBus->bus.Type, BusType::AtReactiveMin);
    QCOMPARE(editor.pv->generator.PG(), 40.0);
    QCOMPARE(editor.pv->generator.QG(), -1.0);
    QCOMPARE(second->generator.PG(), 10.0);
    QCOMPARE(second->generator.QG(), -0.28);
    QCOMPARE(editor.pv->label.text(), PowerLabel(40.0, -1.0));
    QCOMPARE(second->label.text(), PowerLabel(10.0, -0.28));

    SaveAs(editor, dir.filePath("saved.nvx"));
    const QRegularExpression busLine("\n     3 +[-.0-9]+ +[-.0-9]+ +0.00 +0.00 +50.00 +-1.28 \n");
    QVERIFY2(busLine.match(QString::fromStdString(FlowReport())).hasMatch(), FlowReport().c_str());

    editor.dialogs.fileNames << dir.filePath("case") << dir.filePath("case.m");
    editor.trigger("fileSaveCaseAction");
    editor.trigger("fileExportMat");
    Net exported(dir.filePath("case.raw").toStdString());
    QVERIFY(exported.Valid);
    QCOMPARE(exported.GenRecords.size(), std::size_t(3));
    const MatPowerCase matPower(dir.filePath("case.m"));
    const MatPowerCase::Rows& gens = matPower.matrices.at("gen");
    QCOMPARE(gens.size(), std::size_t(3));
    const struct {
        std::string id;
        double pg, qg;
    } units[] = {{"'1 '", 40.0, -1.0}, {"'2 '", 10.0, -0.28}};
    for (const auto& unit : units) {
        int found = 0;
        for (const PTIGenerator& gen : exported.GenRecords) {
            if (gen.I() == 3 && gen.ID() == unit.id) {
                QCOMPARE(gen.PG(), unit.pg);
                QCOMPARE(gen.QG(), unit.qg);
                ++found;
            }
        }
        QCOMPARE(found, 1);
        int rows = 0;
        for (const std::vector<double>& row : gens)
            rows += row.at(0) == 3 && row.at(1) == unit.pg && row.at(2) == unit.qg;
        QCOMPARE(rows, 1);
    }
}

// Bus 3's generator of -1..1 Mvar cannot hold its set point: a second run
// of the solved drawing has nothing to solve, holds bus 3 at its limit as
// the first did and leaves every record as it was, to the last bit.
void EditorRunsTest::secondRunKeepsTheHeldBus()
{
    QTemporaryDir dir;
    ThreeBuses editor;
    editor.pv->generator.QT() = 1.0;
    editor.pv->generator.QB() = -1.0;
    SaveAs(editor, dir.filePath("held.nvx"));
    const QString note = " Bus 3 is held at a reactive limit: its solved magnitude is now its set point.";
    editor.trigger("actionNewtonRaphsonPF");
    QVERIFY2(editor.status().endsWith(note), qPrintable(editor.status()));
    const QStringList first = RecordValues();
    editor.trigger("actionNewtonRaphsonPF");
    QVERIFY(editor.dialogs.warnings.isEmpty());
    QVERIFY2(editor.status().endsWith(note), qPrintable(editor.status()));
    QVERIFY2(SaysConverged(editor.status().chopped(note.size()), 0), qPrintable(editor.status()));
    QCOMPARE(RecordValues(), first);
}

// A converged run leaves bus 3 held at its fixed output. The next run,
// under a load it cannot carry, does not converge and the drawing keeps the
// state of the last solution, bus 3 held included; that run's texts name no
// held bus.
void EditorRunsTest::unconvergedRunNamesNoHeldBus()
{
    QTemporaryDir dir;
    ThreeBuses editor;
    editor.pv->generator.QT() = editor.pv->generator.QB() = 0.0;
    // Saved after the limit: the runs do not rebuild the network.
    const IterationLimit limit(editor, 50);
    SaveAs(editor, dir.filePath("held.nvx"));
    editor.trigger("actionNewtonRaphsonPF");
    QVERIFY2(editor.status().contains("held at a reactive limit"), qPrintable(editor.status()));

    editor.load->load.PL() = 3000.0;
    editor.load->load.QL() = 1000.0;
    editor.trigger("actionNewtonRaphsonPF");
    const QString box = OnlyWarning(editor);
    QVERIFY2(box.startsWith("KAVRIN: Newton-Raphson PF "), qPrintable(box));
    QVERIFY(editor.pvBus->bus.Type == BusType::AtReactiveMax
            || editor.pvBus->bus.Type == BusType::AtReactiveMin);
    QCOMPARE(editor.status(), box.mid(8).section('\n', 0, 0));
    QVERIFY2(!box.contains("held"), qPrintable(box));
}

// Accepted in Edit > Preferences after the save built the network.
void EditorRunsTest::newSolverLimitsReachTheNextRun()
{
    QTemporaryDir dir;
    ThreeBuses editor;
    SaveAs(editor, dir.filePath("limits.nvx"));
    const IterationLimit limit(editor, 1);
    editor.trigger("actionNewtonRaphsonPF");
    QVERIFY2(OnlyWarning(editor).contains("the iteration limit of 1 ended the run"),
             qPrintable(OnlyWarning(editor)));
}

QTEST_MAIN(EditorRunsTest)
#include "EditorRunsTest.moc"
