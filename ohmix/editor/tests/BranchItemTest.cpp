/*
 * Exercises the editor's branch item through a fixture holding two buses. The tests draw branches
 * with clicks, check circuit identifiers shared with transformers, add and remove bends by
 * shift-click, drag bends, ends and labels with and without snapping, stream the branch record and
 * delete items through menus and bus deletion. Each test builds a fresh TwoBuses fixture and
 * drives the view with clicks, presses, held moves and releases. Results are read back from the
 * global BranchItems and TransformerItems registries, from each bus's branches list and from the
 * joints of the branch polyline.
 */
#include <cmath>

#include <QtTest>

#include "CircuitIdentifiers.h"
#include "PolylineDocument.h"
#include "PolylineTestSupport.h"
#include "RecordEncodings.h"
#include "SegmentGeometry.h"

// Two buses: bar 100..148 at y 50 (bus 1) and bar 300..348 at y 250 (bus 2).
struct TwoBuses : EditorFixture {
    // Each bus is placed by the centre of its bar: a centre at x 124 gives the bar 100..148, 24 px
    // to either side, and 324 gives 300..348.
    BusItem* first = addBus(QPoint(124, 50));
    BusItem* second = addBus(QPoint(324, 250));
};

// Qt Test runs each private slot as one test case, and a slot ending in _data supplies the rows
// for the slot of the same name.
class BranchItemTest : public QObject {
    Q_OBJECT
private slots:
    void drawsBranchBetweenTwoBuses();
    void circuitIdentifiersAreSharedWithTransformersBothWays();
    void shiftClickInsertsAndRemovesBends();
    void bendDragSnapsOnlyWithSnapOn();
    void endDragStopsInsideTheBar();
    void endsFollowMovedAndRotatedBus();
    void renumberedBusMovesRegistryEntry();
    void contextMenuDeletesBranch();
    void documentRecordRoundTrip();
    void documentWithUnknownBusOrNoSegmentIsRefused_data();
    void documentWithUnknownBusOrNoSegmentIsRefused();
    void zeroLengthLabelSegmentKeepsFraction();
    void labelIsDraggedAlongItsSegments();
    void busEndStopsShortOfTheBranchEnd();
    void deletedBusTakesItsBranchesAndTransformers();
    void doubleClickOpensTheDialog();
};

void BranchItemTest::drawsBranchBetweenTwoBuses()
{
    TwoBuses editor;
    // The clicks land 3 px inside the start of bar 1 (x 103) and 2 px inside the end of bar 2 (x
    // 346). The ends come out at 100+6 = 106 and 348-6 = 342.
    BranchItem* branch = DrawBranch(editor, QPoint(103, 50), QPoint(346, 250));
    QVERIFY(branch);
    // Ends on the bars, pulled 6 px inside their ends.
    QCOMPARE(Joints(branch), (QList<QPoint>{{106, 50}, {342, 250}}));
    // Once the second bus is picked, the view returns to select mode.
    QCOMPARE(editor.view()->mode, SelectMode);
    QCOMPARE(branch->fromBus, editor.first);
    QCOMPARE(branch->toBus, editor.second);
    // The first branch between buses 1 and 2 gets identifier 1, quoted and padded to two
    // characters.
    QCOMPARE(QString::fromStdString(branch->branch.CKT()), QString("'1 '"));
    // The registry key is the pair of bus numbers (from, to) plus the quoted identifier.
    QCOMPARE(BranchItems.value({{1, 2}, "'1 '"}), branch);
    QCOMPARE(editor.first->branches, std::vector<BranchItem*>{branch});
    QCOMPARE(editor.second->branches, std::vector<BranchItem*>{branch});
    QCOMPARE(branch->label.text(), QString("-1.0-j1.0"));
    QCOMPARE(editor.status(), QString("Branch: 1"));
    QVERIFY(branch->segments.first()->isVisible());
    QVERIFY(editor.view()->modified);

    // Picking the first bus again keeps the second-bus mode.
    editor.trigger("addBrunchAction");
    editor.click(QPoint(110, 50));
    // Both clicks hit bar 1, so the second click does not complete a branch.
    editor.click(QPoint(120, 50));
    QCOMPARE(editor.view()->mode, BranchSecondBusMode);
}

