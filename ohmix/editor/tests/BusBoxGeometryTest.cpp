#include <QtTest>

#include "BusBoxGeometry.h"

using namespace BusBoxGeometry;

namespace {

const Bar Horizontal{0, QPoint(100, 200), QPoint(148, 200)};
const Bar Vertical{1, QPoint(100, 150), QPoint(100, 198)};

} // namespace

// Pure geometry of the boxes hanging on a bus bar; the items' own tests drive
// the same rules through the mouse.
class BusBoxGeometryTest : public QObject {
    Q_OBJECT
private slots:
    void newBoxSitsBesideTheBar();
    void slideFollowsOnlyAPointerAheadOfTheBox();
    void releaseClampsToTheBarsReach();
    void flipMirrorsThroughTheBar();
    void turnKeepsTheGapToTheBar();
    void labelZoneGrowsTheBoxBySevenEighthsOfTheLabelHeight();
};

void BusBoxGeometryTest::newBoxSitsBesideTheBar()
{
    // Above a horizontal bar, centred on the press, bottom edge on y - 1.
    QCOMPARE(newBox(Horizontal, QPoint(100, 200)), QRect(QPoint(88, 168), QPoint(111, 199)));
    // Right of a vertical bar, one pixel off it.
    QCOMPARE(newBox(Vertical, QPoint(100, 200)), QRect(QPoint(101, 188), QPoint(132, 211)));
    QCOMPARE(boxSize(0), QSize(24, 32));
    QCOMPARE(boxSize(1), QSize(32, 24));
}

void BusBoxGeometryTest::slideFollowsOnlyAPointerAheadOfTheBox()
{
    const QRect box(QPoint(110, 168), QSize(24, 32));   // left 110, right 133
    QCOMPARE(slideStep(Horizontal, box, QPoint(115, 180), QPoint(120, 180)), -5);
    // The pointer has passed the box's right edge going left: the box waits.
    QCOMPARE(slideStep(Horizontal, box, QPoint(140, 180), QPoint(145, 180)), 0);
    QCOMPARE(slideStep(Horizontal, box, QPoint(125, 180), QPoint(120, 180)), 5);
    // Left of the box going right: the box waits.
    QCOMPARE(slideStep(Horizontal, box, QPoint(105, 180), QPoint(100, 180)), 0);
    // At the ends of the bar's reach.
    const QRect atLeft(QPoint(97, 168), QSize(24, 32));
    QCOMPARE(slideStep(Horizontal, atLeft, QPoint(100, 180), QPoint(105, 180)), 0);
    const QRect atRight(QPoint(127, 168), QSize(24, 32));
    QCOMPARE(slideStep(Horizontal, atRight, QPoint(140, 180), QPoint(135, 180)), 0);
    // Along a vertical bar the y coordinate counts.
    const QRect upright(QPoint(101, 160), QSize(32, 24));
    QCOMPARE(slideStep(Vertical, upright, QPoint(300, 170), QPoint(0, 165)), 5);
}

void BusBoxGeometryTest::releaseClampsToTheBarsReach()
{
    QCOMPARE(clampedTopLeft(Horizontal, QRect(80, 168, 24, 32)), QPoint(97, 168));
    QCOMPARE(clampedTopLeft(Horizontal, QRect(140, 168, 24, 32)), QPoint(128, 168));
    QCOMPARE(clampedTopLeft(Horizontal, QRect(110, 168, 24, 32)), QPoint(110, 168));
    QCOMPARE(clampedTopLeft(Vertical, QRect(101, 100, 32, 24)), QPoint(101, 147));
    QCOMPARE(clampedTopLeft(Vertical, QRect(101, 250, 32, 24)), QPoint(101, 178));
    const QRect box(QPoint(110, 168), QSize(24, 32));
    QCOMPARE(attachPosition(Horizontal, 2, box), 113);
    QCOMPARE(attachPosition(Horizontal, 3, box), 130);
    QCOMPARE(attachPosition(Horizontal, 1, box), 0);
    QCOMPARE(attachPosition(Vertical, 2, QRect(101, 160, 32, 24)), 163);
}

void BusBoxGeometryTest::flipMirrorsThroughTheBar()
{
    const QRect above(QPoint(88, 168), QPoint(111, 199));
    const QRect below = flippedBox(above, 0);
    QCOMPARE(below, QRect(QPoint(88, 201), QPoint(111, 232)));
    QCOMPARE(flippedBox(below, 180), above);
    QCOMPARE(flippedPoint(above, 0, QPointF(100, 150)), QPointF(100, 250));
    const QRect right(QPoint(101, 188), QPoint(132, 211));
    const QRect left = flippedBox(right, 90);
    QCOMPARE(left, QRect(QPoint(68, 188), QPoint(99, 211)));
    QCOMPARE(flippedBox(left, 270), right);
    QCOMPARE(flippedBox(right, 45), right);
}

void BusBoxGeometryTest::turnKeepsTheGapToTheBar()
{
    // A box above the bar (100, 200)-(148, 200) turned about the bar's centre.
    const QRect above(QPoint(112, 168), QPoint(135, 199));
    const QPointF centre(124, 200);
    QCOMPARE(turnedBox(above, centre, 90), QRect(QPoint(125, 188), QPoint(156, 211)));
    QCOMPARE(turnedBox(above, centre, -90), QRect(QPoint(92, 189), QPoint(123, 212)));
    QCOMPARE(turnedPoint(QPointF(124, 150), centre, 90), QPointF(174, 200));
    QCOMPARE(reducedAngle(450), 90);
    QCOMPARE(reducedAngle(-90), 270);
    QCOMPARE(reducedAngle(360), 0);
}

void BusBoxGeometryTest::labelZoneGrowsTheBoxBySevenEighthsOfTheLabelHeight()
{
    const QRect box(QPoint(88, 168), QPoint(111, 199));
    QCOMPARE(labelZone(box, 16), QRect(QPoint(74, 154), QPoint(125, 213)));
    QCOMPARE(labelZone(box, 19), QRect(QPoint(72, 152), QPoint(127, 215)));
}

QTEST_MAIN(BusBoxGeometryTest)
#include "BusBoxGeometryTest.moc"
