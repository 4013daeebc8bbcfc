#include <QtTest>

#include <cmath>
#include <functional>

#include <QComboBox>

#include "AngleConversions.h"
#include "ConsoleText.h"
#include "Data.h"
#include "Interpreter.h"
#include "InterpreterTables.h"
#include "NetSettings.h"
#include "ThreeBusDrawing.h"

// Scripts study the drawing through the editor's network "enet": a power
// flow typed at the console solves the drawn records and the editor's labels
// show the result.
class EnetScriptTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InitInterpreter(); }
    void cleanup() { GlobalNetSettings = NetSettings(); }
    void powerFlowOnEnetSolvesTheDrawingAndRefreshesItsLabels();
    void powerFlowOnEnetWritesItsLastIterate();
    void changesFromTheConsoleMarkTheDrawingModified();
    void powerFlowOnEnetRefusesWhatTheRunMenuRefuses();
    void dialogChangesReachTheConsoleAtOnce();
    void drawingPrintsNothingAndEachStudyBuildsOnce();
    void aStudySeesTheEditsMadeSinceTheLast();

private:
    // What the console makes of the drawing: what it writes for the command
    // (without the line numbers, which count every command run) and the
    // bus and generator records after it.
    static QString ConsoleView(const ThreeBuses& editor, const char* command);
};

QString EnetScriptTest::ConsoleView(const ThreeBuses& editor, const char* command)
{
    ConsoleText console;
    RunConsoleCommand(command);
    QString view = QString::fromStdString(console.text).remove(QRegularExpression("Line \\d+: "));
    for (const BusItem* bus : {editor.swing, editor.loadBus, editor.pvBus})
        view += QString("\nbus %1: %2 %3")
                    .arg(bus->number())
                    .arg(bus->bus.VM(), 0, 'g', 17)
                    .arg(bus->bus.VA(), 0, 'g', 17);
    for (const GeneratorItem* gen : {editor.slack, editor.pv})
        view += QString("\ngenerator: %1 %2")
                    .arg(gen->generator.PG(), 0, 'g', 17)
                    .arg(gen->generator.QG(), 0, 'g', 17);
    return view;
}

void EnetScriptTest::powerFlowOnEnetSolvesTheDrawingAndRefreshesItsLabels()
{
    ThreeBuses editor;
    QCOMPARE(editor.loadBus->label.text(), QString("1.0/0.0"));
    ConsoleText console;
    RunConsoleCommand("r = SSNetNRPF(\"enet\", [1e-9, 1e-9, 30]);\n");
    QCOMPARE(QString::fromStdString(console.text), QString::fromStdString(ConsolePrompt));

    Data* result = GlobalScope().at("r");
    QCOMPARE(result->type, MatrixType);
    QCOMPARE(static_cast<Matrix*>(result)->value[0][0], 1.0);  // converged

    // The solution reached the items' records and, through the refresh, their labels.
    const PTIBus& load = editor.loadBus->bus;
    QVERIFY(std::abs(load.VM() - HandLoadBusMagnitude) < 1e-6);
    QVERIFY(std::abs(DegToRad(load.VA()) - HandLoadBusAngle) < 1e-6);
    QCOMPARE(editor.loadBus->label.text(), QString("1.0/-1.3"));
    QCOMPARE(editor.pvBus->label.text(), QString("1.0/0.4"));
}

// Unlike the Run menu's, the console's power flow keeps what its iteration
// limit left: a script can step a solution one iteration at a time.
void EnetScriptTest::powerFlowOnEnetWritesItsLastIterate()
{
    ThreeBuses editor;
    ConsoleText console;
    RunConsoleCommand("r = SSNetNRPF(\"enet\", [1e-9, 1e-9, 1]);\n");
    const Matrix* result = static_cast<Matrix*>(GlobalScope().at("r"));
    QCOMPARE(result->value[0][3], 1.0);
    QVERIFY(result->value[0][1] > 1e-9);
    const double firstStep = editor.loadBus->bus.VM();
    QVERIFY(firstStep != 1.0);
    QVERIFY(std::abs(firstStep - HandLoadBusMagnitude) > 1e-9);

    RunConsoleCommand("SSNetNRPF(\"enet\", [1e-9, 1e-9, 1]);\n");
    QVERIFY(editor.loadBus->bus.VM() != firstStep);
}

// A load set from the console is an edit of the drawing: closing the editor
// asks to save it. Reading the load changes nothing.
void EnetScriptTest::changesFromTheConsoleMarkTheDrawingModified()
{
    ThreeBuses editor;
    ConsoleText console;
    const QString command =
        QString("SSNetLoad(\"enet\", %1, \"'1 '\"").arg(editor.loadBus->number());
    editor.view()->modified = false;
    RunConsoleCommand((command + ");\n").toStdString());
    QVERIFY(!editor.view()->modified);
    RunConsoleCommand((command + ", 50, 10);\n").toStdString());
    QCOMPARE(QString::fromStdString(console.text),
             QString::fromStdString(ConsolePrompt + ConsolePrompt));
    QCOMPARE(editor.load->load.PL(), 50.0);
    QCOMPARE(editor.load->label.text(), QString("50.0+j10.0"));
    QVERIFY(editor.view()->modified);
}

