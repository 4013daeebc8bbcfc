/*
 * Drives CanvasView through a fresh EditorFixture in each test, using mouse clicks and drags, key
 * presses, named actions and scripted menus. The tests check the view's mode, selection, zoom,
 * extent and modified flag, together with the global registries BusItems, BranchItems and the
 * rest. An add action puts the view in an add mode whose status line asks for a click; the click
 * that completes it, or any other action, returns the view to SelectMode. Actions that need buses
 * are enabled from the number of buses present. Adding or deleting items leaves EditorNet out of
 * date until BringEditorNetUpToDate rebuilds it.
 */
#include <QtTest>

#include <QLabel>
#include <QMenuBar>

#include "BranchItem.h"
#include "DataError.h"
#include "EditorFixture.h"
#include "NetworkArguments.h"
#include "PolylineTestSupport.h"
#include "TransformerItem.h"

// The canvas view driven by real mouse events: add modes, selection, drags,
// zoom, delete and its menus.
class CanvasViewTest : public QObject {
    Q_OBJECT
private slots:
    void clickInAddBusModePlacesABus();
    void newBusesTakeTheNextNumberAfterTheLargest();
    void oneBusModesWaitForABus();
    void clickOnEmptyCanvasDeselectsAndRightClickOpensTheViewMenu();
    void zoomStepsAndTheirLimits();
    void deleteRemovesTheBusAndEmptiesTheNetworkWithTheLastOne();
    void addingABusLeavesTheNetworkToTheNextStudy();
    void aBusDraggedBeyondTheViewGrowsTheCanvas();
    void theExtentKeepsAnEdgeWhileAnItemHasIt();
    void menusAndOtherActionsEndAnAddMode();
    void zOrderCommandsLeaveTheDrawingUnmodified();
    void labelCommandsMarkTheDrawingModified();
    void clearingLeavesOnlyTheViewsOwnLines();
};

void CanvasViewTest::clickInAddBusModePlacesABus()
{
    EditorFixture editor;
    editor.trigger("addBusAction");
    QCOMPARE(editor.view()->mode, AddBusMode);
    QCOMPARE(editor.status(), QString("Add New Bus: Click where!"));
    editor.click(QPoint(100, 50));
    QCOMPARE(editor.view()->mode, SelectMode);
    QCOMPARE(BusItems.size(), 1);
    BusItem* bus = BusItems.first();
    QCOMPARE(bus->number(), 1);
    QCOMPARE(QString::fromStdString(bus->bus.NAME()), QString("'B1      '"));
    // A new bar is 48 px long and centred on the click, so (100, 50) gives x from 76 to 124.
    QCOMPARE(bus->line(), QLineF(76, 50, 124, 50));
    QVERIFY(editor.view()->modified);
    QVERIFY(bus->isVisible());
    // The new bus becomes the selection, so the selection commands are enabled.
    QCOMPARE(editor.view()->selection, bus);
    QCOMPARE(editor.status(), QString("Bus: 'B1      '"));
    QVERIFY(editor.action("deleteAction")->isEnabled());
    QVERIFY(editor.action("rotateCWAction")->isEnabled());
    // One bus allows generators, loads and capacitors; branches need two.
    QVERIFY(editor.action("addGeneratorAction")->isEnabled());
    // The branch and transformer actions stay disabled until a second bus exists.
    QVERIFY(!editor.action("addBrunchAction")->isEnabled());
    editor.addBus(QPoint(300, 50));
    QVERIFY(editor.action("addBrunchAction")->isEnabled());
    QVERIFY(editor.action("addTransformerAction")->isEnabled());
}