void BranchItemTest::circuitIdentifiersAreSharedWithTransformersBothWays()
{
    TwoBuses editor;
    const QPoint a(124, 50);
    const QPoint b(324, 250);
    // These five branches from bus 1 to bus 2 take '1 ' to '5 '.
    for (int i = 1; i <= 5; ++i)
        QVERIFY(DrawBranch(editor, a, b));
    // Transformers and branches drawn the other way take the next numbers.
    for (int i = 6; i <= 9; ++i) {
        // Odd i draws a transformer from bus 2 to bus 1, and even i draws a branch. Because both
        // kinds and both directions draw on one sequence, 6 to 9 alternate between them.
        if (i % 2)
            QVERIFY(DrawTransformer(editor, b, a));
        else
            QVERIFY(DrawBranch(editor, b, a));
    }
    // A transformer carries the identifier in both its branch part and its adjustment part.
    // Two-digit identifiers have no padding.
    TransformerItem* tenth = DrawTransformer(editor, a, b);
    QCOMPARE(QString::fromStdString(tenth->record.BranchPart().CKT()), QString("'10'"));
    QCOMPARE(QString::fromStdString(tenth->record.AdjustmentPart().CKT()), QString("'10'"));
    QCOMPARE(QString::fromStdString(DrawBranch(editor, b, a)->branch.CKT()), QString("'11'"));

    // The identifiers from both registries are gathered and sorted as strings, so '10' and '11'
    // come before '2 '.
    QStringList held;
    for (const BranchKey& key : BranchItems.keys() + TransformerItems.keys())
        held << QString::fromStdString(key.second);
    held.sort();
    QCOMPARE(held, (QStringList{"'1 '", "'10'", "'11'", "'2 '", "'3 '", "'4 '", "'5 '", "'6 '",
                                "'7 '", "'8 '", "'9 '"}));
    // A freed identifier is taken again, by either kind.
    delete BranchItems.value({{1, 2}, "'3 '"});
    // Deleting branch '3 ' freed that identifier. The next transformer takes it even though it is
    // drawn in the other direction, and the branch after that takes '12', one above the highest in
    // use.
    QCOMPARE(QString::fromStdString(DrawTransformer(editor, b, a)->record.BranchPart().CKT()),
             QString("'3 '"));
    QCOMPARE(QString::fromStdString(DrawBranch(editor, a, b)->branch.CKT()), QString("'12'"));
}

void BranchItemTest::shiftClickInsertsAndRemovesBends()
{
    TwoBuses editor;
    BranchItem* branch = DrawBranch(editor, QPoint(124, 50), QPoint(324, 250));
    editor.click(QPoint(224, 150));
    const QPointF labelBefore = branch->label.pos();
    // Shift-clicking on the selected branch a quarter of the way along inserts a bend there
    // without moving the label.
    ShiftClick(editor, QPoint(174, 100));
    QCOMPARE(Joints(branch), (QList<QPoint>{{124, 50}, {174, 100}, {324, 250}}));
    QCOMPARE(branch->label.pos(), labelBefore);
    // Within 3 px of a branch end nothing happens.
    ShiftClick(editor, QPoint(126, 52));
    // The point (126, 52) lies 2 px right and 2 px down from the from end (124, 50), inside the 3
    // px zone, so still two segments.
    QCOMPARE(branch->segments.size(), 2);
    // Within 3 px of the bend it goes again; the label keeps its place.
    ShiftClick(editor, QPoint(176, 102));
    // The click at (176, 102) is within 3 px of the bend at (174, 100). The two segments merge
    // back into one.
    QCOMPARE(Joints(branch), (QList<QPoint>{{124, 50}, {324, 250}}));
    // Merging recomputes the label's fraction in floating point, so the position is compared
    // within a tolerance.
    QVERIFY((branch->label.pos() - labelBefore).manhattanLength() < 1e-6);
}

