/*
 * Writes drawings to .nvx documents with Save As and reads them back with File > Open and Open
 * Recent. It checks the byte layout against the DocumentLayout from EveryKindDocument, and checks
 * that a write, read and write cycle reproduces the same bytes. Helpers in the anonymous namespace
 * draw small networks with the fixture, store and read raw file bytes, find section offsets, count
 * editor items on the canvas and feed named pipes from a thread. Refusal tests first open a good
 * document, then a broken one, and check the warning box and status text. They also check that the
 * good document's items, built network, file name and caption remain. Dialog answers are queued
 * before the action that asks for them.
 */
#include <QtTest>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QMenuBar>
#include <QTemporaryDir>

#include "CapacitorItem.h"
#include "CaseDocument.h"
#include "EditorFixture.h"
#include "EveryKindDocument.h"
#include "FailingDiskReads.h"
#include "FailingStream.h"
#include "GeneratorItem.h"
#include "InterpreterTables.h"
#include "LoadItem.h"
#include "NetSettings.h"
#include "PolylineTestSupport.h"

namespace {

// Returns the whole content of path; if the open fails, readAll gives an empty array, which the
// comparisons then catch.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Replaces the content of path with bytes; the result of the open is not checked.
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
    // IDE 3 and the custom label Main make the first bus differ from a newly added one in the
    // document.
    first->bus.IDE() = 3;
    first->labelIsCustom = true;
    first->label.setText("Main");
    editor.trigger("addGeneratorAction");
    editor.click(QPoint(100, 100));
    BranchItem* branch = DrawBranch(editor, QPoint(110, 100), QPoint(290, 100));
    branch->branch.R() = 0.01;
    branch->branch.X() = 0.1;
    // The Shift+click at x 200 bends the branch, giving the three joints checked after reading.
    ShiftClick(editor, QPoint(200, 100));
}

// Puts `path` at the top of the recent documents and picks it there.
void OpenRecent(EditorFixture& editor, const QString& path)
{
    editor.window->recentFiles.prepend(path);
    editor.window->updateRecentFilesMenu();
    // The recent documents menu is the last entry of the first menu in the menu bar, and its first
    // entry's text starts with &1.
    QMenu* recent = editor.window->menuBar()->actions()[0]->menu()->actions().last()->menu();
    for (QAction* entry : recent->actions())
        if (entry->text().startsWith("&1 ")) {
            entry->trigger();
            return;
        }
    // Reached only when updateRecentFilesMenu made no first entry.
    QFAIL("no first recent document");
}

// Every kind of item through the mouse and the menus: three buses, bus 1
// with a custom label and a generator, bus 2 with a load, bus 3 with a
// capacitor, a bent branch from 1 to 2 and a bent transformer from 2 to 3.
void DrawEveryKind(EditorFixture& editor)
{
    // These label types make the bus and load labels show, so their text and zones are written
    // too.
    GlobalNetSettings.BusLabelType = "Voltage";
    GlobalNetSettings.LoadLabelType = "Load";
    BusItem* first = editor.addBus(QPoint(100, 100));
    editor.addBus(QPoint(300, 100));
    editor.addBus(QPoint(500, 100));
    first->bus.IDE() = 3;
    // The custom label comes from the bus's context menu, answered with Plant.
    editor.dialogs.menuChoices << "customLabel";
    editor.dialogs.texts << "Plant";
    editor.click(QPoint(100, 100), Qt::RightButton);
    editor.trigger("addGeneratorAction");
    editor.click(QPoint(100, 100));
    editor.trigger("addLoadAction");
    editor.click(QPoint(300, 100));
    editor.trigger("addCapacitorAction");
    // x 510 lies on the third bar (476 to 524).
    editor.click(QPoint(510, 100));
    DrawBranch(editor, QPoint(110, 100), QPoint(290, 100));
    ShiftClick(editor, QPoint(200, 100));
    DrawTransformer(editor, QPoint(310, 100), QPoint(490, 100));
    ShiftClick(editor, QPoint(450, 100));
}

// Where each of the six sections begins in a document laid out as `d`.
QList<int> SectionOffsets(const DocumentLayout& d)
{
    QList<int> offsets;
    // The 6-byte header is skipped; each section then takes 8 bytes for its magic and count before
    // its records, so sections with records of 100 and 120 bytes start 228 bytes apart.
    int at = 6;
    for (const QList<QByteArray>& section : d.records) {
        offsets << at;
        at += 8;
        for (const QByteArray& record : section)
            at += int(record.size());
    }
    return offsets;
}

int EditorItemsOnTheCanvas(const EditorFixture& editor)
{
    int count = 0;
    for (const QGraphicsItem* item : editor.window->canvas->items())
        count += item->type() >= BusKind && item->type() <= LabelKind ? 1 : 0;
    return count;
}

bool EditorNetIsEmpty()
{
    // Empty means every record list and map is empty and the network is not valid.
    return EditorNet.Buses.empty() && EditorNet.GenMap.empty() && EditorNet.LoadMap.empty() &&
           EditorNet.BranchMap.empty() && EditorNet.ShuntMap.empty() && !EditorNet.Valid;
}