void CanvasViewTest::newBusesTakeTheNextNumberAfterTheLargest()
{
    EditorFixture editor;
    BusItem* third = editor.addBus(QPoint(100, 50));
    third->bus.I() = 3;
    // Renumbering to 3 leaves 3 as the largest number, so the next bus takes 4, not 2.
    third->renumber(1);
    BusItem* seventh = editor.addBus(QPoint(100, 150));
    QCOMPARE(seventh->number(), 4);
    seventh->bus.I() = 7;
    // After 4 becomes 7 the largest number is 7, and the next bus takes 8 although only two buses
    // exist.
    seventh->renumber(4);
    QCOMPARE(editor.addBus(QPoint(100, 250))->number(), 8);
    QCOMPARE(BusItems.keys(), QList<int>({3, 7, 8}));
}

void CanvasViewTest::oneBusModesWaitForABus()
{
    EditorFixture editor;
    BusItem* bus = editor.addBus(QPoint(100, 100));
    editor.trigger("addGeneratorAction");
    editor.click(QPoint(300, 300));  // beside every bus: nothing changes
    QCOMPARE(editor.view()->mode, AddGeneratorMode);
    QCOMPARE(editor.status(), QString("Add New Generator: Select the bus!"));
    // The click on the bus adds the generator to it and returns to SelectMode with no bus left
    // picked.
    editor.click(QPoint(100, 100));
    QCOMPARE(FirstPickedBus, nullptr);
    QCOMPARE(editor.view()->mode, SelectMode);
    QCOMPARE(bus->generators.size(), std::size_t(1));

    editor.addBus(QPoint(300, 100));
    editor.trigger("addBrunchAction");
    // A branch takes two picks: the first greys the bus and stores it in FirstPickedBus along with
    // the click point.
    editor.click(QPoint(100, 100));
    QCOMPARE(editor.view()->mode, BranchSecondBusMode);
    QCOMPARE(bus->colour, QColor(Qt::gray));
    QCOMPARE(editor.status(), QString("Add New Branch: Select second bus!"));
    editor.click(QPoint(100, 100));  // the same bus again
    // Picking the first bus again does not count as the second pick, so the mode and the stored
    // pick stay.
    QCOMPARE(editor.view()->mode, BranchSecondBusMode);
    QCOMPARE(FirstPickedBus, bus);
    QCOMPARE(FirstPickPoint, QPoint(100, 100));
    editor.trigger("zoomInAction");  // any action ends the mode
    QCOMPARE(editor.view()->mode, SelectMode);
    // Ending the mode turns the picked bus black again and forgets it.
    QCOMPARE(bus->colour, QColor(Qt::black));
    QCOMPARE(FirstPickedBus, nullptr);
}

void CanvasViewTest::clickOnEmptyCanvasDeselectsAndRightClickOpensTheViewMenu()
{
    EditorFixture editor;
    BusItem* bus = editor.addBus(QPoint(100, 100));
    QVERIFY(bus->activated());
    // The right click on empty canvas deselects the bus before the menu opens.
    editor.click(QPoint(300, 300), Qt::RightButton);
    QVERIFY(!bus->activated());
    QCOMPARE(editor.view()->selection, nullptr);
    QVERIFY(!editor.action("deleteAction")->isEnabled());
    QCOMPARE(editor.dialogs.menus.size(), 1);
    QCOMPARE(editor.dialogs.menus.first(),
             QStringList({"pasteAction", "---", "addBusAction", "addBrunchAction",
                          "addGeneratorAction", "addLoadAction", "addCapacitorAction",
                          "addTransformerAction"}));
    // Picking addBusAction from the view menu enters the add mode just as the toolbar action does.
    editor.dialogs.menuChoices << "addBusAction";
    editor.click(QPoint(300, 300), Qt::RightButton);
    QCOMPARE(editor.view()->mode, AddBusMode);
}