void BranchItemTest::bendDragSnapsOnlyWithSnapOn()
{
    TwoBuses editor;
    BranchItem* branch = DrawBranch(editor, QPoint(124, 50), QPoint(324, 250));
    editor.click(QPoint(224, 150));
    ShiftClick(editor, QPoint(224, 150));
    CanvasView* view = editor.view();

    // Two px beside the from end's x: snaps to it with the vertical guide.
    editor.press(QPoint(224, 150));
    // The bend is held and moved left in 4 px steps from 220 down to 128. This loop never reaches
    // 126.
    for (int x = 220; x >= 126; x -= 4)
        editor.moveHeld(QPoint(x, 150));
    // At x 126 the bend is 2 px from the from end's x of 124, so it snaps to 124 and the vertical
    // guide shows there.
    editor.moveHeld(QPoint(126, 150));
    QCOMPARE(Joints(branch).at(1), QPoint(124, 150));
    QVERIFY(view->verticalGuide.isVisible());
    QCOMPARE(view->verticalGuide.line().x1(), 124.0);
    // At 140, 16 px away, there is no snap and the guide hides.
    editor.moveHeld(QPoint(140, 150));
    QCOMPARE(Joints(branch).at(1), QPoint(140, 150));
    QVERIFY(!view->verticalGuide.isVisible());
    editor.moveHeld(QPoint(126, 150));
    // Releasing while snapped keeps x 124 and hides the guide.
    editor.release(QPoint(126, 150));
    QVERIFY(!view->verticalGuide.isVisible());
    QCOMPARE(Joints(branch).at(1), QPoint(124, 150));

    // With the Snap action unchecked, a drop 3 px off x 124 stays at 127 and no guide appears.
    editor.action("Snap")->setChecked(false);
    editor.drag(QPoint(124, 150), QPoint(127, 150));
    QCOMPARE(Joints(branch).at(1), QPoint(127, 150));
    QVERIFY(!view->verticalGuide.isVisible());
}

void BranchItemTest::endDragStopsInsideTheBar()
{
    TwoBuses editor;
    BranchItem* branch = DrawBranch(editor, QPoint(124, 50), QPoint(324, 250));
    editor.click(QPoint(224, 150));
    // Dragged left past the bar start at 100, the end is held at 106, 6 px inside the bar.
    editor.drag(QPoint(124, 50), QPoint(80, 50));
    QCOMPARE(Joints(branch).first(), QPoint(106, 50));
    QVERIFY(!editor.view()->verticalGuide.isVisible());
}

void BranchItemTest::endsFollowMovedAndRotatedBus()
{
    TwoBuses editor;
    // The far end sits 14 px left of bar 2's centre at 324, which matters for the rotation below.
    BranchItem* branch = DrawBranch(editor, QPoint(124, 50), QPoint(310, 250));
    editor.click(QPoint(217, 150));
    ShiftClick(editor, QPoint(217, 150));
    // Grabbing bar 1 at x 136 and moving it 28 px down carries the from end from y 50 to y 78. The
    // bend and the far end stay put.
    editor.drag(QPoint(136, 50), QPoint(136, 78));
    QCOMPARE(editor.first->line(), QLineF(100, 78, 148, 78));
    QCOMPARE(Joints(branch), (QList<QPoint>{{124, 78}, {217, 150}, {310, 250}}));

    // The click at x 340 hits bar 2 away from the branch end at 310, so it selects the bus.
    editor.click(QPoint(340, 250));
    QCOMPARE(editor.view()->selection, editor.second);
    // Rotating clockwise about (324, 250) makes the bar vertical from 226 to 274. The end's offset
    // (-14, 0) becomes (0, -14), giving (324, 236).
    editor.trigger("rotateCWAction");
    QCOMPARE(editor.second->line(), QLineF(324, 226, 324, 274));
    QCOMPARE(Joints(branch), (QList<QPoint>{{124, 78}, {217, 150}, {324, 236}}));
}

