/*
 * Exercises one bus's voltage label through the fixture. The tests cover how setAngle folds
 * angles, how swapLabel and horizontalLabel turn the label, how setText grows it, how a mouse drag
 * moves it, and how pullInto clamps its centre into a rectangle. init and cleanup build and
 * destroy a fresh EditorFixture around every test function and every data row. busLabel returns
 * the label of a bus added to that fixture, so the reference is good only until cleanup.
 */
#include <QtTest>

#include "EditorFixture.h"
#include "NetSettings.h"

// The label on its own: angle rule, swap, horizontal, text width, drag.
class LabelTest : public QObject {
    Q_OBJECT
private slots:
    void init() { editor = std::make_unique<EditorFixture>(); }
    void cleanup() { editor.reset(); }
    void anglesAreKeptInMinus180To180_data();
    void anglesAreKeptInMinus180To180();
    void swapTurnsByHalfATurnOnlyWhenTheStateChanges();
    void horizontalTwiceRestoresTheTurnedPolygon();
    void aWiderTextKeepsTheCentreAndTheTop();
    void dragFollowsTheCursorOnlyInsideTheZone();
    void pullStopsOnTheZonesNearEdge_data();
    void pullStopsOnTheZonesNearEdge();
    void pullAcrossTheOriginStopsOnTheNearEdgeToo();

private:
    // A bus with its voltage label shown; the label under test.
    Label& busLabel()
    {
        // Setting the global label type before addBus makes the new bus show its voltage label;
        // restoring default settings right after keeps the change from reaching later items or
        // tests.
        GlobalNetSettings.BusLabelType = "Voltage";
        BusItem* bus = editor->addBus(QPoint(200, 100));
        GlobalNetSettings = NetSettings();
        return bus->label;
    }
    std::unique_ptr<EditorFixture> editor;
};

void LabelTest::anglesAreKeptInMinus180To180_data()
{
    QTest::addColumn<bool>("swapped");
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("stored");
    // Stored angles lie in the half-open range from -180 to 180: 180 and 540 both fold to -180,
    // and -190 gains a full turn to 170.
    QTest::newRow("180") << false << 180.0 << -180.0;
    QTest::newRow("540") << false << 540.0 << -180.0;
    QTest::newRow("-190") << false << -190.0 << 170.0;
    QTest::newRow("90") << false << 90.0 << 90.0;
    // A swapped label stores half a turn more: 0 becomes 180 and folds to -180, and 90 becomes 270
    // and folds to -90.
    QTest::newRow("swapped 0") << true << 0.0 << -180.0;
    QTest::newRow("swapped 90") << true << 90.0 << -90.0;
}

void LabelTest::anglesAreKeptInMinus180To180()
{
    QFETCH(bool, swapped);
    QFETCH(double, angle);
    QFETCH(double, stored);
    Label& label = busLabel();
    if (swapped)
        label.swapLabel(true);
    label.setAngle(angle);
    QCOMPARE(label.getAngle(), stored);
}

void LabelTest::swapTurnsByHalfATurnOnlyWhenTheStateChanges()
{
    Label& label = busLabel();
    label.setAngle(90);
    label.swapLabel(false);  // already not swapped
    QCOMPARE(label.getAngle(), 90.0);
    label.swapLabel(true);
    QCOMPARE(label.getAngle(), -90.0);
    label.swapLabel(true);
    // A second swap to the same state leaves the angle where it is.
    QCOMPARE(label.getAngle(), -90.0);
    label.swapLabel(false);
    QCOMPARE(label.getAngle(), 90.0);
    label.horizontalLabel();
    label.swapLabel(true);  // a horizontal label does not swap
    QVERIFY(!label.isSwapped());
}

void LabelTest::horizontalTwiceRestoresTheTurnedPolygon()
{
    Label& label = busLabel();
    label.swapLabel(true);
    label.setAngle(90);
    // The turned polygon and angle are taken after both the swap and setAngle, to be compared once
    // horizontalLabel is undone.
    const QPolygonF turned = label.polygon();
    const double angle = label.getAngle();
    label.horizontalLabel();
    const QRect unturned(QPoint(0, 0), label.getTextRect().size());
    // Horizontal resets the polygon to the text rectangle's size at the origin, closed, so it has
    // five points with the first one repeated.
    QCOMPARE(label.polygon(), QPolygonF(QPolygon(unturned, true)));
    label.horizontalLabel();
    // The second call toggles back to the saved turned shape and angle.
    QCOMPARE(label.polygon(), turned);
    QCOMPARE(label.getAngle(), angle);
}

