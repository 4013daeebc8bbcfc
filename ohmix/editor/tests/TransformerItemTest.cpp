#include <QtTest>

#include "PolylineDocument.h"
#include "PolylineTestSupport.h"
#include "RecordEncodings.h"
#include "SegmentGeometry.h"
#include "TransformerSegment.h"

// Two buses: bar 100..148 at y 50 (bus 1) and bar 100..148 at y 250 (bus 2).
struct TwoBuses : EditorFixture {
    BusItem* first = addBus(QPoint(124, 50));
    BusItem* second = addBus(QPoint(124, 250));
};

class TransformerItemTest : public QObject {
    Q_OBJECT
private slots:
    void drawsTransformerBetweenTwoBuses();
    void transformerNamesReachItsPolyline();
    void symbolNeedsThirtyPixels_data();
    void symbolNeedsThirtyPixels();
    void symbolLeavesShortSegmentsAndFollowsCtrlClick();
    void deleteRemovesWholeTransformer();
    void renumberedEndMovesKeyAndControlledBus();
    void documentRecordRoundTrip();
    void documentWithUnknownBusIsRefused();
};

void TransformerItemTest::drawsTransformerBetweenTwoBuses()
{
    TwoBuses editor;
    TransformerItem* transformer = DrawTransformer(editor, QPoint(124, 50), QPoint(124, 250));
    QVERIFY(transformer);
    QCOMPARE(Joints(transformer), (QList<QPoint>{{124, 50}, {124, 250}}));
    QCOMPARE(transformer->symbolSegment, transformer->segments.first());
    QCOMPARE(transformer->labelSegment, transformer->segments.first());
    QCOMPARE(transformer->label.text(), QString("-1.0-j1.0\n1.0/0"));
    const PTITransformerAdjustment& adjustment = transformer->record.AdjustmentPart();
    QCOMPARE(adjustment.ICONT(), 1);
    QCOMPARE(adjustment.I(), 1);
    QCOMPARE(adjustment.J(), 2);
    QCOMPARE(QString::fromStdString(adjustment.CKT()), QString("'1 '"));
    QCOMPARE(TransformerItems.value({{1, 2}, "'1 '"}), transformer);
    QCOMPARE(editor.first->transformers, std::vector<TransformerItem*>{transformer});
    QCOMPARE(editor.second->transformers, std::vector<TransformerItem*>{transformer});
    QCOMPARE(editor.status(), QString("Transformer: 1"));
    QCOMPARE(editor.view()->selection, transformer);

    // Deactivated, both buses cover its ends.
    editor.click(QPoint(600, 400));
    QVERIFY(editor.first->zValue() > transformer->segments.first()->zValue());
    QVERIFY(editor.second->zValue() > transformer->segments.first()->zValue());
}

// The transformer's own names for its record's bus numbers, its label anchor,
// its ends and its segments' bends drive the same polyline as the mouse.
void TransformerItemTest::transformerNamesReachItsPolyline()
{
    TwoBuses editor;
    TransformerItem* transformer = DrawTransformer(editor, QPoint(124, 50), QPoint(124, 250));
    QCOMPARE(*transformer->fromNumber, 1);
    QCOMPARE(*transformer->toNumber, 2);
    QCOMPARE(transformer->moveMode, 0);
    QCOMPARE(transformer->labelRatio, 0.3);
    QCOMPARE(transformer->penColor, QColor(Qt::black));

    transformer->moveEnd(editor.first, 4.9, 0.0);
    QCOMPARE(Joints(transformer).first(), QPoint(128, 50));
    auto* segment = static_cast<TransformerSegment*>(transformer->segments.first());
    segment->toggleBend(QPoint(128, 150));
    QCOMPARE(transformer->segments.size(), 2);
    auto* lower = static_cast<TransformerSegment*>(transformer->segments.at(1));
    lower->startDrag(QPoint(128, 150));
    lower->dragBend(QPoint(140, 160));
    lower->endDrag();
    QCOMPARE(Joints(transformer).at(1), QPoint(140, 160));
    lower->setLine(140, 170, 124, 250);
    QCOMPARE(lower->points(), QLine(140, 170, 124, 250));
    lower->toggleBend(QPoint(140, 170));
    QCOMPARE(transformer->segments.size(), 1);
}

