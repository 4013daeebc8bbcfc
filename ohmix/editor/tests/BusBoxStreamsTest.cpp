/*
 * Tests that the generator, load and capacitor items survive being written to and read back from a
 * QDataStream, with their bus, and that their cost lines reach the network as text. Writer and
 * reader both go through Frame, so version and byte order match. Items are read in the order they
 * were written, bus first, and on reading they join the registries and their bus. A record that
 * names an absent bus is refused without being registered.
 */
#include <QtTest>

#include <sstream>

#include <QDataStream>

#include "CapacitorItem.h"
#include "EditorFixture.h"
#include "GeneratorItem.h"
#include "LoadItem.h"

namespace {

// Every stream in these tests, written or read, passes through here; a stream left on other
// settings would not read the bytes back the same way.
QDataStream& Frame(QDataStream& s)
{
    s.setVersion(QDataStream::Qt_3_3);
    s.setByteOrder(QDataStream::BigEndian);
    return s;
}

template <typename Kind>
Kind* AddTo(const EditorFixture& editor, const char* action, const QPoint& p)
{
    editor.trigger(action);
    editor.click(p);
    return qgraphicsitem_cast<Kind*>(editor.view()->selection);
}

} // namespace

// The three kinds in case documents and in the supply and demand files.
class BusBoxStreamsTest : public QObject {
    Q_OBJECT
private slots:
    void itemsAreReadBackAsWritten();
    void generatorRecordLayout();
    void itemOnAnAbsentBusIsRefused();
    void supplyAndDemandLinesReachTheNetwork();
};

void BusBoxStreamsTest::itemsAreReadBackAsWritten()
{
    EditorFixture editor;
    BusItem* bus = editor.addBus(QPoint(100, 200));
    editor.trigger("rotateCWAction");
    auto* gen = AddTo<GeneratorItem>(editor, "addGeneratorAction", QPoint(101, 190));
    gen->generator.PG() = 80.0;
    gen->cost = CostCurve({1.5, 2.5, 3.5}, 10.0, 90.0);
    editor.trigger("flipAction");
    gen->showLabel();
    gen->label.swapLabel(true);
    // The angle 450 is written unreduced and must read back as 450.
    gen->angle = 450;   // kept as stored
    auto* load = AddTo<LoadItem>(editor, "addLoadAction", QPoint(101, 210));
    load->load.PL() = 30.0;
    load->load.QL() = -4.0;
    load->cost = CostCurve({0.0, 50.0, -0.1}, 0.0, 100.0);
    auto* cap = AddTo<CapacitorItem>(editor, "addCapacitorAction", QPoint(101, 200));
    cap->shunt.BINIT() = 12.0;
    cap->shunt.B(0) = 6.0;
    cap->shunt.N(0) = 2;
    cap->shunt.noBlocks() = 1;
    cap->label.horizontalLabel();

    QByteArray written;
    {
        QDataStream out(&written, QIODevice::WriteOnly);
        Frame(out) << *bus << *gen << *load << *cap;
    }
    // Copies are taken before clearAll, which removes the items and empties the registries.
    const PTIGenerator genRecord = gen->generator;
    const PTILoad loadRecord = load->load;
    const PTISwitchedShunt shunt = cap->shunt;
    const QRect genBox = gen->box();
    const QPointF genLabel = gen->label.pos();
    editor.view()->clearAll();
    QVERIFY(GeneratorItems.isEmpty() && LoadItems.isEmpty() && CapacitorItems.isEmpty());

    QGraphicsScene* scene = editor.view()->canvas();
    QDataStream in(written);
    Frame(in);
    auto* readBus = new BusItem(scene);
    auto* readGen = new GeneratorItem(scene);
    auto* readLoad = new LoadItem(scene);
    auto* readCap = new CapacitorItem(scene);
    in >> *readBus >> *readGen >> *readLoad >> *readCap;
    QCOMPARE(in.status(), QDataStream::Ok);
    // atEnd shows every written byte was consumed.
    QVERIFY(in.atEnd());

    QVERIFY(readGen->generator == genRecord);
    QCOMPARE(readGen->cost, CostCurve({1.5, 2.5, 3.5}, 10.0, 90.0));
    QCOMPARE(readGen->angle, 450);
    QCOMPARE(readGen->box(), genBox);
    QCOMPARE(readGen->label.pos(), genLabel);
    QVERIFY(readGen->label.isVisible());
    QVERIFY(readGen->label.isSwapped());
    QVERIFY(readLoad->load == loadRecord);
    // The read bus carries the load's 30 and -4.
    QCOMPARE(readBus->bus.PL(), 30.0);
    QCOMPARE(readBus->bus.QL(), -4.0);
    QVERIFY(readCap->shunt == shunt);
    QVERIFY(readCap->label.isHorizontal());
    // A capacitor on the turned bus keeps the sideways 32 x 24 size.
    QCOMPARE(readCap->box().size(), QSize(32, 24));
    QCOMPARE(GeneratorItems.value({1, "'1 '"}), readGen);
    QCOMPARE(LoadItems.value({1, "'1 '"}), readLoad);
    QCOMPARE(CapacitorItems.value(1), readCap);
    QCOMPARE(readBus->generators, std::vector<GeneratorItem*>{readGen});
    QCOMPARE(readBus->loads, std::vector<LoadItem*>{readLoad});
    QCOMPARE(readBus->capacitors, std::vector<CapacitorItem*>{readCap});

    QByteArray again;
    {
        QDataStream out(&again, QIODevice::WriteOnly);
        Frame(out) << *readBus << *readGen << *readLoad << *readCap;
    }
    // Writing the read items again yields identical bytes.
    QCOMPARE(again, written);
}