// A named pipe fed with `bytes` by a thread of its own once a reader opens it.
class FedPipe {
public:
    FedPipe(const QString& path, QByteArray bytes)
        : name(QFile::encodeName(path)), writer([this, bytes] {
              QFile pipe(QFile::decodeName(name));
              if (pipe.open(QIODevice::WriteOnly))
                  pipe.write(bytes);
          })
    {
    }
    ~FedPipe()
    {
        // A reader of our own lets a writer go that nobody read from.
        const int unblock = ::open(name.constData(), O_RDONLY | O_NONBLOCK);
        // join returns only once the writer's open has completed, which the non-blocking reader
        // above allows even when the test never read.
        writer.join();
        if (unblock >= 0)
            ::close(unblock);
    }

private:
    QByteArray name;
    std::thread writer;
};

// File stores the bytes at the path, Pipe makes a FIFO fed by FedPipe, and Missing creates
// nothing.
enum class Source { File, Pipe, Missing };

} // namespace

// Registered so that QFETCH can carry a Source in data rows.
Q_DECLARE_METATYPE(Source)

class CaseDocumentTest : public QObject {
    Q_OBJECT
private slots:
    // Resets the label types that DrawEveryKind and other tests change.
    void cleanup() { GlobalNetSettings = NetSettings(); }
    void oneBusDocumentLayout();
    void everyKindDocumentIsReadAndWrittenAsLaidOut();
    void drawnDocumentOfEveryKindReadsBackTheSame();
    void storedLabelsStayUnlessTheirZoneClaimsThem_data();
    void storedLabelsStayUnlessTheirZoneClaimsThem();
    void unreadableDocumentsKeepTheOpenOne_data();
    void unreadableDocumentsKeepTheOpenOne();
    void documentsWhoseReadFailsKeepTheOpenOne_data();
    void documentsWhoseReadFailsKeepTheOpenOne();
    void saveAsAnswers_data();
    void saveAsAnswers();
    void documentReadBackWritesTheSameBytes();
    void refusedDocumentsLeaveTheWindowAsItWas_data();
    void refusedDocumentsLeaveTheWindowAsItWas();
    void savedNetworkRunsAndShowsInTheNetTable();
    void saveAfterUnsavedQuestionMustSucceed();
    void openingShowsItWaitsUntilItsBox();
};

void CaseDocumentTest::oneBusDocumentLayout()
{
    QTemporaryDir dir;
    EditorFixture editor;
    BusItem* bus = editor.addBus(QPoint(100, 100));
    // Save As appends the .nvx extension to the name entered.
    SaveAs(editor, dir.filePath("one"));
    const QByteArray bytes = Bytes(dir.filePath("one.nvx"));
    // The 6-byte header: four bytes of magic, then the version.
    QCOMPARE(bytes.left(6), QByteArray::fromHex("358c4e680074"));
    // The bus section follows, with the same magic and a count of 1.
    QCOMPARE(bytes.mid(6, 8), QByteArray::fromHex("358c4e6800000001"));
    const QByteArray name = QByteArray::fromStdString(bus->bus.NAME());
    // ends and angle 20, record 4 + (4 + 2n) + 8 + 4 + 8 + 8 + 4 + 4 + 8 + 8,
    // label 8 + 8 + 3 x 4, custom flag 4
    const int record = 20 + 60 + 2 * int(name.size()) + 28 + 4;
    QCOMPARE(bytes.size(), 6 + 6 * 8 + record);
    // The five other sections end the file, each with the magic and a count of 0.
    QCOMPARE(bytes.right(40), QByteArray::fromHex("358c4e6800000000").repeated(5));
    QCOMPARE(editor.status(), QString("Successfully saved to \"one.nvx\""));
    // A successful save leaves the network valid.
    QVERIFY(EditorNetValid);
}

void CaseDocumentTest::documentReadBackWritesTheSameBytes()
{
    QTemporaryDir dir;
    EditorFixture editor;
    DrawSmallNetwork(editor);
    SaveAs(editor, dir.filePath("a.nvx"));
    // fileNew clears the drawing, so everything checked afterwards comes from the file.
    editor.trigger("fileNewAction");
    QVERIFY(BusItems.isEmpty());
    Open(editor, dir.filePath("a.nvx"));
    QCOMPARE(BusItems.size(), 2);
    QCOMPARE(GeneratorItems.size(), 1);
    QCOMPARE(BranchItems.size(), 1);
    QCOMPARE(BusItems.first()->label.text(), QString("Main"));
    QCOMPARE(Joints(BranchItems.first()).size(), 3);
    // The later bus is read back above the earlier one.
    QVERIFY(BusItems.last()->zValue() > BusItems.first()->zValue());
    QVERIFY(editor.action("addBrunchAction")->isEnabled());
    QCOMPARE(editor.window->fileName, dir.filePath("a.nvx"));
    SaveAs(editor, dir.filePath("b.nvx"));
    // Writing the read document again gives the same bytes.
    QCOMPARE(Bytes(dir.filePath("b.nvx")), Bytes(dir.filePath("a.nvx")));
}