// A new line whose impedance was never entered: the console's power flow
// refuses the drawing with the Run menu's own list and solves nothing.
void EnetScriptTest::powerFlowOnEnetRefusesWhatTheRunMenuRefuses()
{
    ThreeBuses editor;
    BranchItem* added = DrawBranch(editor, QPoint(130, 50), QPoint(530, 50));
    QVERIFY(added);
    const double before = editor.loadBus->bus.VM();
    ConsoleText console;
    RunConsoleCommand("SSNetNRPF(\"enet\", [1e-9, 1e-9, 30]);\n");
    const QString said = QString::fromStdString(console.text);
    QVERIFY2(said.contains(": The network has not been solved:\nBranch 1-3 circuit 2 has no "
                           "impedance yet (R = -1, X = -1): enter it in its properties: \n"),
             qPrintable(said));
    QCOMPARE(editor.loadBus->bus.VM(), before);
    QCOMPARE(editor.loadBus->label.text(), QString("1.0/0.0"));

    editor.dialogs.dialogScripts << FillAndPressOK({{"editR", "0.01"}, {"editX", "0.05"}});
    added->properties();
    RunConsoleCommand("SSNetNRPF(\"enet\", [1e-9, 1e-9, 30]);\n");
    QVERIFY(editor.loadBus->bus.VM() != before);
}

// What a properties dialog's OK changed, after a study built the network,
// is what the console studies next, as on a network built afresh after the
// change: the swing bus, the voltage it holds, the type a generator gives its
// bus, the identifiers the console names a load and a generator by, the
// solver's limits.
void EnetScriptTest::dialogChangesReachTheConsoleAtOnce()
{
    const char* const solve = "r = SSNetNRPF(\"enet\", [1e-9, 1e-9, 30]);\n";
    // edit runs one dialog and tells whether its OK took the change.
    struct DialogEdit {
        const char* name;
        std::function<bool(ThreeBuses&)> edit;
        std::string command;
    };
    const DialogEdit edits[] = {
        {"bus type",
         [](ThreeBuses& editor) {
             editor.swing->bus.IDE() = 2;
             editor.window->buildNet();
             editor.dialogs.dialogScripts << [](QDialog& dialog) {
                 dialog.findChild<QComboBox*>("comboIDE")->setCurrentText("slack");
                 return FillAndPressOK({})(dialog);
             };
             editor.swing->properties();
             return editor.view()->modified;
         },
         solve},
        {"bus voltage",
         [](ThreeBuses& editor) {
             editor.dialogs.dialogScripts << FillAndPressOK({{"editVM", "1.06"}});
             editor.swing->properties();
             return editor.view()->modified;
         },
         solve},
        {"load identifier",
         [](ThreeBuses& editor) {
             editor.dialogs.dialogScripts << FillAndPressOK({{"editID", "2"}});
             editor.load->properties();
             return editor.view()->modified;
         },
         "SSNetLoad(\"enet\", 2, \"'2 '\", 80, 20);\n" + std::string(solve)},
        // A change of the unit in service makes its load bus a generator
        // bus.
        {"generator's bus type",
         [](ThreeBuses& editor) {
             editor.pvBus->bus.IDE() = 1;
             editor.window->buildNet();
             editor.dialogs.dialogScripts << FillAndPressOK({{"editMBASE", "90"}});
             editor.pv->properties();
             return editor.view()->modified && editor.pvBus->bus.IDE() == 2 &&
                    editor.pv->generator.MBASE() == 90.0;
         },
         solve},
        {"generator identifier",
         [](ThreeBuses& editor) {
             editor.dialogs.dialogScripts << FillAndPressOK({{"editID", "2"}});
             editor.pv->properties();
             return editor.view()->modified;
         },
         "SSNetGen(\"enet\", 3, \"'2 '\", 60);\n" + std::string(solve)},
        // A power flow without options takes the preferences' limits.
        {"preferences",
         [](ThreeBuses& editor) {
             editor.dialogs.dialogScripts << [](QDialog& prefs) {
                 prefs.findChild<QLineEdit*>("maxNRIterEdit")->setText("1");
                 prefs.findChild<QPushButton*>("buttonOk")->click();
                 return prefs.result();
             };
             editor.trigger("actionConfig");
             return GlobalNetSettings.NRMaxIter == 1;
         },
         "r = SSNetNRPF(\"enet\");\n"},
    };
    for (const DialogEdit& change : edits) {
        QString seen[2];
        for (const bool afresh : {false, true}) {
            GlobalNetSettings = NetSettings();
            ThreeBuses editor;
            BringEditorNetUpToDate();
            editor.view()->modified = false;
            QVERIFY2(change.edit(editor), change.name);
            if (afresh)
                editor.window->buildNet();
            seen[afresh] = ConsoleView(editor, change.command.c_str());
        }
        QVERIFY2(seen[0] == seen[1],
                 qPrintable(QString(change.name) + ":\n" + seen[0] + "\nbuilt afresh:\n" + seen[1]));
    }
}