void BranchItemTest::renumberedBusMovesRegistryEntry()
{
    TwoBuses editor;
    BranchItem* branch = DrawBranch(editor, QPoint(124, 50), QPoint(324, 250));
    // The bus number is changed to 9 first, and renumber receives the old number 2. The branch's J
    // and its registry key follow from {1,2} to {1,9}.
    editor.second->bus.I() = 9;
    editor.second->renumber(2);
    QCOMPARE(branch->branch.J(), 9);
    QCOMPARE(BranchItems.keys(), QList<BranchKey>{BranchKey({1, 9}, "'1 '")});
}

void BranchItemTest::contextMenuDeletesBranch()
{
    TwoBuses editor;
    BranchItem* branch = DrawBranch(editor, QPoint(124, 50), QPoint(324, 250));
    QGraphicsScene* scene = editor.view()->scene();
    const qsizetype before = scene->items().size();
    editor.dialogs.menuChoices << "deleteAction";
    // menuChoices answers the next context menu, and menus records the action names it offered,
    // with "---" marking separators.
    editor.press(QPoint(224, 150), Qt::RightButton);
    editor.release(QPoint(224, 150), Qt::RightButton);
    QCOMPARE(editor.dialogs.menus.last(),
             (QStringList{"cutAction", "copyAction", "deleteAction", "---", "bringToFrontAction",
                          "sendToBackAction", "---", "showLabelAction", "propertiesAction"}));
    QVERIFY(BranchItems.isEmpty());
    QVERIFY(editor.first->branches.empty());
    QVERIFY(editor.second->branches.empty());
    // The item, its one segment and its label have left the scene.
    QCOMPARE(scene->items().size(), before - 3);
    // Deleting the selected branch also clears the view's selection.
    QVERIFY(!editor.view()->selection);
    (void)branch;
}

void BranchItemTest::documentRecordRoundTrip()
{
    TwoBuses editor;
    BranchItem* branch = DrawBranch(editor, QPoint(124, 50), QPoint(324, 250));
    // Two bends at (224, 150) and (274, 200) give three segments.
    editor.click(QPoint(224, 150));
    ShiftClick(editor, QPoint(224, 150));
    editor.click(QPoint(274, 200));
    ShiftClick(editor, QPoint(274, 200));
    branch->showLabel();
    branch->branch.R() = 0.01;
    branch->branch.X() = -0.3;
    branch->dataLabel();
    // The label is moved to the middle segment before writing, so the stored segment index is 1
    // rather than 0.
    branch->labelSegment = branch->segments.at(1);
    branch->placeLabel();
    // Written collects what the lambda streams into a byte array.
    const QByteArray bytes = Written([&](QDataStream& s) { s << *branch; });
    const QList<QPoint> joints = Joints(branch);
    const QPointF labelAt = branch->label.pos();
    // Clicking empty canvas clears the selection before the item is deleted.
    editor.click(QPoint(600, 400));
    delete branch;
    QVERIFY(BranchItems.isEmpty());

    QDataStream in(bytes);
    // The reader uses the Qt_3_3 stream format.
    in.setVersion(QDataStream::Qt_3_3);
    // The item is built empty on the scene and then filled by operator>>.
    auto* read = new BranchItem(editor.view()->scene());
    in >> *read;
    QCOMPARE(in.status(), QDataStream::Ok);
    // atEnd shows that the reader consumed every byte the writer produced.
    QVERIFY(in.atEnd());
    QCOMPARE(Joints(read), joints);
    QCOMPARE(read->segments.indexOf(read->labelSegment), 1);
    QCOMPARE(read->label.pos(), labelAt);
    QVERIFY(read->label.isVisible());
    QCOMPARE(read->label.text(), QString("0.0-j0.3"));
    QCOMPARE(read->branch.X(), -0.3);
    // Reading registers the branch under its key and links it into both buses.
    QCOMPARE(BranchItems.value({{1, 2}, "'1 '"}), read);
    QCOMPARE(editor.first->branches, std::vector<BranchItem*>{read});
    QCOMPARE(editor.second->branches, std::vector<BranchItem*>{read});
    // Writing the read item again gives the same bytes, so no field is lost or altered by the
    // round trip.
    QCOMPARE(Written([&](QDataStream& s) { s << *read; }), bytes);
}