void CanvasViewTest::zoomStepsAndTheirLimits()
{
    EditorFixture editor;
    editor.trigger("zoomInAction");
    // Each zoom step adds 10 percent and does not mark the drawing modified.
    QCOMPARE(editor.window->zoomLabel->text(), QString("Zoom = 110%"));
    QVERIFY(!editor.view()->modified);
    for (int i = 1; i < 10; ++i)
        editor.trigger("zoomInAction");
    // Nine more steps reach 200%, where zooming in is disabled.
    QCOMPARE(editor.window->zoomLabel->text(), QString("Zoom = 200%"));
    QVERIFY(!editor.action("zoomInAction")->isEnabled());
    // The view's transform carries the zoom as its horizontal scale.
    QCOMPARE(editor.view()->transform().m11(), editor.view()->zoom);
    for (int i = 0; i < 14; ++i)
        editor.trigger("zoomOutAction");
    // Fourteen steps of 10 percent take 200% down to 60%, where zooming out is disabled.
    QCOMPARE(editor.window->zoomLabel->text(), QString("Zoom = 60%"));
    QVERIFY(!editor.action("zoomOutAction")->isEnabled());
    QVERIFY(editor.action("zoomInAction")->isEnabled());
    // A zoomed view still places a bus under the click.
    BusItem* bus = editor.addBus(QPoint(200, 100));
    QCOMPARE(bus->line(), QLineF(176, 100, 224, 100));
}

void CanvasViewTest::deleteRemovesTheBusAndEmptiesTheNetworkWithTheLastOne()
{
    EditorFixture editor;
    editor.addBus(QPoint(100, 100));
    editor.addBus(QPoint(300, 100));
    BringEditorNetUpToDate();
    QCOMPARE(EditorNet.Buses.size(), std::size_t(2));
    // x 110 lies on the first bar (76 to 124), so the click selects it.
    editor.click(QPoint(110, 100));
    editor.view()->modified = false;
    QTest::keyClick(editor.viewport(), Qt::Key_Delete);
    // The Delete key removes the selected bus from BusItems and marks the drawing modified.
    QCOMPARE(BusItems.keys(), QList<int>({2}));
    QVERIFY(editor.view()->modified);
    QVERIFY(!editor.action("deleteAction")->isEnabled());
    // One bus left is not enough for a branch.
    QVERIFY(!editor.action("addBrunchAction")->isEnabled());
    BringEditorNetUpToDate();
    QCOMPARE(EditorNet.Buses.size(), std::size_t(1));
    // With nothing selected the status line shows KAVRIN.
    QCOMPARE(editor.status(), QString("KAVRIN"));

    editor.click(QPoint(300, 100));
    editor.trigger("deleteAction");
    // Deleting the last bus also empties EditorNet and makes it invalid, and the one-bus actions
    // turn off.
    QVERIFY(BusItems.isEmpty());
    QVERIFY(EditorNet.Buses.empty());
    QVERIFY(!EditorNet.Valid);
    QVERIFY(!editor.action("addGeneratorAction")->isEnabled());
    // Scripts get the ordinary answer for a network that is not valid.
    QVERIFY_THROWS_EXCEPTION(DataError, NetworkNamed("enet"));
}

// An added item only marks the network out of date: it points at no record
// until the next study builds it on the new one.
void CanvasViewTest::addingABusLeavesTheNetworkToTheNextStudy()
{
    EditorFixture editor;
    BringEditorNetUpToDate();
    editor.addBus(QPoint(100, 100));
    QVERIFY(!EditorNetBuilt);
    // The record list stays empty until the rebuild.
    QVERIFY(EditorNet.Buses.empty());
    BringEditorNetUpToDate();
    QCOMPARE(EditorNet.Buses.size(), std::size_t(1));
    // The rebuilt network points at the bus record held inside the BusItem.
    QCOMPARE(EditorNet.Buses.front(), &BusItems.first()->bus);
}

