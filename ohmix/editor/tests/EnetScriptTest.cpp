#include <QtTest>

#include <cmath>
#include <functional>

#include <QComboBox>

#include "AngleConversions.h"
#include "ConsoleOutput.h"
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

private:
    struct RecordingSink : ConsoleSink {
        std::string text;
        void write(const std::string& t) override { text += t; }
    };
    // What the console makes of the drawing: what it writes for the command
    // (without the line numbers, which count every command run) and the
    // bus and generator records after it.
    static QString ConsoleView(const ThreeBuses& editor, const char* command);
};

QString EnetScriptTest::ConsoleView(const ThreeBuses& editor, const char* command)
{
    RecordingSink console;
    InstallConsoleSink(&console);
    RunConsoleCommand(command);
    InstallConsoleSink(nullptr);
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
    RecordingSink console;
    InstallConsoleSink(&console);
    RunConsoleCommand("r = SSNetNRPF(\"enet\", [1e-9, 1e-9, 30]);\n");
    InstallConsoleSink(nullptr);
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
    RecordingSink console;
    InstallConsoleSink(&console);
    RunConsoleCommand("r = SSNetNRPF(\"enet\", [1e-9, 1e-9, 1]);\n");
    InstallConsoleSink(nullptr);
    const Matrix* result = static_cast<Matrix*>(GlobalScope().at("r"));
    QCOMPARE(result->value[0][3], 1.0);
    QVERIFY(result->value[0][1] > 1e-9);
    const double firstStep = editor.loadBus->bus.VM();
    QVERIFY(firstStep != 1.0);
    QVERIFY(std::abs(firstStep - HandLoadBusMagnitude) > 1e-9);

    InstallConsoleSink(&console);
    RunConsoleCommand("SSNetNRPF(\"enet\", [1e-9, 1e-9, 1]);\n");
    InstallConsoleSink(nullptr);
    QVERIFY(editor.loadBus->bus.VM() != firstStep);
}

// A load set from the console is an edit of the drawing: closing the editor
// asks to save it. Reading the load changes nothing.
void EnetScriptTest::changesFromTheConsoleMarkTheDrawingModified()
{
    ThreeBuses editor;
    RecordingSink console;
    InstallConsoleSink(&console);
    const QString command =
        QString("SSNetLoad(\"enet\", %1, \"'1 '\"").arg(editor.loadBus->number());
    editor.view()->modified = false;
    RunConsoleCommand((command + ");\n").toStdString());
    QVERIFY(!editor.view()->modified);
    RunConsoleCommand((command + ", 50, 10);\n").toStdString());
    InstallConsoleSink(nullptr);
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
    editor.window->buildNet();
    const double before = editor.loadBus->bus.VM();
    RecordingSink console;
    InstallConsoleSink(&console);
    RunConsoleCommand("SSNetNRPF(\"enet\", [1e-9, 1e-9, 30]);\n");
    InstallConsoleSink(nullptr);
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

// What a properties dialog's OK changed is what the console studies next,
// as after File > Save, which builds the network again: the swing bus, the
// voltage it holds, the type a generator gives its bus, the identifiers the
// console names a load and a generator by, the solver's limits.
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
        // The unit's OK makes its bus a generator bus and leaves the unit,
        // its output included, as it was.
        {"generator's bus type",
         [](ThreeBuses& editor) {
             editor.pvBus->bus.IDE() = 1;
             editor.pv->generator.QG() = 12.5;
             editor.window->buildNet();
             const PTIGenerator before = editor.pv->generator;
             editor.dialogs.dialogScripts << FillAndPressOK({});
             editor.pv->properties();
             return editor.view()->modified && editor.pvBus->bus.IDE() == 2 &&
                    editor.pv->generator == before;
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
        for (const bool saved : {false, true}) {
            GlobalNetSettings = NetSettings();
            ThreeBuses editor;
            editor.view()->modified = false;
            QVERIFY2(change.edit(editor), change.name);
            if (saved)
                editor.window->buildNet();
            seen[saved] = ConsoleView(editor, change.command.c_str());
        }
        QVERIFY2(seen[0] == seen[1],
                 qPrintable(QString(change.name) + ":\n" + seen[0] + "\nafter a save:\n" + seen[1]));
    }
}

QTEST_MAIN(EnetScriptTest)
#include "EnetScriptTest.moc"