void CaseDocumentTest::refusedDocumentsLeaveTheWindowAsItWas_data()
{
    QTest::addColumn<int>("at");       // -1: bus number twice, -2: a folder
    QTest::addColumn<QByteArray>("patch");
    QTest::addColumn<int>("keep");     // bytes kept, -1 all
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("recent");  // Open Recent, not File > Open
    const QString notValid = "IO Error: File %1 is not valid NVX file";
    QTest::newRow("header magic") << 0 << QByteArray("\x00\x00", 2) << -1 << notValid << false;
    // Version bytes 0x0075, one above the 0x0074 that is written.
    QTest::newRow("newer version")
        << 4 << QByteArray("\x00\x75", 2) << -1
        << "IO Error: File %1 is from a more recent version of the application!" << false;
    QTest::newRow("section magic") << 6 << QByteArray("\x00", 1) << -1 << notValid << false;
    // An empty patch at 0 changes nothing; only the cut to 100 bytes matters.
    QTest::newRow("short file") << 0 << QByteArray() << 100
                                << "IO Error: Error reading from file %1: unexpected end of file"
                                << false;
    // Offset 10 is the bus section's count, after the 6-byte header and the section's 4-byte
    // magic.
    QTest::newRow("huge count") << 10 << QByteArray("\xff\xff\xff\xff", 4) << -1 << notValid
                                << false;
    // The first bus bar's y2: (76, 100) to (124, 0) is no bar.
    QTest::newRow("slanted bus bar") << 26 << QByteArray("\x00\x00\x00\x00", 4) << -1
                                     << notValid << false;
    // The second bus record's number (after 20 bytes of ends and angle).
    QTest::newRow("bus number twice") << -1 << QByteArray() << -1 << notValid << false;
    const QString folder = "IO Error: Cannot open file %1 for reading!: file to open is a directory";
    // A folder named bad.nvx takes the place of the file.
    QTest::newRow("folder") << -2 << QByteArray() << -1 << folder << false;
    QTest::newRow("folder, Open Recent") << -2 << QByteArray() << -1 << folder << true;
}

// File > Open or Open Recent of a document it refuses keeps the open
// drawing, its name and its unsaved changes.
void CaseDocumentTest::refusedDocumentsLeaveTheWindowAsItWas()
{
    QFETCH(int, at);
    QFETCH(QByteArray, patch);
    QFETCH(int, keep);
    QFETCH(QString, box);
    QFETCH(bool, recent);
    QTemporaryDir dir;
    EditorFixture editor;
    DrawSmallNetwork(editor);
    const QString good = dir.filePath("good.nvx");
    SaveAs(editor, good);
    QByteArray bytes = Bytes(good);
    if (at >= 0) {
        bytes.replace(at, patch.size(), patch);
    } else if (at == -1) {
        // Bus 2 renumbered 1: find its record after the first one.
        const int second = bytes.indexOf(QByteArray::fromHex("00000002"), 14 + 24);
        bytes.replace(second, 4, QByteArray::fromHex("00000001"));
    }
    // keep cuts the file after any patch.
    if (keep >= 0)
        bytes.truncate(keep);
    const QString bad = dir.filePath("bad.nvx");
    if (at == -2)
        QVERIFY(QDir(dir.path()).mkdir("bad.nvx"));
    else
        Store(bad, bytes);
    // An unsaved change, so the open first asks about it and the refusal must keep it.
    editor.addBus(QPoint(300, 300));
    // The network is built, so a refusal can be seen to leave it built.
    BringEditorNetUpToDate();
    QVERIFY(editor.view()->modified);
    editor.dialogs.choices << 1;  // unsaved changes: "&Discard"
    if (recent) {
        editor.window->recentFiles = QStringList(bad);
        editor.window->openRecentFile(0);
    } else {
        Open(editor, bad);
    }
    QCOMPARE(editor.dialogs.warnings, QStringList(QString(box).replace("%1", bad)));
    QVERIFY(editor.status().contains("document has not been loaded!"));
    // The two drawn buses and the one added after saving are all still there, with the network
    // built for three.
    QCOMPARE(BusItems.size(), 3);
    QCOMPARE(BranchItems.size(), 1);
    QVERIFY(EditorNetBuilt);
    QCOMPARE(int(EditorNet.Buses.size()), 3);
    QCOMPARE(editor.window->fileName, good);
    // The name and caption stay those of good.nvx, and the unsaved change stays marked.
    QCOMPARE(editor.window->windowTitle(), QString("K A V R I N - good.nvx"));
    QVERIFY(editor.view()->modified);
}

void CaseDocumentTest::savedNetworkRunsAndShowsInTheNetTable()
{
    QTemporaryDir dir;
    EditorFixture editor;
    DrawSmallNetwork(editor);
    GeneratorItems.first()->generator.PG() = 0.0;
    // Before any save the network is not valid, and the study reports it as invalid.
    editor.trigger("actionNewtonRaphsonPF");
    QCOMPARE(editor.status(), QString("Invalid network..."));
    // Save As makes the network valid, as oneBusDocumentLayout checks, and the same study then
    // runs.
    SaveAs(editor, dir.filePath("run.nvx"));
    editor.trigger("actionNewtonRaphsonPF");
    QCOMPARE(editor.status(), QString("Solved in 0 iterations: P 0, Q 0 pu"));
    // The study finds the editor's network in NetTable under enet.
    QCOMPARE(NetTable.at("enet"), &EditorNet);
    QCOMPARE(int(EditorNet.Buses.size()), 2);
    QVERIFY(editor.view()->isEnabled());
}