void BranchItemTest::documentWithUnknownBusOrNoSegmentIsRefused_data()
{
    // Each row gives the J bus number and the segment count to stream. Only buses 1 and 2 exist,
    // so bus 7 is unknown, and counts of 0 or below are refused.
    QTest::addColumn<int>("toBus");
    QTest::addColumn<int>("segmentCount");
    QTest::newRow("to bus not drawn") << 7 << 1;
    QTest::newRow("no segment") << 2 << 0;
    QTest::newRow("negative segment count") << 2 << -3;
}

void BranchItemTest::documentWithUnknownBusOrNoSegmentIsRefused()
{
    QFETCH(int, toBus);
    QFETCH(int, segmentCount);
    TwoBuses editor;
    PTIBranch record;
    record.I() = 1;
    record.J() = toBus;
    // The stream is built by hand in the order operator>> reads it: four qint32 end coordinates,
    // the record, the segment count, then the label placement.
    const QByteArray bytes = Written([&](QDataStream& s) {
        s << qint32(124) << qint32(50) << qint32(324) << qint32(250) << record
          << qint32(segmentCount) << LabelPlacement();
    });
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_3_3);
    auto* read = new BranchItem(editor.view()->scene());
    in >> *read;
    // A refused record sets ReadCorruptData on the stream, leaves the item and its first segment
    // hidden, and registers nothing.
    QCOMPARE(in.status(), QDataStream::ReadCorruptData);
    QVERIFY(!read->isVisible());
    QVERIFY(!read->segments.first()->isVisible());
    QVERIFY(BranchItems.isEmpty());
    QVERIFY(editor.first->branches.empty());
    QVERIFY(editor.second->branches.empty());
    delete read;
}

void BranchItemTest::zeroLengthLabelSegmentKeepsFraction()
{
    TwoBuses editor;
    BranchItem* branch = DrawBranch(editor, QPoint(124, 50), QPoint(324, 250));
    editor.click(QPoint(224, 150));
    ShiftClick(editor, QPoint(224, 150));
    // The bend dragged onto the from end: the first segment has length 0.
    editor.drag(QPoint(224, 150), QPoint(124, 50));
    // Dragging the bend onto the from end makes the first segment zero length.
    QCOMPARE(Joints(branch).at(1), QPoint(124, 50));
    branch->labelSegment = branch->segments.first();
    branch->labelFraction = 0.25;
    // On the zero-length segment, storing the offset keeps the fraction at 0.25, and placing the
    // label still gives finite coordinates rather than NaN.
    branch->storeLabelOffset();
    QCOMPARE(branch->labelFraction, 0.25);
    branch->placeLabel();
    const LabelPlacement placement = branch->labelPlacement();
    // Both merged lengths of 0 return the given fraction 0.25 unchanged.
    QVERIFY(std::isfinite(placement.x) && std::isfinite(placement.y));
    // Removing the bend between two segments of length 0 keeps it too.
    QCOMPARE(FractionOnMergedSegment(0.0, 0.0, 0.25, true), 0.25);
}

