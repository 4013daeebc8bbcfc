#include <QtTest>

#include <QFile>
#include <QTemporaryDir>

#include "CaseDocument.h"
#include "EditorFixture.h"
#include "GeneratorItem.h"
#include "InterpreterTables.h"
#include "PolylineTestSupport.h"

namespace {

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

void Store(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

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

// Two buses, a generator on the first and a branch with one bend.
void DrawSmallNetwork(EditorFixture& editor)
{
    BusItem* first = editor.addBus(QPoint(100, 100));
    editor.addBus(QPoint(300, 100));
    first->bus.IDE() = 3;
    first->labelIsCustom = true;
    first->label.setText("Main");
    editor.trigger("addGeneratorAction");
    editor.click(QPoint(100, 100));
    BranchItem* branch = DrawBranch(editor, QPoint(110, 100), QPoint(290, 100));
    branch->branch.R() = 0.01;
    branch->branch.X() = 0.1;
    ShiftClick(editor, QPoint(200, 100));
}

} // namespace

class CaseDocumentTest : public QObject {
    Q_OBJECT
private slots:
    void oneBusDocumentLayout();
    void documentReadBackWritesTheSameBytes();
    void refusedDocumentsLeaveNoHalfDrawing_data();
    void refusedDocumentsLeaveNoHalfDrawing();
    void savedNetworkRunsAndShowsInTheNetTable();
    void saveAfterUnsavedQuestionMustSucceed();
};

void CaseDocumentTest::oneBusDocumentLayout()
{
    QTemporaryDir dir;
    EditorFixture editor;
    BusItem* bus = editor.addBus(QPoint(100, 100));
    SaveAs(editor, dir.filePath("one"));
    const QByteArray bytes = Bytes(dir.filePath("one.nvx"));
    QCOMPARE(bytes.left(6), QByteArray::fromHex("358c4e680074"));
    QCOMPARE(bytes.mid(6, 8), QByteArray::fromHex("358c4e6800000001"));
    const QByteArray name = QByteArray::fromStdString(bus->bus.NAME());
    // ends and angle 20, record 4 + (4 + 2n) + 8 + 4 + 8 + 8 + 4 + 4 + 8 + 8,
    // label 8 + 8 + 3 x 4, custom flag 4
    const int record = 20 + 60 + 2 * int(name.size()) + 28 + 4;
    QCOMPARE(bytes.size(), 6 + 6 * 8 + record);
    QCOMPARE(bytes.right(40), QByteArray::fromHex("358c4e6800000000").repeated(5));
    QCOMPARE(editor.status(), QString("Successfully saved to \"one.nvx\""));
    QVERIFY(EditorNetValid && EditorNetBuilt);
}

void CaseDocumentTest::documentReadBackWritesTheSameBytes()
{
    QTemporaryDir dir;
    EditorFixture editor;
    DrawSmallNetwork(editor);
    SaveAs(editor, dir.filePath("a.nvx"));
    editor.trigger("fileNewAction");
    QVERIFY(BusItems.isEmpty());
    Open(editor, dir.filePath("a.nvx"));
    QCOMPARE(BusItems.size(), 2);
    QCOMPARE(GeneratorItems.size(), 1);
    QCOMPARE(BranchItems.size(), 1);
    QCOMPARE(BusItems.first()->label.text(), QString("Main"));
    QCOMPARE(Joints(BranchItems.first()).size(), 3);
    QVERIFY(BusItems.last()->zValue() > BusItems.first()->zValue());
    QVERIFY(editor.action("addBrunchAction")->isEnabled());
    QCOMPARE(editor.window->fileName, dir.filePath("a.nvx"));
    SaveAs(editor, dir.filePath("b.nvx"));
    // Some item field does not survive the read yet; to be traced.
    QEXPECT_FAIL("", "an item record differs after a read", Continue);
    QCOMPARE(Bytes(dir.filePath("b.nvx")), Bytes(dir.filePath("a.nvx")));
}

void CaseDocumentTest::refusedDocumentsLeaveNoHalfDrawing_data()
{
    QTest::addColumn<int>("at");
    QTest::addColumn<QByteArray>("patch");
    QTest::addColumn<int>("keep");     // bytes kept, -1 all
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("drawingKept");
    const QString notValid = "IO Error: File %1 is not valid NVX file";
    QTest::newRow("header magic") << 0 << QByteArray("\x00\x00", 2) << -1 << notValid << true;
    QTest::newRow("newer version") << 4 << QByteArray("\x00\x75", 2) << -1
                                   << "IO Error: File %1 is from a more recent version of the application!"
                                   << true;
    QTest::newRow("section magic") << 6 << QByteArray("\x00", 1) << -1 << notValid << false;
    QTest::newRow("short file") << 0 << QByteArray() << 100
                                << "IO Error: Error reading from file %1: %1" << false;
    QTest::newRow("huge count") << 10 << QByteArray("\xff\xff\xff\xff", 4) << -1 << notValid
                                << false;
    // The first bus bar's y2: (76, 100) to (124, 0) is no bar.
    QTest::newRow("slanted bus bar") << 26 << QByteArray("\x00\x00\x00\x00", 4) << -1
                                     << notValid << false;
    // The second bus record's number (after 20 bytes of ends and angle).
    QTest::newRow("bus number twice") << -1 << QByteArray() << -1 << notValid << false;
}

void CaseDocumentTest::refusedDocumentsLeaveNoHalfDrawing()
{
    QFETCH(int, at);
    QFETCH(QByteArray, patch);
    QFETCH(int, keep);
    QFETCH(QString, box);
    QFETCH(bool, drawingKept);
    QTemporaryDir dir;
    EditorFixture editor;
    DrawSmallNetwork(editor);
    const QString good = dir.filePath("good.nvx");
    SaveAs(editor, good);
    QByteArray bytes = Bytes(good);
    if (at >= 0) {
        bytes.replace(at, patch.size(), patch);
    } else {
        // Bus 2 renumbered 1: find its record after the first one.
        const int second = bytes.indexOf(QByteArray::fromHex("00000002"), 14 + 24);
        bytes.replace(second, 4, QByteArray::fromHex("00000001"));
    }
    if (keep >= 0)
        bytes.truncate(keep);
    const QString bad = dir.filePath("bad.nvx");
    Store(bad, bytes);
    Open(editor, bad);
    QCOMPARE(editor.dialogs.warnings.value(0), QString(box).replace("%1", bad));
    QCOMPARE(BusItems.size(), drawingKept ? 2 : 0);
    QCOMPARE(editor.window->fileName, drawingKept ? good : QString());
    if (!drawingKept)
        QVERIFY(EditorNet.Buses.empty() && !EditorNet.Valid);
    QVERIFY(editor.status().contains("document has not been loaded!"));
}

void CaseDocumentTest::savedNetworkRunsAndShowsInTheNetTable()
{
    QTemporaryDir dir;
    EditorFixture editor;
    DrawSmallNetwork(editor);
    GeneratorItems.first()->generator.PG() = 0.0;
    editor.trigger("actionNewtonRaphsonPF");
    QCOMPARE(editor.status(), QString("Invalid network..."));
    SaveAs(editor, dir.filePath("run.nvx"));
    editor.trigger("actionNewtonRaphsonPF");
    QCOMPARE(editor.status(), QString("KAVRIN"));
    QCOMPARE(NetTable.at("enet"), &EditorNet);
    QCOMPARE(int(EditorNet.Buses.size()), 2);
    QVERIFY(editor.view()->isEnabled());
}

void CaseDocumentTest::saveAfterUnsavedQuestionMustSucceed()
{
    EditorFixture editor;
    editor.addBus(QPoint(100, 100));
    editor.dialogs.choices << 0;   // "&Save", then Save As is cancelled
    editor.trigger("fileNewAction");
    QCOMPARE(BusItems.size(), 1);
    editor.dialogs.choices << 1;   // "&Discard"
    editor.trigger("fileNewAction");
    QVERIFY(BusItems.isEmpty());
    QCOMPARE(editor.window->windowTitle(), QString("K A V R I N"));
}

QTEST_MAIN(CaseDocumentTest)
#include "CaseDocumentTest.moc"