void CaseDocumentTest::saveAfterUnsavedQuestionMustSucceed()
{
    EditorFixture editor;
    editor.addBus(QPoint(100, 100));
    editor.dialogs.choices << 0;   // "&Save", then Save As is cancelled
    // Save As gets no name, so the new document is abandoned and the bus stays.
    editor.trigger("fileNewAction");
    QCOMPARE(BusItems.size(), 1);
    editor.dialogs.choices << 1;   // "&Discard"
    editor.trigger("fileNewAction");
    QVERIFY(BusItems.isEmpty());
    // Discarding leaves the caption without a document name.
    QCOMPARE(editor.window->windowTitle(), QString("K A V R I N"));
}

void CaseDocumentTest::everyKindDocumentIsReadAndWrittenAsLaidOut()
{
    QTemporaryDir dir;
    EditorFixture editor;
    const DocumentLayout layout = EveryKindDocument();
    // The layout's bytes are the golden file that reading and writing must match.
    const QByteArray golden = layout.bytes();
    Store(dir.filePath("every.nvx"), golden);
    Open(editor, dir.filePath("every.nvx"));
    QVERIFY(editor.dialogs.warnings.isEmpty());
    QCOMPARE(editor.status(), QString("\"every.nvx\" successfully loaded!"));

    QCOMPARE(BusItems.keys(), QList<int>({1, 2}));
    const BusItem* plant = BusItems.value(1);
    QVERIFY(plant->labelIsCustom);
    QCOMPARE(plant->label.text(), QString("Plant"));
    // The custom label keeps its stored position exactly.
    QCOMPARE(plant->label.pos(), QPointF(160.5, 70.25));
    QCOMPARE(plant->bus.NAME(), std::string("'ONE     '"));
    // Bus 2's label is computed from its data.
    QCOMPARE(BusItems.value(2)->label.text(), QString("1.0/-2.5"));
    // The load's power is mirrored on its bus.
    QCOMPARE(BusItems.value(2)->bus.PL(), 30.0);
    QCOMPARE(BusItems.value(2)->bus.QL(), 10.0);
    // Generators are keyed by bus number and quoted id.
    const GeneratorItem* gen = GeneratorItems.value({1, "'1 '"});
    QVERIFY(gen);
    QCOMPARE(gen->box(), QRect(112, 68, 24, 32));
    QCOMPARE(gen->cost, CostCurve({5.0, 20.0, 0.01}, 0.0, 200.0));
    QVERIFY(gen->label.isSwapped());
    const LoadItem* load = LoadItems.value({2, "'1 '"});
    QVERIFY(load);
    QCOMPARE(load->cost, CostCurve({0.0, 40.0, -0.1}, 0.0, 50.0));
    QVERIFY(load->label.isHorizontal());
    const CapacitorItem* cap = CapacitorItems.value(2);
    QVERIFY(cap);
    QCOMPARE(cap->angle, 180);
    QCOMPARE(cap->shunt.BINIT(), 12.0);
    QCOMPARE(cap->shunt.noBlocks(), 1);
    const BranchItem* branch = BranchItems.first();
    // The branch's joints include its bend at (210, 150), and its label goes on the first segment.
    QCOMPARE(Joints(branch), QList<QPoint>({{110, 100}, {210, 150}, {310, 100}}));
    QCOMPARE(branch->labelSegment, branch->segments.first());
    const TransformerItem* transformer = TransformerItems.first();
    QCOMPARE(Joints(transformer),
             QList<QPoint>({{140, 100}, {140, 200}, {340, 200}, {340, 100}}));
    // The transformer's symbol is on its second segment and its label on its first.
    QCOMPARE(transformer->symbolSegment, transformer->segments[1]);
    QCOMPARE(transformer->labelSegment, transformer->segments[0]);
    QCOMPARE(transformer->record.AdjustmentPart().STEP(), 0.00625);

    SaveAs(editor, dir.filePath("again.nvx"));
    const QByteArray saved = Bytes(dir.filePath("again.nvx"));
    // The frame: magic, version 116, then each section's magic and count in
    // the order buses, generators, loads, capacitors, branches, transformers.
    QCOMPARE(saved.left(6), QByteArray::fromHex("358c4e68" "0074"));
    // Offsets come from the layout, so the frames must sit where the golden file has them.
    const QList<int> sections = SectionOffsets(layout);
    const char* const frames[] = {"358c4e68" "00000002", "358c4e68" "00000001",
                                  "358c4e68" "00000001", "358c4e68" "00000001",
                                  "358c4e68" "00000001", "358c4e68" "00000001"};
    for (int k = 0; k < 6; ++k)
        QCOMPARE(saved.mid(sections[k], 8), QByteArray::fromHex(frames[k]));
    // The whole written file equals the golden one.
    QCOMPARE(saved, golden);
}