void TransformerItemTest::symbolNeedsThirtyPixels_data()
{
    QTest::addColumn<QLine>("segment");
    QTest::addColumn<bool>("drawn");
    QTest::addColumn<QRect>("first");
    QTest::addColumn<QRect>("second");
    QTest::newRow("horizontal 30") << QLine(0, 0, 30, 0) << true << QRect(12, -8, 16, 16)
                                   << QRect(2, -8, 16, 16);
    QTest::newRow("vertical 30") << QLine(0, 0, 0, 30) << true << QRect(-8, 12, 16, 16)
                                 << QRect(-8, 2, 16, 16);
    QTest::newRow("slanted 900") << QLine(0, 0, 18, 24) << true << QRect(4, 8, 16, 16)
                                 << QRect(-2, 0, 16, 16);
    // 65536 squared is 2^32: no 32-bit product.
    QTest::newRow("horizontal 65536") << QLine(0, 0, 65536, 0) << true
                                      << QRect(32765, -8, 16, 16) << QRect(32755, -8, 16, 16);
    QTest::newRow("horizontal 29") << QLine(0, 0, 29, 0) << false << QRect() << QRect();
    QTest::newRow("squared 898") << QLine(0, 0, 27, 13) << false << QRect() << QRect();
}

void TransformerItemTest::symbolNeedsThirtyPixels()
{
    QFETCH(QLine, segment);
    QFETCH(bool, drawn);
    QFETCH(QRect, first);
    QFETCH(QRect, second);
    QCOMPARE(ShorterThanSymbol(segment), !drawn);
    QRect a;
    QRect b;
    QCOMPARE(SymbolCircles(segment, a, b), drawn);
    QCOMPARE(a, first);
    QCOMPARE(b, second);
    // Every segment's hit area holds the symbol box, 9 px beside the midpoint.
    const QPolygon area = TransformerSegmentHitArea(QLine(0, 0, 20, 0));
    QVERIFY(area.containsPoint(QPoint(10, 8), Qt::OddEvenFill));
    QVERIFY(!area.containsPoint(QPoint(10, 10), Qt::OddEvenFill));
}

void TransformerItemTest::symbolLeavesShortSegmentsAndFollowsCtrlClick()
{
    TwoBuses editor;
    TransformerItem* transformer = DrawTransformer(editor, QPoint(124, 50), QPoint(124, 250));
    ShiftClick(editor, QPoint(124, 70));
    QCOMPARE(Joints(transformer), (QList<QPoint>{{124, 50}, {124, 70}, {124, 250}}));
    PolylineSegment* upper = transformer->segments.at(0);
    PolylineSegment* lower = transformer->segments.at(1);
    QCOMPARE(transformer->symbolSegment, lower);

    // The lower segment shrinks below 30 px: the symbol moves up.
    editor.drag(QPoint(124, 70), QPoint(124, 230));
    QCOMPARE(Joints(transformer).at(1), QPoint(124, 230));
    QCOMPARE(transformer->symbolSegment, upper);
    // A Ctrl+click cannot put it on a short segment.
    CtrlClick(editor, QPoint(124, 240));
    QCOMPARE(transformer->symbolSegment, upper);

    editor.drag(QPoint(124, 230), QPoint(124, 150));
    CtrlClick(editor, QPoint(124, 200));
    QCOMPARE(transformer->symbolSegment, lower);
    QCOMPARE(transformer->segments.size(), 2);

    // Removing the bend leaves the symbol on the merged segment.
    ShiftClick(editor, QPoint(124, 151));
    QCOMPARE(transformer->segments, QList<PolylineSegment*>{lower});
    QCOMPARE(transformer->symbolSegment, lower);
}

