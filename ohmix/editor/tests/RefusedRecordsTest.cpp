#include <QtTest>

#include "ConsoleText.h"
#include "Interpreter.h"
#include "ThreeBusDrawing.h"

namespace {

QString ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString("<none>");
}

} // namespace

// A document written by another program may give a bus a type that is not 1
// to 4. It opens as it stands; Run, the console's power flow on "enet" and
// both exports refuse it with the readers' own text, as they refuse an
// impedance nobody entered, and change or write nothing.
class UnknownBusTypeTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InitInterpreter(); }
    void neitherSolvedNorExported_data();
    void neitherSolvedNorExported();
};

void UnknownBusTypeTest::neitherSolvedNorExported_data()
{
    QTest::addColumn<int>("type");
    for (const int type : {0, 5, 9, -1})
        QTest::addRow("type %d", type) << type;
}

void UnknownBusTypeTest::neitherSolvedNorExported()
{
    QFETCH(int, type);
    QTemporaryDir dir;
    const QString document = dir.filePath("other.nvx");
    {
        ThreeBuses written;
        written.loadBus->bus.IDE() = type;
        written.dialogs.fileNames << document;
        written.trigger("fileSaveAsAction");
    }
    EditorFixture editor;
    editor.dialogs.fileNames << document;
    editor.trigger("fileOpenAction");
    QCOMPARE(editor.status(), QString("\"other.nvx\" successfully loaded!"));
    QCOMPARE(BusItems.size(), 3);
    QCOMPARE(BusItems.value(2)->bus.IDE(), type);
    const double magnitude = BusItems.value(2)->bus.VM();
    const QString refused = QString("Unknown bus type %1 of bus 2 (types are 1 to 4)").arg(type);

    ConsoleText console;
    editor.trigger("actionNewtonRaphsonPF");
    QCOMPARE(editor.dialogs.warnings,
             QStringList("KAVRIN: The network has not been solved:\n" + refused));
    QCOMPARE(editor.status(), "Invalid network: " + refused);
    QCOMPARE(QString::fromStdString(console.take()), "The network has not been solved:\n" + refused + "\n");

    RunConsoleCommand("r = SSNetNRPF(\"enet\", [1e-9, 1e-9, 30]);\n");
    const QString said = QString::fromStdString(console.take());
    QVERIFY2(said.contains(": The network has not been solved:\n" + refused + ": "), qPrintable(said));
    QCOMPARE(BusItems.value(2)->bus.VM(), magnitude);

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
        QCOMPARE(editor.dialogs.warnings, QStringList(QString("KAVRIN: %1\n").arg(each.heading) + refused));
        QCOMPARE(editor.dialogs.fileCaptions.size(), asked);
        QCOMPARE(ReadAll(dir.filePath(each.file)), QString("<none>"));
    }
    QVERIFY(!editor.view()->modified);
}

QTEST_MAIN(UnknownBusTypeTest)
#include "UnknownBusTypeTest.moc"