void CaseDocumentTest::drawnDocumentOfEveryKindReadsBackTheSame()
{
    QTemporaryDir dir;
    EditorFixture editor;
    DrawEveryKind(editor);
    QCOMPARE(BusItems.size(), 3);
    QCOMPARE(GeneratorItems.size(), 1);
    QCOMPARE(LoadItems.size(), 1);
    QCOMPARE(CapacitorItems.size(), 1);
    QCOMPARE(Joints(BranchItems.first()).size(), 3);
    // Both lines carry one bend, so each has three joints.
    QCOMPARE(Joints(TransformerItems.first()).size(), 3);
    QVERIFY(BusItems.first()->labelIsCustom);
    LoadItem* load = LoadItems.first();
    QVERIFY(load->inLabelZone(load->label.centre()));
    SaveAs(editor, dir.filePath("a.nvx"));
    editor.trigger("fileNewAction");
    Open(editor, dir.filePath("a.nvx"));
    QCOMPARE(BusItems.first()->label.text(), QString("Plant"));
    SaveAs(editor, dir.filePath("b.nvx"));
    // A drawing made with the mouse also survives write, read and write unchanged.
    QCOMPARE(Bytes(dir.filePath("b.nvx")), Bytes(dir.filePath("a.nvx")));
}

void CaseDocumentTest::storedLabelsStayUnlessTheirZoneClaimsThem_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("stays");
    // Far from every item's label zone.
    const QPointF away(600.25, 400.5);
    // Each row starts from the every-kind document, replaces one record with a copy whose label is
    // at away, and stores the resulting bytes.
    const auto row = [&](const char* item, bool stays,
                         const std::function<void(DocumentLayout&)>& change) {
        DocumentLayout d = EveryKindDocument();
        change(d);
        QTest::newRow(item) << d.bytes() << QString(item) << stays;
    };
    row("custom bus label", true,
        [&](DocumentLayout& d) { d.records[Buses][0] = CustomLabelBus(1, away); });
    // The data bus label and the load label are drawn back into their zones on reading; the other
    // five stay where they were stored.
    row("data bus label", false,
        [&](DocumentLayout& d) { d.records[Buses][1] = DataLabelBus(2, away); });
    row("generator", true,
        [&](DocumentLayout& d) { d.records[Generators][0] = Generator(1, away); });
    row("load", false, [&](DocumentLayout& d) { d.records[Loads][0] = Load(2, "'1 '", away); });
    row("capacitor", true,
        [&](DocumentLayout& d) { d.records[Capacitors][0] = Capacitor(2, 1, away); });
    row("branch", true,
        [&](DocumentLayout& d) { d.records[Branches][0] = Branch(1, 2, 2, away); });
    row("transformer", true,
        [&](DocumentLayout& d) { d.records[Transformers][0] = Transformer(1, 2, 3, away); });
}

void CaseDocumentTest::storedLabelsStayUnlessTheirZoneClaimsThem()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, item);
    QFETCH(bool, stays);
    QTemporaryDir dir;
    EditorFixture editor;
    Store(dir.filePath("labels.nvx"), document);
    Open(editor, dir.filePath("labels.nvx"));
    QCOMPARE(BusItems.size(), 2);
    // Maps each row name to the item it checks and that item's label.
    const QMap<QString, std::pair<Item*, const Label*>> items{
        {"custom bus label", {BusItems.value(1), &BusItems.value(1)->label}},
        {"data bus label", {BusItems.value(2), &BusItems.value(2)->label}},
        {"generator", {GeneratorItems.first(), &GeneratorItems.first()->label}},
        {"load", {LoadItems.first(), &LoadItems.first()->label}},
        {"capacitor", {CapacitorItems.first(), &CapacitorItems.first()->label}},
        {"branch", {BranchItems.first(), &BranchItems.first()->label}},
        {"transformer", {TransformerItems.first(), &TransformerItems.first()->label}},
    };
    const auto [owner, label] = items.value(item);
    // A label that stays is at its stored point, and saving again reproduces the document byte for
    // byte.
    if (stays) {
        QCOMPARE(label->pos(), QPointF(600.25, 400.5));
        SaveAs(editor, dir.filePath("again.nvx"));
        QCOMPARE(Bytes(dir.filePath("again.nvx")), document);
    } else {
        // A claimed label lands inside its owner's label zone.
        QVERIFY(owner->inLabelZone(label->centre()));
    }
}