void TransformerItemTest::deleteRemovesWholeTransformer()
{
    TwoBuses editor;
    TransformerItem* transformer = DrawTransformer(editor, QPoint(124, 50), QPoint(124, 250));
    ShiftClick(editor, QPoint(124, 150));
    editor.click(QPoint(600, 400));
    // Pressing the second segment selects the transformer, not the segment.
    editor.click(QPoint(124, 200));
    QCOMPARE(editor.view()->selection, transformer);
    QCOMPARE(editor.view()->currentItem, static_cast<Item*>(transformer));
    editor.trigger("deleteAction");
    QVERIFY(TransformerItems.isEmpty());
    QVERIFY(editor.first->transformers.empty());
    QVERIFY(editor.second->transformers.empty());
    for (QGraphicsItem* item : editor.view()->scene()->items())
        QVERIFY(item->type() != TransformerSegmentKind && item->type() != TransformerKind);
    QVERIFY(!editor.view()->selection);
}

void TransformerItemTest::renumberedEndMovesKeyAndControlledBus()
{
    TwoBuses editor;
    TransformerItem* transformer = DrawTransformer(editor, QPoint(124, 50), QPoint(124, 250));
    editor.first->bus.I() = 5;
    editor.first->renumber(1);
    const PTITransformer& record = transformer->record;
    QCOMPARE(record.BranchPart().I(), 5);
    QCOMPARE(record.AdjustmentPart().I(), 5);
    QCOMPARE(record.AdjustmentPart().ICONT(), 5);
    editor.second->bus.I() = 8;
    editor.second->renumber(2);
    QCOMPARE(record.BranchPart().J(), 8);
    QCOMPARE(record.AdjustmentPart().J(), 8);
    QCOMPARE(record.AdjustmentPart().ICONT(), 5);
    QCOMPARE(TransformerItems.keys(), QList<BranchKey>{BranchKey({5, 8}, "'1 '")});
}

void TransformerItemTest::documentRecordRoundTrip()
{
    TwoBuses editor;
    TransformerItem* transformer = DrawTransformer(editor, QPoint(124, 50), QPoint(124, 250));
    ShiftClick(editor, QPoint(124, 100));
    editor.click(QPoint(124, 200));
    ShiftClick(editor, QPoint(124, 200));
    CtrlClick(editor, QPoint(124, 150));
    QCOMPARE(transformer->segments.indexOf(transformer->symbolSegment), 1);
    transformer->labelSegment = transformer->segments.last();
    transformer->placeLabel();
    transformer->record.BranchPart().RATIO() = 1.05;
    transformer->record.AdjustmentPart().TABLE() = 3;
    const QByteArray bytes = Written([&](QDataStream& s) { s << *transformer; });
    const QList<QPoint> joints = Joints(transformer);
    const QPointF labelAt = transformer->label.pos();
    editor.click(QPoint(600, 400));
    delete transformer;

    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_3_3);
    auto* read = new TransformerItem(editor.view()->scene());
    in >> *read;
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(in.atEnd());
    QCOMPARE(Joints(read), joints);
    QCOMPARE(read->segments.indexOf(read->symbolSegment), 1);
    QCOMPARE(read->segments.indexOf(read->labelSegment), 2);
    QCOMPARE(read->label.pos(), labelAt);
    QCOMPARE(read->record.AdjustmentPart().TABLE(), 3);
    QCOMPARE(read->label.text(), QString("-1.0-j1.0\n1.1/0"));
    QCOMPARE(TransformerItems.value({{1, 2}, "'1 '"}), read);
    QCOMPARE(editor.first->transformers, std::vector<TransformerItem*>{read});
    QCOMPARE(Written([&](QDataStream& s) { s << *read; }), bytes);
}

void TransformerItemTest::documentWithUnknownBusIsRefused()
{
    TwoBuses editor;
    TransformerDocumentRecord document;
    document.record.BranchPart().I() = 3;
    document.record.BranchPart().J() = 2;
    document.bends << SegmentBend{QPoint(124, 150), true, true};
    const QByteArray bytes = Written([&](QDataStream& s) { WriteTransformerRecord(s, document); });
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_3_3);
    auto* read = new TransformerItem(editor.view()->scene());
    in >> *read;
    QCOMPARE(in.status(), QDataStream::ReadCorruptData);
    QVERIFY(!read->isVisible());
    QCOMPARE(read->segments.size(), 1);
    QVERIFY(TransformerItems.isEmpty());
    QVERIFY(editor.second->transformers.empty());
    delete read;
}

QTEST_MAIN(TransformerItemTest)
#include "TransformerItemTest.moc"