void CanvasViewTest::aBusDraggedBeyondTheViewGrowsTheCanvas()
{
    EditorFixture editor;
    // At first the scene is exactly as large as the viewport, and there is no horizontal scroll
    // bar.
    QCOMPARE(editor.view()->sceneRect().size().toSize(), editor.viewport()->size());
    QCOMPARE(editor.view()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    BusItem* bus = editor.addBus(QPoint(100, 100));
    const int edge = editor.viewport()->width() - 10;
    // The press at 100 is the bar's centre, so the whole bar moves; the centre ends 10 px inside
    // the viewport and the right end 24 px further, past its width.
    editor.drag(QPoint(100, 100), QPoint(edge, 100));
    QCOMPARE(bus->x2(), edge + 24);
    QCOMPARE(editor.view()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // extentRight follows the bar's aligned bounding rectangle, and the scene is made that wide.
    QCOMPARE(editor.view()->extentRight, int(bus->sceneBoundingRect().toAlignedRect().right()));
    QCOMPARE(int(editor.view()->sceneRect().width()), editor.view()->extentRight);
}

// Two buses share their right edge: deleting one keeps it.
void CanvasViewTest::theExtentKeepsAnEdgeWhileAnItemHasIt()
{
    EditorFixture editor;
    CanvasView* view = editor.view();
    // The inner bar runs from 26 to 74, and the other two run from 76 to 124, sharing their right
    // edge.
    const BusItem* inner = editor.addBus(QPoint(50, 300));
    editor.addBus(QPoint(100, 100));
    editor.addBus(QPoint(100, 200));
    view->fitCanvas();
    const int right = view->extentRight;
    for (const int y : {100, 200}) {
        editor.click(QPoint(100, y));
        editor.trigger("deleteAction");
        view->fitCanvas();
        // After the first delete, the other bar at x 100 still holds the edge; after the second
        // delete only the inner bar is left, and the extent shrinks to its edge.
        QCOMPARE(view->extentRight, y == 100 ? right : inner->sceneBoundingRect().toAlignedRect().right());
    }
}

void CanvasViewTest::menusAndOtherActionsEndAnAddMode()
{
    EditorFixture editor;
    // Each of these actions ends AddBusMode, including fileNewAction on an empty drawing.
    for (const char* name : {"cutAction", "copyAction", "pasteAction", "fileNewAction"}) {
        editor.trigger("addBusAction");
        editor.trigger(name);
        QCOMPARE(editor.view()->mode, SelectMode);
    }
    editor.trigger("addBusAction");
    // Toggling Snap also ends the mode.
    editor.action("Snap")->toggle();
    QCOMPARE(editor.view()->mode, SelectMode);
    editor.trigger("addBusAction");
    QMenu* edit = editor.window->menuBar()->actions().at(1)->menu();
    QCOMPARE(edit->title(), QString("&Edit"));
    // The Edit menu's aboutToShow signal alone ends the mode.
    emit edit->aboutToShow();
    QCOMPARE(editor.view()->mode, SelectMode);
}

void CanvasViewTest::zOrderCommandsLeaveTheDrawingUnmodified()
{
    EditorFixture editor;
    BusItem* first = editor.addBus(QPoint(100, 100));
    // Bars at 100 and 110 overlap from x 86 to 134, so z-order decides which one a click there
    // hits.
    BusItem* second = editor.addBus(QPoint(110, 100));  // overlapping bars
    BringEditorNetUpToDate();
    QVERIFY(second->zValue() > first->zValue());
    editor.view()->modified = false;
    // The second bus is still selected from its addition, so it is the one sent to BottomZ.
    editor.trigger("sendToBackAction");
    QCOMPARE(second->zValue(), double(BottomZ));
    // Z-order changes do not mark the drawing modified.
    QVERIFY(!editor.view()->modified);
    editor.click(QPoint(110, 100));  // the first bar is on top now
    QCOMPARE(editor.view()->selection, first);
    editor.view()->modified = false;
    editor.trigger("bringToFrontAction");
    QCOMPARE(first->zValue(), double(TopZ));
    QVERIFY(!editor.view()->modified);
    // Neither z-order command marks the network out of date.
    QVERIFY(EditorNetBuilt);
    QCOMPARE(EditorNet.Buses.size(), std::size_t(2));
    // clearAll empties the registries and the network, resets TopZ and BottomZ to 0 and drops the
    // selection.
    editor.view()->clearAll();
    QVERIFY(BusItems.isEmpty());
    QVERIFY(EditorNet.Buses.empty());
    QVERIFY(!EditorNet.Valid);
    QCOMPARE(TopZ, 0);
    QCOMPARE(BottomZ, 0);
    QCOMPARE(editor.view()->selection, nullptr);
}

// The document stores each label's visibility, direction and orientation.
void CanvasViewTest::labelCommandsMarkTheDrawingModified()
{
    EditorFixture editor;
    editor.addBus(QPoint(100, 100));
    // Each command acts on the label of the bus just added, which is selected.
    for (const char* command : {"showLabelAction", "horizontalLabelAction", "hideLabelAction"}) {
        // Cleared before each command so that each one must set the flag itself.
        editor.view()->modified = false;
        editor.trigger(command);
        QVERIFY2(editor.view()->modified, command);
    }
}

void CanvasViewTest::clearingLeavesOnlyTheViewsOwnLines()
{
    EditorFixture editor;
    QGraphicsScene* scene = editor.view()->canvas();
    // Items the view keeps on its scene from the start; the guide and mask lines are among them,
    // as checked below.
    const int ownLines = int(scene->items().size());
    editor.addBus(QPoint(100, 100));
    editor.addBus(QPoint(300, 100));
    editor.trigger("addGeneratorAction");
    // Clicks 1 px below the bars attach the generator to bus 1, and the load and capacitor to bus
    // 2.
    editor.click(QPoint(100, 101));
    editor.trigger("addLoadAction");
    editor.click(QPoint(300, 101));
    editor.trigger("addCapacitorAction");
    editor.click(QPoint(310, 101));
    QVERIFY(DrawBranch(editor, QPoint(110, 100), QPoint(290, 100)));
    QVERIFY(DrawTransformer(editor, QPoint(90, 100), QPoint(310, 100)));
    editor.trigger("sendToBackAction");
    // A bend made later (Shift+click): its segment stands apart from its
    // line's others on the scene.
    editor.click(QPoint(200, 100));
    ShiftClick(editor, QPoint(200, 100));
    // One bend gives the two lines a third segment between them.
    QCOMPARE(BranchItems.first()->segments.size() + TransformerItems.first()->segments.size(), 3);
    QVERIFY(int(scene->items().size()) > ownLines + 12);

    // clearItems removes every drawn item, bend segments included, and keeps the view's own lines
    // on the scene.
    editor.view()->clearItems();
    QCOMPARE(int(scene->items().size()), ownLines);
    for (QGraphicsItem* line : {static_cast<QGraphicsItem*>(&editor.view()->horizontalGuide),
                                static_cast<QGraphicsItem*>(&editor.view()->verticalGuide),
                                static_cast<QGraphicsItem*>(&editor.view()->bottomMask),
                                static_cast<QGraphicsItem*>(&editor.view()->rightMask)})
        QCOMPARE(line->scene(), scene);
    QVERIFY(BusItems.isEmpty() && BranchItems.isEmpty() && TransformerItems.isEmpty());
    QVERIFY(GeneratorItems.isEmpty() && LoadItems.isEmpty() && CapacitorItems.isEmpty());
    // The extent returns to 0, and the one-bus actions turn off.
    QCOMPARE(editor.view()->extentRight, 0);
    QVERIFY(!editor.action("addGeneratorAction")->isEnabled());
    // The view goes on as before.
    BusItem* bus = editor.addBus(QPoint(200, 200));
    QVERIFY(bus);
    // Numbering starts again at 1 after the clear.
    QCOMPARE(bus->number(), 1);
    QCOMPARE(scene->items(QPointF(200, 200)).contains(bus), true);
    // Nothing of the old drawing is left in the extent.
    editor.view()->fitCanvas();
    QCOMPARE(editor.view()->extentRight, bus->sceneBoundingRect().toAlignedRect().right());
}

QTEST_MAIN(CanvasViewTest)
#include "CanvasViewTest.moc"