void CaseDocumentTest::unreadableDocumentsKeepTheOpenOne_data()
{
    QTest::addColumn<Source>("source");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("status");
    const QString notValid = "IO Error: File %1 is not valid NVX file";
    // Malformed content gives notValid with the Failure status; running out of bytes gives the
    // read error with the Failure3 status.
    const QString notLoaded = "Failure: document has not been loaded!";
    const QString readError = "IO Error: Error reading from file %1: unexpected end of file";
    const QString notRead = "Failure3: document has not been loaded!";
    // Applies one edit to a fresh every-kind layout and returns its bytes.
    const auto changed = [](const std::function<void(DocumentLayout&)>& change) {
        DocumentLayout d = EveryKindDocument();
        change(d);
        return d.bytes();
    };
    const auto malformed = [&](const char* name, const std::function<void(DocumentLayout&)>& change) {
        QTest::newRow(name) << Source::File << changed(change) << notValid << notLoaded;
    };
    const auto cutShort = [&](const char* name, const std::function<void(DocumentLayout&)>& change) {
        QTest::newRow(name) << Source::File << changed(change) << readError << notRead;
    };
    const QByteArray good = EveryKindDocument().bytes();
    // The byte count of bus 2's name, after its bar ends, angle and number.
    const int nameCount = 24;

    QTest::newRow("no such file") << Source::Missing << QByteArray()
                                  << "IO Error: Cannot open file %1 for reading!: No such file or directory"
                                  << notLoaded;
    // An empty file is reported as not valid, not as cut short.
    QTest::newRow("empty file") << Source::File << QByteArray("") << notValid << notLoaded;
    // Five bytes, one short of the header, are also not valid.
    QTest::newRow("header cut short") << Source::File << good.left(5) << notValid << notLoaded;
    malformed("header magic", [](DocumentLayout& d) { d.header[3] = 0x69; });
    QTest::newRow("newer version")
        << Source::File << changed([](DocumentLayout& d) { d.header[5] = 117; })
        << "IO Error: File %1 is from a more recent version of the application!" << notLoaded;
    // A version below the accepted ones counts as malformed, not as newer.
    malformed("version below any stream version", [](DocumentLayout& d) { d.header[5] = 110; });
    malformed("section magic", [](DocumentLayout& d) { d.magics[Capacitors][3] = 0x69; });
    // 0x11 = 17 bytes cannot hold whole UTF-16 characters.
    malformed("text of an odd byte count", [&](DocumentLayout& d) {
        d.records[Buses][1].replace(nameCount, 4, QByteArray::fromHex("00000011"));
    });
    malformed("bus bar off the canvas", [](DocumentLayout& d) {
        // The first bus's x1 is set to 2000000.
        d.records[Buses][0].replace(0, 4, DocumentBytes().i32(2000000).bytes);
    });
    malformed("label position not a number", [](DocumentLayout& d) {
        d.records[Generators][0] = Generator(1, {std::nan(""), 40.5});
    });
    malformed("switched shunt of nine blocks",
              [](DocumentLayout& d) { d.records[Capacitors][0] = Capacitor(2, 9); });
    // Bus 9 is absent, since the document holds only buses 1 and 2.
    malformed("generator on an absent bus",
              [](DocumentLayout& d) { d.records[Generators][0] = Generator(9); });
    malformed("load on an absent bus",
              [](DocumentLayout& d) { d.records[Loads][0] = Load(9); });
    malformed("capacitor on an absent bus",
              [](DocumentLayout& d) { d.records[Capacitors][0] = Capacitor(9); });
    malformed("branch to an absent bus",
              [](DocumentLayout& d) { d.records[Branches][0] = Branch(1, 9); });
    malformed("transformer from an absent bus",
              [](DocumentLayout& d) { d.records[Transformers][0] = Transformer(9, 2); });
    // Two records with the same key in any section are refused.
    malformed("two buses numbered 1",
              [](DocumentLayout& d) { d.records[Buses][1] = DataLabelBus(1); });
    malformed("two generators of one key",
              [](DocumentLayout& d) { d.records[Generators] << Generator(); });
    malformed("two loads on one bus",
              [](DocumentLayout& d) { d.records[Loads] << Load(2, "'2 '"); });
    malformed("two capacitors on one bus",
              [](DocumentLayout& d) { d.records[Capacitors] << Capacitor(); });
    malformed("two branches of one key",
              [](DocumentLayout& d) { d.records[Branches] << Branch(); });
    malformed("two transformers of one key",
              [](DocumentLayout& d) { d.records[Transformers] << Transformer(); });
    // Segment counts of 0 and -1 are refused as malformed, while a huge count below is a read
    // error.
    malformed("branch of no segment",
              [](DocumentLayout& d) { d.records[Branches][0] = Branch(1, 2, 0); });
    malformed("transformer of -1 segments",
              [](DocumentLayout& d) { d.records[Transformers][0] = Transformer(1, 2, -1); });
    // Dropping the last 10 bytes ends the file in the middle of a record.
    QTest::newRow("record cut short") << Source::File << good.chopped(10) << readError << notRead;
    cutShort("text longer than the file", [&](DocumentLayout& d) {
        // 0x7ffffffe is even, so only the missing bytes refuse it.
        d.records[Buses][1].replace(nameCount, 4, QByteArray::fromHex("7ffffffe"));
    });
    // A count of 2 transformers with one record in the file runs out of bytes.
    cutShort("more records than the file holds", [](DocumentLayout& d) { d.counts[Transformers] = 2; });
    cutShort("record count beyond any file",
           [](DocumentLayout& d) { d.counts[Transformers] = 0xffffffff; });
    cutShort("segment count beyond the file",
           [](DocumentLayout& d) { d.records[Branches][0] = Branch(1, 2, 0x7fffffff); });
    // Read once to its end, it cannot be gone through again to build the items.
    QTest::newRow("stream that cannot go back")
        << Source::Pipe << good
        << "IO Error: Error reading from file %1: " + QString::fromLocal8Bit(std::strerror(ESPIPE))
        << notRead;
}

// Opens the document of every kind, stored as `good`: the one that a
// refused open must leave in the window.
static void OpenEveryKindDocument(EditorFixture& editor, const QString& good)
{
    Store(good, EveryKindDocument().bytes());
    Open(editor, good);
    QCOMPARE(BusItems.size(), 2);
    QCOMPARE(TransformerItems.size(), 1);
    // The network is built so the checks afterwards can see that it was kept.
    BringEditorNetUpToDate();
    QVERIFY(!EditorNetIsEmpty());
}

