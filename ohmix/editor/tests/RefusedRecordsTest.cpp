#include <QtTest>

#include <set>

#include "ConsoleText.h"
#include "Interpreter.h"
#include "InterpreterTables.h"
#include "ThreeBusDrawing.h"

namespace {

// Every built-in that studies a network by name, with arguments that make
// each a study of "enet" (f: a file an output built-in would write).
struct EnetCall {
    const char* builtin;
    const char* arguments;
};
const EnetCall EnetCalls[] = {
    {"SSNetNRPF", "\"enet\", [1e-9, 1e-9, 30]"},
    {"SSNetPrint", "\"enet\", f"},
    {"SSNetPrintFlows", "\"enet\", f"},
    {"SSNetCost", "\"enet\""},
    {"SSNetED", "\"enet\""},
    {"SSNetDCOPFFlexG", "\"enet\""},
    {"SSNetDCOPFFlexD", "\"enet\""},
    {"SSNetDCOPFFlexGD", "\"enet\""},
    {"SSNetLoad", "\"enet\", 2, \"'1 '\", 50"},
    {"SSNetGen", "\"enet\", 3, \"'1 '\", 50"},
    {"SSNetVolt", "\"enet\", 2, 0.9, 0.1"},
    {"SSNetGenST", "\"enet\", 3, \"'1 '\", 0"},
    {"SSNetJac", "\"enet\""},
    {"SSNetG", "\"enet\""},
    {"SSNetB", "\"enet\""},
    {"SSNetMakeSens", "\"enet\""},
    {"SSNetDPgDT", "\"enet\""},
    {"SSNetDPgDVl", "\"enet\""},
    {"SSNetDPlDT", "\"enet\""},
    {"SSNetDPlDVl", "\"enet\""},
    {"SSNetDQlDT", "\"enet\""},
    {"SSNetDQlDVl", "\"enet\""},
    {"SSNetDF", "\"enet\""},
    {"SSNetDCFL", "\"enet\""},
    {"SSNetLMPG", "\"enet\", [1, 2, 10]"},
    {"SSNetLMPD", "\"enet\", [1, 2, 10]"},
    {"SSNetLMPGD", "\"enet\", [1, 2, 10]"},
};

QString ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString("<none>");
}

// The three buses' records, every field.
QList<QByteArray> BusRecords()
{
    QList<QByteArray> records;
    for (const BusItem* item : BusItems) {
        std::ostringstream line;
        line << item->bus << " " << item->bus.PL() << " " << item->bus.QL();
        records << QByteArray::fromStdString(line.str());
    }
    return records;
}

} // namespace

// A document written by another program may hold a record that the readers
// refuse: a bus of type 9, a bus numbered -5. It opens as it stands; the
// network built on it is refused with the readers' own text, so no built-in
// naming "enet", no Run and neither export takes it, and nothing is changed
// or written.
class RefusedRecordsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InitInterpreter(); }
    void everyBuiltInNamingEnetIsInTheTable();
    void refusedOnEveryPath_data();
    void refusedOnEveryPath();
};

void RefusedRecordsTest::everyBuiltInNamingEnetIsInTheTable()
{
    std::set<std::string> studies;
    for (const auto& entry : BuiltinTable)
        if (entry.first.rfind("SSNet", 0) == 0 && entry.first != "SSNet" && entry.first != "SSNetACOPF")
            studies.insert(entry.first);
    std::set<std::string> tabled;
    for (const EnetCall& call : EnetCalls)
        tabled.insert(call.builtin);
    QVERIFY(studies == tabled);
}

void RefusedRecordsTest::refusedOnEveryPath_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("bus type 9") << 9 << 2 << "Unknown bus type 9 of bus 2 (types are 1 to 4)";
    // The bus reader's text ends with the line, which it quotes in part.
    QTest::newRow("bus -5") << 1 << -5 << "Error parsing bus data: invalid bus number in \"        -5,1,";
}

void RefusedRecordsTest::refusedOnEveryPath()
{
    QFETCH(int, type);
    QFETCH(int, number);
    QFETCH(QString, refusal);
    QTemporaryDir dir;
    const QString document = dir.filePath("other.nvx");
    {
        ThreeBuses written;
        written.loadBus->bus.IDE() = type;
        written.loadBus->bus.I() = number;
        written.loadBus->renumber(2);
        written.dialogs.fileNames << document;
        written.trigger("fileSaveAsAction");
    }
    EditorFixture editor;
    editor.dialogs.fileNames << document;
    editor.trigger("fileOpenAction");
    QCOMPARE(editor.status(), QString("\"other.nvx\" successfully loaded!"));
    QCOMPARE(BusItems.value(number)->bus.IDE(), type);
    const QList<QByteArray> records = BusRecords();

    ConsoleText console;
    editor.trigger("actionNewtonRaphsonPF");
    QCOMPARE(editor.dialogs.warnings.size(), 1);
    QVERIFY2(editor.dialogs.warnings.first().startsWith("KAVRIN: The network has not been solved:\n"
                                                        + refusal),
             qPrintable(editor.dialogs.warnings.first()));
    QVERIFY2(editor.status().startsWith("Invalid network: " + refusal), qPrintable(editor.status()));
    QVERIFY(QString::fromStdString(console.take()).contains("The network has not been solved:\n" + refusal));

    const QString printed = dir.filePath("printed.txt");
    RunConsoleCommand(QString("f = \"%1\";\n").arg(printed).toStdString());
    console.take();
    for (const EnetCall& call : EnetCalls) {
        RunConsoleCommand(QString("r = %1(%2);\n").arg(call.builtin, call.arguments).toStdString());
        const QString said = QString::fromStdString(console.take());
        // The parser's "Line N: <error>: ..." and the prompt: no result.
        QVERIFY2(said.startsWith("Line ") && said.contains(": " + refusal),
                 qPrintable(QString(call.builtin) + ": " + said));
        QCOMPARE(ReadAll(printed), QString("<none>"));
        QCOMPARE(BusRecords(), records);
    }

    const struct {
        const char* action;
        const char* file;
        const char* heading;
    } exports[] = {
        {"fileSaveCaseAction", "case.raw", "The case data has not been saved:"},
        {"fileExportMat", "case.m", "The MatPower file has not been exported:"},
    };
    const qsizetype asked = editor.dialogs.fileCaptions.size();
    for (const auto& each : exports) {
        editor.dialogs.warnings.clear();
        editor.dialogs.fileNames = QStringList(dir.filePath("case"));
        editor.trigger(each.action);
        QCOMPARE(editor.dialogs.warnings.size(), 1);
        QVERIFY2(editor.dialogs.warnings.first().startsWith(QString("KAVRIN: %1\n").arg(each.heading)
                                                            + refusal),
                 qPrintable(editor.dialogs.warnings.first()));
        QCOMPARE(editor.dialogs.fileCaptions.size(), asked);
        QCOMPARE(ReadAll(dir.filePath(each.file)), QString("<none>"));
    }
    QCOMPARE(BusRecords(), records);
    QVERIFY(!editor.view()->modified);
}

QTEST_MAIN(RefusedRecordsTest)
#include "RefusedRecordsTest.moc"