void LabelTest::aWiderTextKeepsTheCentreAndTheTop()
{
    Label& label = busLabel();
    label.setPosition(100, 40);
    const int w0 = label.getTextRect().width();
    label.setText(label.text() + "WWWW");
    const int grown = label.getTextRect().width() - w0;
    QVERIFY(grown > 0);
    // The left edge moves left by half the growth so the centre stays put: with a growth of 20 the
    // position goes from (100, 40) to (90, 40).
    QCOMPARE(label.pos(), QPointF(100 - grown * 0.5, 40));
    QCOMPARE(label.getTextRect().top(), 40);
}

void LabelTest::dragFollowsTheCursorOnlyInsideTheZone()
{
    Label& label = busLabel();
    const QPoint start = label.centre();
    editor->press(start);
    // Pressing the label makes it the item being dragged without selecting it, so deleting stays
    // disabled.
    QCOMPARE(editor->view()->currentItem, &label);
    QCOMPARE(editor->view()->selection, nullptr);
    QVERIFY(!editor->action("deleteAction")->isEnabled());
    editor->moveHeld(start + QPoint(3, 2));
    QCOMPARE(label.centre(), start + QPoint(3, 2));
    // Far out of the bus's label zone: the label stays.
    editor->moveHeld(start + QPoint(3, 200));
    // A move outside the zone is ignored rather than clamped; the label keeps its last accepted
    // place.
    QCOMPARE(label.centre(), start + QPoint(3, 2));
    editor->release(start + QPoint(3, 200));
    QVERIFY(!label.activated());
    QCOMPARE(editor->view()->currentItem, nullptr);
}

void LabelTest::pullStopsOnTheZonesNearEdge_data()
{
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QPoint>("end");
    // The zone spans x 74 to 125 and y 154 to 213, and each axis is clamped on its own: (100, 100)
    // only has y raised to 154, (300, 180) only has x cut to 125, and a point already inside is
    // left alone.
    QTest::newRow("straight down") << QPoint(100, 100) << QPoint(100, 154);
    QTest::newRow("straight left") << QPoint(300, 180) << QPoint(125, 180);
    QTest::newRow("to the corner") << QPoint(0, 0) << QPoint(74, 154);
    QTest::newRow("far off") << QPoint(90000, 250) << QPoint(125, 213);
    QTest::newRow("inside") << QPoint(90, 160) << QPoint(90, 160);
}

void LabelTest::pullStopsOnTheZonesNearEdge()
{
    QFETCH(QPoint, start);
    QFETCH(QPoint, end);
    Label& label = busLabel();
    // moveBy is relative, so the offset from the current centre puts the centre exactly on start.
    const QPoint d = start - label.centre();
    label.moveBy(d.x(), d.y());
    QCOMPARE(label.centre(), start);
    label.pullInto(QRect(QPoint(74, 154), QPoint(125, 213)));
    QCOMPARE(label.centre(), end);
}

void LabelTest::pullAcrossTheOriginStopsOnTheNearEdgeToo()
{
    // The centre is truncated toward zero, so it lags a move across 0 by a
    // pixel when the rectangle's size is even; texts of either parity.
    Label& label = busLabel();
    const struct {
        QRect zone;
        QPoint corner;
        QPoint edge;
    } cases[] = {
        {QRect(QPoint(5, 7), QPoint(60, 40)), QPoint(-300, -200), QPoint(5, 7)},
        {QRect(QPoint(-60, -40), QPoint(-5, -7)), QPoint(300, 200), QPoint(-5, -7)},
    };
    // Texts of one to four characters and of two and three lines vary the rectangle's width and
    // height.
    for (const char* text : {"1", "12", "123", "1234", "1\n2", "12\n34\n5"}) {
        label.setText(QString::fromLatin1(text));
        for (const auto& c : cases) {
            // setPosition sets the top-left corner, which puts the centre on the far side of the
            // origin from the zone before each pull.
            label.setPosition(c.corner.x(), c.corner.y());
            label.pullInto(c.zone);
            QCOMPARE(label.centre(), c.edge);
        }
    }
}

QTEST_MAIN(LabelTest)
#include "LabelTest.moc"