// The document `good` is still open, with the `before` items on the canvas
// and its network as it was built.
static void KeepsTheOpenDocument(EditorFixture& editor, const QString& good, int before)
{
    // The same number of editor items, the same buses and transformer, the built network and the
    // file name must all remain.
    QCOMPARE(EditorItemsOnTheCanvas(editor), before);
    QCOMPARE(BusItems.size(), 2);
    QCOMPARE(TransformerItems.size(), 1);
    QVERIFY(EditorNetBuilt && !EditorNetIsEmpty());
    QCOMPARE(editor.window->fileName, good);
}

void CaseDocumentTest::unreadableDocumentsKeepTheOpenOne()
{
    QFETCH(Source, source);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, box);
    QFETCH(QString, status);
    QTemporaryDir dir;
    EditorFixture editor;
    const QString good = dir.filePath("good.nvx");
    OpenEveryKindDocument(editor, good);

    const QString bad = dir.filePath("bad.nvx");
    std::unique_ptr<FedPipe> pipe;
    // Missing leaves bad absent.
    if (source == Source::File) {
        Store(bad, bytes);
    } else if (source == Source::Pipe) {
        // A FIFO with owner access only; FedPipe feeds it once the open reads it, and its
        // destructor releases the writer at the end of the test.
        QCOMPARE(::mkfifo(QFile::encodeName(bad).constData(), 0600), 0);
        pipe = std::make_unique<FedPipe>(bad, bytes);
    }
    // Counted before the open, so that a partial load would show as a change.
    const int before = EditorItemsOnTheCanvas(editor);
    OpenRecent(editor, bad);
    QCOMPARE(editor.dialogs.warnings, QStringList(QString(box).replace("%1", bad)));
    QCOMPARE(editor.status(), status);
    // Refused whole, as by File > Open: the open document stays.
    KeepsTheOpenDocument(editor, good, before);
}

void CaseDocumentTest::documentsWhoseReadFailsKeepTheOpenOne_data()
{
    QTest::addColumn<Source>("source");
    QTest::addColumn<qint64>("at"); // where reads fail; -1: the system's failing file
    // The good document's length, used for offsets near its end.
    const qint64 size = EveryKindDocument().bytes().size();
    QTest::newRow("in the header") << Source::File << qint64(3);
    QTest::newRow("right after the header") << Source::File << qint64(6);
    QTest::newRow("in the sections") << Source::File << size / 2;
    QTest::newRow("in the last byte") << Source::File << size - 1;
    // Nothing tells a failure there from the end.
    QTest::newRow("after the last byte") << Source::File << size;
    QTest::newRow("pipe, in the header") << Source::Pipe << qint64(3);
    QTest::newRow("pipe, in the sections") << Source::Pipe << size / 2;
    QTest::newRow("regular file that fails to read") << Source::File << qint64(-1);
}

// A read that fails, wherever it fails, refuses the document with the
// system's reason, as File > Open does: the open document stays.
void CaseDocumentTest::documentsWhoseReadFailsKeepTheOpenOne()
{
    QFETCH(Source, source);
    QFETCH(qint64, at);
    QTemporaryDir dir;
    EditorFixture editor;
    const QString good = dir.filePath("good.nvx");
    OpenEveryKindDocument(editor, good);

    QString bad = dir.filePath("bad.nvx");
    std::unique_ptr<FedPipe> pipe;
    if (source == Source::Pipe) {
        QCOMPARE(::mkfifo(QFile::encodeName(bad).constData(), 0600), 0);
        pipe = std::make_unique<FedPipe>(bad, EveryKindDocument().bytes());
    } else {
        Store(bad, EveryKindDocument().bytes());
    }
    std::optional<FailingDiskReads> failing;
    if (at >= 0)
        failing.emplace(QFile::encodeName(bad).toStdString(), at);
    else
        bad = QString::fromStdString(RegularFileThatFailsToRead());
    if (bad.isEmpty())
        QSKIP("no regular file here fails to read");
    const int before = EditorItemsOnTheCanvas(editor);
    OpenRecent(editor, bad);
    // The warning ends with the reason that FailingStreamReason reports.
    QCOMPARE(editor.dialogs.warnings, QStringList("IO Error: Error reading from file " + bad + ": "
                                                  + QString::fromStdString(FailingStreamReason())));
    QCOMPARE(editor.status(), QString("Failure3: document has not been loaded!"));
    KeepsTheOpenDocument(editor, good, before);
}

void CaseDocumentTest::saveAsAnswers_data()
{
    QTest::addColumn<QString>("entered");    // below the test folder; null: cancelled
    QTest::addColumn<bool>("exists");
    QTest::addColumn<int>("overwrite");      // answer to the overwrite question
    QTest::addColumn<QString>("savedAs");    // null: the earlier name stays
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("warning");    // %1: the path entered
    const QString notSaved = "Failure: document has not been saved!";
    // With no file name queued the dialog returns none, and the status shows KAVRIN.
    QTest::newRow("cancelled") << QString() << false << -1 << QString() << "KAVRIN" << QString();
    // A name made of spaces is refused with a status line and no box.
    QTest::newRow("blank name") << "  " << false << -1 << QString()
                                << "Invalid filename has been entered!" << QString();
    QTest::newRow("extension added") << "net" << false << -1 << "net.nvx"
                                     << "Successfully saved to \"net.nvx\"" << QString();
    QTest::newRow("extension kept") << "net.nvx" << false << -1 << "net.nvx"
                                    << "Successfully saved to \"net.nvx\"" << QString();
    // .NVX does not match .nvx, so the extension is appended.
    QTest::newRow("extension compared by case") << "net.NVX" << false << -1 << "net.NVX.nvx"
                                                << "Successfully saved to \"net.NVX.nvx\"" << QString();
    // Declining the overwrite question keeps the earlier name.
    QTest::newRow("overwrite declined") << "net.nvx" << true << 1 << QString() << "KAVRIN"
                                        << QString();
    QTest::newRow("overwrite accepted") << "net.nvx" << true << 0 << "net.nvx"
                                        << "Successfully saved to \"net.nvx\"" << QString();
    // A failed Save As keeps the document's name and caption.
    QTest::newRow("folder missing") << "missing/net.nvx" << false << -1 << QString()
                                    << notSaved << "IO Error: Cannot open file %1 for writing!: No such file or directory";
}