void BranchItemTest::labelIsDraggedAlongItsSegments()
{
    TwoBuses editor;
    BranchItem* branch = DrawBranch(editor, QPoint(124, 50), QPoint(324, 250));
    ShiftClick(editor, QPoint(224, 150));
    // The bend is dragged to (324, 50), so one segment runs across at y 50 and the other runs down
    // at x 324 from 50 to 250.
    editor.drag(QPoint(224, 150), QPoint(324, 50));
    QCOMPARE(Joints(branch), (QList<QPoint>{{124, 50}, {324, 50}, {324, 250}}));
    PolylineSegment* across = branch->segments.at(0);
    PolylineSegment* down = branch->segments.at(1);
    branch->labelSegment = across;
    branch->labelFraction = 0.5;
    // The label is set halfway along the across segment and 8 px off it.
    branch->labelDistance = 8.0;
    branch->placeLabel();
    branch->showLabel();

    // Right along the first segment, then down into the second one's band.
    QPoint at = branch->label.centre();
    // The label is held at its centre, moved right in 4 px steps to x 316 or more, then down to y
    // 100 or more, into the down segment's band.
    editor.press(at);
    while (at.x() < 316)
        editor.moveHeld(at += QPoint(4, 0));
    while (at.y() < 100)
        editor.moveHeld(at += QPoint(0, 4));
    // Far away from every segment the label stays.
    const QPoint kept = branch->label.centre();
    // Moving 60 px further right leaves every segment's band, so the label keeps its last place.
    editor.moveHeld(at + QPoint(60, 0));
    QCOMPARE(branch->label.centre(), kept);
    editor.release(at + QPoint(60, 0));
    // After the release the label belongs to the down segment and is turned 90 degrees. Its
    // fraction is (y - 50) over the segment length of 200, and its distance is the horizontal gap
    // 324 - x.
    QCOMPARE(branch->labelSegment, down);
    QCOMPARE(branch->label.getAngle(), 90.0);
    QCOMPARE(branch->labelFraction, (kept.y() - 50) / 200.0);
    QCOMPARE(branch->labelDistance, 324.0 - kept.x());
    // The label rides on its segment when the bend moves: same fraction of
    // the new length, same distance (within the pixel the rectangle snaps to).
    editor.drag(QPoint(324, 50), QPoint(324, 90));
    // With the bend at y 90, the down segment is 160 long starting at 90, so the expected y is 90
    // + fraction × 160. The 2 px tolerance absorbs rounding.
    const QPoint expected(kept.x(), int(90 + branch->labelFraction * 160));
    QVERIFY((branch->label.centre() - expected).manhattanLength() <= 2);
}

void BranchItemTest::busEndStopsShortOfTheBranchEnd()
{
    TwoBuses editor;
    // The branch's from end sits at x 110 on bar 100..148.
    DrawBranch(editor, QPoint(110, 50), QPoint(324, 250));
    // Ends of bar 100..148 dragged toward the branch end at 110.
    editor.drag(QPoint(101, 50), QPoint(130, 50));
    // Dragging the left end from 101 to 130, past the branch end, leaves the bar starting at 100.
    QCOMPARE(editor.first->x1(), 100);
    editor.drag(QPoint(147, 50), QPoint(110, 50));
    // Dragging the right end from 147 to 110 stops it at 127 rather than at the branch end.
    QCOMPARE(editor.first->x2(), 127);
}

void BranchItemTest::deletedBusTakesItsBranchesAndTransformers()
{
    TwoBuses editor;
    DrawBranch(editor, QPoint(124, 50), QPoint(324, 250));
    // A transformer is drawn on the same pair of buses, so bus 1 carries one branch and one
    // transformer.
    DrawTransformer(editor, QPoint(140, 50), QPoint(340, 250));
    // x 104 lies on bar 1 but away from the branch end (124) and the transformer end (140), so the
    // click selects the bus.
    editor.click(QPoint(104, 50));
    QCOMPARE(editor.view()->selection, editor.first);
    editor.trigger("deleteAction");
    QVERIFY(BranchItems.isEmpty());
    QVERIFY(TransformerItems.isEmpty());
    QVERIFY(editor.second->branches.empty());
    QVERIFY(editor.second->transformers.empty());
    // Every item left must be a label, a bus, or a type below BranchKind.
    for (QGraphicsItem* item : editor.view()->scene()->items())
        QVERIFY(item->type() < BranchKind || item->type() == LabelKind || item->type() == BusKind);
}

void BranchItemTest::doubleClickOpensTheDialog()
{
    TwoBuses editor;
    DrawBranch(editor, QPoint(124, 50), QPoint(324, 250));
    // Clicking empty canvas first clears the selection, and then a double-click on the branch
    // midpoint opens its dialog.
    editor.click(QPoint(600, 400));
    // dialogsRun lists the names of the dialogs opened, so the check shows exactly one, the branch
    // dialog.
    editor.doubleClick(QPoint(224, 150));
    QCOMPARE(editor.dialogs.dialogsRun, QStringList{"BranchPropertiesDialog"});
    // Opening the dialog leaves the status line naming the branch.
    QCOMPARE(editor.status(), QString("Branch: 1"));
}

QTEST_MAIN(BranchItemTest)
#include "BranchItemTest.moc"