// The network is built when a study needs it, not while the user draws: a
// drawing without a swing bus, made, changed and saved, prints nothing. The
// first run prints the build's report before its refusal; a second run, or a
// console study, of the unchanged drawing builds nothing and so reports
// nothing of the build; the next edit prints nothing again, and the console
// study after it prints the build's report once.
void EnetScriptTest::drawingPrintsNothingAndEachStudyBuildsOnce()
{
    QTemporaryDir dir;
    ConsoleText console;
    EditorFixture editor;
    editor.addBus(QPoint(124, 50));
    editor.addBus(QPoint(324, 250));
    BusItem* third = editor.addBus(QPoint(524, 50));
    AddTo<GeneratorItem>(editor, "addGeneratorAction", QPoint(110, 50));
    LoadItem* load = AddTo<LoadItem>(editor, "addLoadAction", QPoint(310, 250));
    AddTo<CapacitorItem>(editor, "addCapacitorAction", QPoint(340, 250));
    QVERIFY(DrawBranch(editor, QPoint(140, 50), QPoint(320, 250)));
    QVERIFY(DrawTransformer(editor, QPoint(344, 250), QPoint(540, 50)));
    const QLineF placed = third->line();
    editor.drag(QPoint(530, 50), QPoint(530, 90));
    QVERIFY(third->line() != placed);
    editor.view()->select(load);
    editor.trigger("deleteAction");
    editor.dialogs.fileNames << dir.filePath("noswing.nvx");
    editor.trigger("fileSaveAsAction");
    QCOMPARE(QString::fromStdString(console.take()), QString());

    editor.trigger("actionNewtonRaphsonPF");
    const QString first = QString::fromStdString(console.take());
    editor.trigger("actionNewtonRaphsonPF");
    const QString second = QString::fromStdString(console.take());
    QVERIFY2(second.startsWith("The network has not been solved:\nNo swing bus found\n"),
             qPrintable(second));
    QCOMPARE(first, "No swing bus found\n" + second);
    RunConsoleCommand("SSNetCost(\"enet\");\n");
    QCOMPARE(console.take(), ConsolePrompt);

    AddTo<LoadItem>(editor, "addLoadAction", QPoint(310, 250));
    QCOMPARE(console.take(), std::string());
    RunConsoleCommand("SSNetCost(\"enet\");\n");
    RunConsoleCommand("SSNetCost(\"enet\");\n");
    QCOMPARE(console.take(), "No swing bus found\n" + ConsolePrompt + ConsolePrompt);
}

// Between two console studies the drawing is edited: a swing bus given in
// its dialog, a load deleted, the preferences' iteration limit. Each edit
// prints nothing, and the next study sees the drawing as it then stands.
void EnetScriptTest::aStudySeesTheEditsMadeSinceTheLast()
{
    ThreeBuses editor;
    const auto retype = [&](BusItem* bus, const char* type) {
        editor.dialogs.dialogScripts << [type](QDialog& dialog) {
            dialog.findChild<QComboBox*>("comboIDE")->setCurrentText(type);
            return FillAndPressOK({})(dialog);
        };
        bus->properties();
    };
    const QString loadCall = QString("SSNetLoad(\"enet\", %1, \"'1 '\");\n")
                                 .arg(editor.loadBus->number());
    const char* const solve = "r = SSNetNRPF(\"enet\");\n";
    // Element k of the solver's result: 0 the flag, 3 the iterations.
    const auto result = [](int k) { return static_cast<Matrix*>(GlobalScope().at("r"))->value[0][k]; };
    ConsoleText console;
    retype(editor.swing, "generator");
    QCOMPARE(console.take(), std::string());
    RunConsoleCommand(loadCall.toStdString());
    QCOMPARE(console.take(), "No swing bus found\n" + ConsolePrompt);

    retype(editor.swing, "slack");
    QCOMPARE(console.take(), std::string());
    RunConsoleCommand(solve);
    QCOMPARE(console.take(), ConsolePrompt);
    QCOMPARE(result(0), 1.0);
    QVERIFY(std::abs(editor.loadBus->bus.VM() - HandLoadBusMagnitude) < 1e-3);

    editor.view()->select(editor.load);
    editor.trigger("deleteAction");
    QCOMPARE(console.take(), std::string());
    RunConsoleCommand(loadCall.toStdString());
    QVERIFY2(QString::fromStdString(console.take()).contains("Load not found"), "the load is gone");

    editor.dialogs.dialogScripts << [](QDialog& prefs) {
        prefs.findChild<QLineEdit*>("maxNRIterEdit")->setText("1");
        prefs.findChild<QPushButton*>("buttonOk")->click();
        return prefs.result();
    };
    editor.trigger("actionConfig");
    QCOMPARE(console.take(), std::string());
    RunConsoleCommand(solve);
    QCOMPARE(console.take(), ConsolePrompt);
    QCOMPARE(result(3), 1.0);
}

QTEST_MAIN(EnetScriptTest)
#include "EnetScriptTest.moc"