void BusBoxStreamsTest::generatorRecordLayout()
{
    EditorFixture editor;
    editor.addBus(QPoint(100, 200));
    auto* gen = AddTo<GeneratorItem>(editor, "addGeneratorAction", QPoint(100, 202));
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        Frame(out) << *gen;
    }
    // Head 3 x 4, record 136 (the identifier as 4 + 4 x 2 bytes), curve
    // 5 x 8, label 2 x 8 + 3 x 4.
    QCOMPARE(bytes.size(), 12 + 136 + 40 + 28);
    QCOMPARE(bytes.left(12).toHex(), QByteArray("00000058000000a800000000"));
}

void BusBoxStreamsTest::itemOnAnAbsentBusIsRefused()
{
    EditorFixture editor;
    editor.addBus(QPoint(100, 200));
    auto* gen = AddTo<GeneratorItem>(editor, "addGeneratorAction", QPoint(100, 202));
    // The record is written naming bus 9, which does not exist; it is set back to 1 once the bytes
    // are taken.
    gen->generator.I() = 9;   // written as if it hung on bus 9
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        Frame(out) << *gen;
    }
    gen->generator.I() = 1;
    const int before = GeneratorItems.size();

    QDataStream in(bytes);
    Frame(in);
    auto* orphan = new GeneratorItem(editor.view()->canvas());
    in >> *orphan;
    // The read is refused: the stream is marked corrupt, the item has no bus, and deleting it
    // leaves the registry size unchanged.
    QCOMPARE(in.status(), QDataStream::ReadCorruptData);
    QVERIFY(!orphan->bus);
    QCOMPARE(GeneratorItems.size(), before);
    delete orphan;
    QCOMPARE(GeneratorItems.size(), before);
}

void BusBoxStreamsTest::supplyAndDemandLinesReachTheNetwork()
{
    EditorFixture editor;
    BusItem* bus = editor.addBus(QPoint(100, 200));
    bus->bus.IDE() = 3;
    auto* gen = AddTo<GeneratorItem>(editor, "addGeneratorAction", QPoint(100, 202));
    auto* load = AddTo<LoadItem>(editor, "addLoadAction", QPoint(100, 202));
    // The network is built first, so it holds records for the supply and demand lines to update.
    BringEditorNetUpToDate();
    QVERIFY(EditorNet.Valid);
    gen->cost = CostCurve({3.5, 20.25, 0.0125}, 10.0, 250.0);
    load->cost = CostCurve({0.0, 50.0, -0.5}, 0.0, 100.0);
    // The network records' costs are cleared, so the comparisons below show that ReadSupply and
    // ReadDemand set them.
    gen->generator.Cost = CostCurve();
    load->load.Cost = CostCurve();

    std::stringstream supply, demand;
    gen->writeSupplyLine(supply);
    load->writeDemandLine(demand);
    // The line gives the bus number in width 6, the identifier, the two limits and then the three
    // coefficients, each in width 10 with four decimals.
    QCOMPARE(QString::fromStdString(supply.str()),
             QString("     1,'1 ',   10.0000,  250.0000,    3.5000,   20.2500,    0.0125\n"));
    EditorNet.ReadSupply(supply);
    EditorNet.ReadDemand(demand);
    QCOMPARE(gen->generator.Cost, gen->cost);
    QCOMPARE(load->load.Cost, load->cost);
}

QTEST_MAIN(BusBoxStreamsTest)
#include "BusBoxStreamsTest.moc"