void CaseDocumentTest::saveAsAnswers()
{
    QFETCH(QString, entered);
    QFETCH(bool, exists);
    QFETCH(int, overwrite);
    QFETCH(QString, savedAs);
    QFETCH(QString, status);
    QFETCH(QString, warning);
    QTemporaryDir dir;
    EditorFixture editor;
    editor.addBus(QPoint(100, 100));
    const QString earlier = dir.filePath("earlier.nvx");
    // A first save gives the document its earlier name; the second bus then makes it modified
    // again, with two buses.
    SaveAs(editor, earlier);
    editor.addBus(QPoint(300, 100));
    if (exists)
        Store(dir.filePath(entered), "old");
    if (overwrite >= 0)
        editor.dialogs.choices << overwrite;
    if (!entered.isNull())
        editor.dialogs.fileNames << dir.filePath(entered);
    editor.trigger("fileSaveAsAction");

    // A null savedAs means the earlier name must stay.
    const QString target = savedAs.isNull() ? earlier : dir.filePath(savedAs);
    QCOMPARE(editor.window->fileName, target);
    QCOMPARE(editor.window->windowTitle(), "K A V R I N - " + QFileInfo(target).fileName());
    QCOMPARE(editor.status(), status);
    QCOMPARE(editor.dialogs.warnings,
             warning.isNull() ? QStringList()
                              : QStringList(QString(warning).replace("%1", dir.filePath(entered))));
    // The overwrite question is asked only when the file exists.
    QCOMPARE(editor.dialogs.choiceQuestions,
             exists ? QStringList("KAVRIN -- Overwrite File?: File \"" + dir.filePath(entered) +
                                  "\" already exists.\nDo you want to overwrite it?")
                    : QStringList());
    // Only a successful save clears modified.
    QCOMPARE(editor.view()->modified, !status.startsWith("Successfully"));
    // A declined name leaves the file alone; the next Save goes where the
    // file name points.
    if (exists && overwrite != 0)
        QCOMPARE(Bytes(dir.filePath(entered)), QByteArray("old"));
    // Save writes to the file name now held, and that file's bus section counts both buses.
    editor.trigger("fileSaveAction");
    if (QFileInfo(target).dir().exists())
        QCOMPARE(Bytes(target).mid(6, 8), QByteArray::fromHex("358c4e68" "00000002"));
    QVERIFY(EditorNetValid);
}

// While a document is read the window shows the wait cursor and says so; a
// box about the file comes with the normal cursor back.
void CaseDocumentTest::openingShowsItWaitsUntilItsBox()
{
    // Records, at each warning box, whether the override cursor is set.
    struct CursorAtBoxes : ScriptedEditorDialogs {
        QList<bool> waiting;
        void warning(QWidget* parent, const QString& caption, const QString& text) override
        {
            waiting << (QApplication::overrideCursor() != nullptr);
            ScriptedEditorDialogs::warning(parent, caption, text);
        }
    };
    QTemporaryDir dir;
    EditorFixture editor;
    DrawSmallNetwork(editor);
    const QString good = dir.filePath("good.nvx");
    SaveAs(editor, good);
    const QString bad = dir.filePath("bad.nvx");
    Store(bad, "not a document");
    QList<QPair<QString, bool>> shown;  // status texts, with the wait cursor on
    // Every status message is recorded together with whether the override cursor is on at that
    // moment.
    QObject::connect(editor.window->statusBar(), &QStatusBar::messageChanged,
                     [&](const QString& text) {
                         shown << qMakePair(text, QApplication::overrideCursor() != nullptr);
                     });
    CursorAtBoxes boxes;
    // good was just saved, so opening it asks no question first.
    editor.window->recentFiles = QStringList{good, bad};
    editor.window->openRecentFile(0);
    editor.window->openRecentFile(1);
    // The good open keeps the wait cursor through its success message; for the bad one, the
    // failure status comes after the cursor is restored.
    const QList<QPair<QString, bool>> expected{
        {"Opening \"good.nvx\"...  Please wait...", true},
        {"\"good.nvx\" successfully loaded!", true},
        {"Opening \"bad.nvx\"...  Please wait...", true},
        {"Failure: document has not been loaded!", false}};
    QCOMPARE(shown, expected);
    // The single warning came with the normal cursor.
    QCOMPARE(boxes.waiting, QList<bool>{false});
    // No override cursor is left once both opens end.
    QVERIFY(!QApplication::overrideCursor());
}

QTEST_MAIN(CaseDocumentTest)
#include "CaseDocumentTest.moc"
