/*
 * Tests that drive generator, load and capacitor items through an EditorFixture by triggering
 * named actions, clicking on a bus, dragging and opening scripted property dialogs. Each test then
 * checks the item's box, angle and label position, the GeneratorItems, LoadItems and
 * CapacitorItems registries, and the bus record the item changes. The helpers trigger an add
 * action, click, and take the view's selection as the new item; busAt100x200 lays the bus down and
 * optionally turns it. restingCorner recomputes the label pull on its own, so expectations follow
 * the font in use. A dialog script or menu choice must be queued before the click or action that
 * opens it.
 */
#include <QtTest>

#include <QCheckBox>

#include "CapacitorItem.h"
#include "EditorFixture.h"
#include "GeneratorItem.h"
#include "LoadItem.h"
#include "NetSettings.h"

namespace {

// Add Generator, Add Load or Add Capacitor, then a click on the bus at p.
template <typename Kind>
Kind* addTo(const EditorFixture& editor, const char* action, const QPoint& p)
{
    // The add action must come before the click; the click on the bus is what places the item.
    editor.trigger(action);
    editor.click(p);
    // qgraphicsitem_cast yields null when the selection is not of this kind, as after a refused
    // second load or capacitor.
    return qgraphicsitem_cast<Kind*>(editor.view()->selection);
}

GeneratorItem* addGenerator(const EditorFixture& editor, const QPoint& p)
{
    return addTo<GeneratorItem>(editor, "addGeneratorAction", p);
}

LoadItem* addLoad(const EditorFixture& editor, const QPoint& p)
{
    return addTo<LoadItem>(editor, "addLoadAction", p);
}

CapacitorItem* addCapacitor(const EditorFixture& editor, const QPoint& p)
{
    return addTo<CapacitorItem>(editor, "addCapacitorAction", p);
}

// A bus at (100, 200): bar 76..124; vertical (176..224) when turned.
BusItem* busAt100x200(const EditorFixture& editor, bool vertical)
{
    BusItem* bus = editor.addBus(QPoint(100, 200));
    // Turning the 48-pixel bar 76..124 about (100, 200) gives the vertical reach 176..224.
    if (vertical)
        editor.trigger("rotateCWAction");
    return bus;
}

QPoint labelAt(const BusBoxItem* item)
{
    return item->label.pos().toPoint();
}

// Where a label of `size` placed with its top-left at `corner` comes to rest
// when it is moved the least along each axis that brings its centre into the
// box's zone: the box grown by 7/8 of the label's height on every side.
QPoint restingCorner(const QPoint& corner, const QRect& box, const QSize& size)
{
    // Integer division: a label 16 high gives d = 14 and one 19 high gives d = 16, so box (88,
    // 168)-(111, 199) with height 16 has zone (74, 154)-(125, 213).
    const int d = size.height() * 7 / 8;
    const QRect zone = box.adjusted(-d, -d, d, d);
    // The centre uses (w - 1) / 2, so a 40-wide label has its centre 19 pixels right of the
    // corner.
    const QPoint c = corner + QPoint((size.width() - 1) / 2, (size.height() - 1) / 2);
    // The shift is positive below low, negative above high and zero inside: v = 70 with low 74
    // gives 4.
    const auto into = [](int v, int low, int high) { return v < low ? low - v : (v > high ? high - v : 0); };
    return corner + QPoint(into(c.x(), zone.left(), zone.right()), into(c.y(), zone.top(), zone.bottom()));
}

} // namespace

// Generators, loads and capacitors hanging on bus bars, driven by the mouse
// and the window's actions.
class BusBoxItemsTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs the next slot once per row added here, fetching each column by name.
    void newBoxesSitBesideTheBar_data();
    void newBoxesSitBesideTheBar();
    void dragSlidesWithinTheBarsReach();
    void flipGoesToTheOtherSideAndBack();
    void boxesTurnAndMoveWithTheirBus();
    void generatorsTakeTheFirstFreeIdentifier();
    void secondLoadAndCapacitorAreRefused();
    void busRecordCarriesTheLoad();
    void swingBusStaysTheSwingBus();
    void otherBusesFollowTheirGenerators();
    void labelsShowTheRecords();
    void renumberedBusRekeysItsItems();
    void contextMenuOffersTheBoxCommands();
};

void BusBoxItemsTest::newBoxesSitBesideTheBar_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<QRect>("box");
    QTest::addColumn<int>("angle");
    QTest::addColumn<QPoint>("label");
    QTest::addColumn<bool>("pulled");
    // A 24 x 32 box centred on x = 100 spans 88..111 and ends one pixel above the bar at y 200; a
    // 32 x 24 box starts at x 101 and is centred on y 200.
    const QRect above(QPoint(88, 168), QPoint(111, 199));
    const QRect right(QPoint(101, 188), QPoint(132, 211));
    // A new load's label is pulled into its zone, as a read does; how far
    // depends on the text's size in the font in use.
    QTest::newRow("generator above") << "addGeneratorAction" << false << above << 0 << QPoint(100, 156) << false;
    // Only load rows set pulled, so their expected label is run through restingCorner rather than
    // compared as given.
    QTest::newRow("load above") << "addLoadAction" << false << above << 0 << QPoint(100, 156) << true;
    QTest::newRow("capacitor above") << "addCapacitorAction" << false << above << 0 << QPoint(100, 156) << false;
    QTest::newRow("generator right") << "addGeneratorAction" << true << right << 90 << QPoint(109, 216) << false;
    QTest::newRow("load right") << "addLoadAction" << true << right << 90 << QPoint(109, 216) << true;
    QTest::newRow("capacitor right") << "addCapacitorAction" << true << right << 90 << QPoint(123, 203) << false;
}

void BusBoxItemsTest::newBoxesSitBesideTheBar()
{
    QFETCH(QString, action);
    QFETCH(bool, vertical);
    QFETCH(QRect, box);
    QFETCH(int, angle);
    QFETCH(QPoint, label);
    QFETCH(bool, pulled);
    EditorFixture editor;
    busAt100x200(editor, vertical);
    // trigger takes a C string, so the row's action name is converted.
    editor.trigger(action.toLatin1().constData());
    editor.click(vertical ? QPoint(101, 200) : QPoint(100, 201));
    // The common base type lets one test cover all three kinds.
    auto* item = dynamic_cast<BusBoxItem*>(editor.view()->selection);
    QVERIFY(item);
    QCOMPARE(item->box(), box);
    QCOMPARE(item->angle, angle);
    // The label's size is read from the item, so the expectation follows the font.
    const QSize size = item->label.getTextRect().size();
    QCOMPARE(labelAt(item), pulled ? restingCorner(label, box, size) : label);
    QCOMPARE(editor.view()->mode, SelectMode);
    QVERIFY(editor.view()->modified);
    QVERIFY(item->isVisible());
}

void BusBoxItemsTest::dragSlidesWithinTheBarsReach()
{
    EditorFixture editor;
    busAt100x200(editor, false);
    GeneratorItem* gen = addGenerator(editor, QPoint(100, 201));
    editor.drag(QPoint(100, 185), QPoint(300, 185));
    // The box may overhang each bar end by 3 pixels: width 24 puts its right edge at 104 + 23 =
    // 127 = 124 + 3.
    QCOMPARE(gen->box().left(), 124 - 20);
    QCOMPARE(gen->box().top(), 168);
    // The press at x 115 lies inside the box now spanning 104..127, and the drag stops the left
    // edge at 76 - 3 = 73.
    editor.drag(QPoint(115, 185), QPoint(0, 185));
    QCOMPARE(gen->box().left(), 76 - 3);

    BusItem* upright = editor.addBus(QPoint(400, 200));
    editor.trigger("rotateCWAction");
    LoadItem* load = addLoad(editor, QPoint(401, 200));
    editor.drag(QPoint(415, 200), QPoint(415, 400));
    // Along a vertical bar the clamp works on y, and x stays one pixel right of the bar.
    QCOMPARE(load->box().top(), upright->y2() - 20);
    QCOMPARE(load->box().left(), 401);
}

void BusBoxItemsTest::flipGoesToTheOtherSideAndBack()
{
    EditorFixture editor;
    busAt100x200(editor, false);
    CapacitorItem* cap = addCapacitor(editor, QPoint(100, 201));
    const QRect above = cap->box();
    const QPoint label = labelAt(cap);
    editor.trigger("flipAction");
    QCOMPARE(cap->angle, 180);
    // The box is mirrored through the bar's line y = 200: top 168 maps to 232 and bottom 199 to
    // 201.
    QCOMPARE(cap->box(), QRect(QPoint(88, 201), QPoint(111, 232)));
    QVERIFY(labelAt(cap).y() > 200);
    editor.trigger("flipAction");
    QCOMPARE(cap->angle, 0);
    QCOMPARE(cap->box(), above);
    // A second flip restores the label exactly, so a flip undoes itself.
    QCOMPARE(labelAt(cap), label);
}

void BusBoxItemsTest::boxesTurnAndMoveWithTheirBus()
{
    EditorFixture editor;
    BusItem* bus = busAt100x200(editor, false);
    GeneratorItem* gen = addGenerator(editor, QPoint(112, 201));
    // The press at x 112 centres the 24-wide box at 100..123.
    QCOMPARE(gen->box(), QRect(QPoint(100, 168), QPoint(123, 199)));
    editor.view()->select(bus);
    editor.trigger("rotateCWAction");
    // Turned about the bar's centre (100, 200): right of the bar, one pixel off.
    QCOMPARE(gen->angle, 90);
    // Rotating a screen point clockwise by 90 sends offset (dx, dy) to (-dy, dx): corner (100,
    // 168) goes to (132, 200) and (123, 199) to (101, 223).
    QCOMPARE(gen->box(), QRect(QPoint(101, 200), QPoint(132, 223)));
    // The counter-clockwise turn returns the box exactly to where it started.
    editor.trigger("rotateCCWAction");
    QCOMPARE(gen->angle, 0);
    QCOMPARE(gen->box(), QRect(QPoint(100, 168), QPoint(123, 199)));

    const QPoint label = labelAt(gen);
    // The press at (90, 200) lies on the bar, so the bus moves and takes its generator and label
    // along by (40, 40): (100, 168) becomes (140, 208).
    editor.drag(QPoint(90, 200), QPoint(130, 240));
    QCOMPARE(gen->box().topLeft(), QPoint(140, 208));
    QCOMPARE(labelAt(gen), label + QPoint(40, 40));
}

void BusBoxItemsTest::generatorsTakeTheFirstFreeIdentifier()
{
    EditorFixture editor;
    BusItem* bus = busAt100x200(editor, false);
    QStringList ids;
    // Identifiers are quoted and padded to two characters, which is why "'1 '" carries a space and
    // "'10'" does not.
    for (int k = 0; k < 10; ++k)
        ids << QString::fromStdString(addGenerator(editor, QPoint(100, 202))->generator.ID());
    QCOMPARE(ids, QStringList({"'1 '", "'2 '", "'3 '", "'4 '", "'5 '", "'6 '", "'7 '", "'8 '", "'9 '", "'10'"}));
    QCOMPARE(GeneratorItems.size(), 10);
    // Registry keys pair the bus number with the identifier.
    GeneratorItem* first = GeneratorItems.value({1, "'1 '"});
    editor.view()->select(first);
    editor.trigger("deleteAction");
    QCOMPARE(bus->generators.size(), std::size_t(9));
    QVERIFY(!GeneratorItems.contains({1, "'1 '"}));
    // The freed identifier is reused rather than an eleventh number being taken.
    QCOMPARE(addGenerator(editor, QPoint(100, 202))->generator.ID(), std::string("'1 '"));
    // Another bus starts again at 1.
    editor.addBus(QPoint(300, 200));
    QCOMPARE(addGenerator(editor, QPoint(300, 202))->generator.ID(), std::string("'1 '"));
}

void BusBoxItemsTest::secondLoadAndCapacitorAreRefused()
{
    EditorFixture editor;
    BusItem* bus = busAt100x200(editor, false);
    addLoad(editor, QPoint(100, 202));
    addCapacitor(editor, QPoint(100, 202));
    editor.trigger("addLoadAction");
    editor.click(QPoint(100, 202));
    editor.trigger("addCapacitorAction");
    editor.click(QPoint(100, 202));
    // The fixture records each warning text; both refused items leave the bus counts at one.
    QCOMPARE(editor.dialogs.warnings,
             QStringList({"Irregular Input: There may be only one Load on a Bus !",
                          "Irregular Input: There may be only one Capacitor on a Bus !"}));
    QCOMPARE(bus->loads.size(), std::size_t(1));
    QCOMPARE(bus->capacitors.size(), std::size_t(1));
    QCOMPARE(editor.view()->mode, SelectMode);
    // A second generator is welcome.
    addGenerator(editor, QPoint(100, 202));
    addGenerator(editor, QPoint(100, 202));
    QCOMPARE(bus->generators.size(), std::size_t(2));
}

void BusBoxItemsTest::busRecordCarriesTheLoad()
{
    EditorFixture editor;
    BusItem* bus = busAt100x200(editor, false);
    // These values are set before any load exists, so the zeros below show that adding a load
    // overwrites them.
    bus->bus.PL() = 40.0;
    bus->bus.QL() = 10.0;
    LoadItem* load = addLoad(editor, QPoint(100, 202));
    QCOMPARE(bus->bus.PL(), 0.0);
    QCOMPARE(bus->bus.QL(), 0.0);
    QCOMPARE(load->load.ID(), std::string("'1 '"));

    // The press at (100, 185) lies inside the load's box (88..111 by 168..199).
    editor.dialogs.dialogScripts << FillAndPressOK({{"editPL", "12.5"}, {"editQL", "-3"}});
    editor.doubleClick(QPoint(100, 185));
    QCOMPARE(editor.dialogs.dialogsRun, QStringList({"LoadPropertiesDialog"}));
    QCOMPARE(load->load.PL(), 12.5);
    QCOMPARE(bus->bus.PL(), 12.5);
    QCOMPARE(bus->bus.QL(), -3.0);
    // The label shows P and Q with one decimal, with the sign of Q before the j.
    QCOMPARE(load->label.text(), QString("12.5-j3.0"));
    QCOMPARE(editor.status(), QString("Load: 1"));

    // Only the curve changed: still copied back, and the bus keeps the load.
    editor.view()->modified = false;
    editor.dialogs.dialogScripts << FillAndPressOK({{"editA", "7"}});
    editor.doubleClick(QPoint(100, 185));
    // The dialog field editA lands in the first cost coefficient.
    QCOMPARE(load->cost.Coefficients.at(0), 7.0);
    QVERIFY(editor.view()->modified);
    QCOMPARE(bus->bus.PL(), 12.5);

    // Deleting the load sets the bus record's PL and QL back to zero.
    editor.trigger("deleteAction");
    QVERIFY(LoadItems.isEmpty());
    QCOMPARE(bus->bus.PL(), 0.0);
    QCOMPARE(bus->bus.QL(), 0.0);
}

void BusBoxItemsTest::swingBusStaysTheSwingBus()
{
    EditorFixture editor;
    BusItem* bus = busAt100x200(editor, false);
    // Type 3 is the swing type; the checks below show that adding, editing, switching off and
    // deleting a generator all leave it unchanged.
    bus->bus.IDE() = 3;
    GeneratorItem* gen = addGenerator(editor, QPoint(100, 202));
    QCOMPARE(bus->bus.IDE(), 3);

    // Accepted in service, nothing changed: the unit keeps its output.
    gen->generator.QG() = 5.0;
    // An empty list presses OK without touching any field.
    editor.dialogs.dialogScripts << FillAndPressOK({});
    editor.doubleClick(QPoint(100, 185));
    QCOMPARE(bus->bus.IDE(), 3);
    QCOMPARE(gen->generator.QG(), 5.0);

    // Switched off, and then deleted: still the swing bus.
    editor.dialogs.dialogScripts << [](QDialog& dialog) {
        dialog.findChild<QCheckBox*>("checkSTAT")->setChecked(false);
        return FillAndPressOK({})(dialog);
    };
    editor.doubleClick(QPoint(100, 185));
    QCOMPARE(gen->generator.STAT(), 0);
    QCOMPARE(bus->bus.IDE(), 3);
    editor.trigger("deleteAction");
    QVERIFY(bus->generators.empty());
    QCOMPARE(bus->bus.IDE(), 3);
    // The network still builds as valid with a swing bus that has no generator.
    BringEditorNetUpToDate();
    QVERIFY(EditorNet.Valid);
}

void BusBoxItemsTest::otherBusesFollowTheirGenerators()
{
    EditorFixture editor;
    BusItem* bus = busAt100x200(editor, false);
    // A start of type 1 and a start of type 4 both become 2 with a generator and fall to 1 once it
    // is deleted.
    for (int type : {1, 4}) {
        bus->bus.IDE() = type;
        GeneratorItem* gen = addGenerator(editor, QPoint(100, 202));
        QCOMPARE(bus->bus.IDE(), 2);
        editor.trigger("deleteAction");
        QCOMPARE(bus->bus.IDE(), 1);
        Q_UNUSED(gen);
    }

    // Two generators; the second, edited, is renamed and switched off while
    // the first is already off: the bus has none in service.
    GeneratorItem* first = addGenerator(editor, QPoint(100, 202));
    // STAT is set on the record directly, with no dialog involved.
    first->generator.STAT() = 0;
    GeneratorItem* second = addGenerator(editor, QPoint(100, 202));
    QCOMPARE(second->generator.ID(), std::string("'2 '"));
    editor.view()->modified = false;
    // Setting the flag beforehand lets the test see the dialog clear it.
    EditorNetBuilt = true;
    editor.dialogs.dialogScripts << [](QDialog& dialog) {
        dialog.findChild<QCheckBox*>("checkSTAT")->setChecked(false);
        // The entry "3" is stored as "'3 '", and the registry is rekeyed to match.
        return FillAndPressOK({{"editID", "3"}})(dialog);
    };
    editor.view()->select(second);
    editor.trigger("propertiesAction");
    QCOMPARE(second->generator.ID(), std::string("'3 '"));
    QVERIFY(GeneratorItems.contains({1, "'3 '"}));
    QVERIFY(!GeneratorItems.contains({1, "'2 '"}));
    // With no generator in service the bus falls back to type 1.
    QCOMPARE(bus->bus.IDE(), 1);
    QVERIFY(editor.view()->modified);
    QVERIFY(!EditorNetBuilt);

    // Back in service through its dialog: a generator bus again, which marks
    // the drawing, and the network for the next study to build.
    editor.view()->modified = false;
    EditorNetBuilt = true;
    editor.dialogs.dialogScripts << [](QDialog& dialog) {
        dialog.findChild<QCheckBox*>("checkSTAT")->setChecked(true);
        return FillAndPressOK({})(dialog);
    };
    editor.trigger("propertiesAction");
    QCOMPARE(bus->bus.IDE(), 2);
    QVERIFY(editor.view()->modified);
    QVERIFY(!EditorNetBuilt);
}

void BusBoxItemsTest::labelsShowTheRecords()
{
    // The setting is restored right after the generator is added, and the label is still visible,
    // so the setting counts when the item is created.
    const QString type = GlobalNetSettings.GeneratorLabelType;
    GlobalNetSettings.GeneratorLabelType = "Output";
    EditorFixture editor;
    busAt100x200(editor, false);
    GeneratorItem* gen = addGenerator(editor, QPoint(100, 202));
    GlobalNetSettings.GeneratorLabelType = type;
    QVERIFY(gen->label.isVisible());
    gen->generator.PG() = 50.04;
    gen->generator.QG() = -12.36;
    // dataLabel rebuilds the text from the record with one decimal: 50.04 gives 50.0 and -12.36
    // gives 12.4.
    gen->dataLabel();
    QCOMPARE(gen->label.text(), QString("50.0-j12.4"));
    QVERIFY(gen->inLabelZone(gen->label.centre()));

    CapacitorItem* cap = addCapacitor(editor, QPoint(100, 202));
    // A capacitor's label shows j followed by BINIT, so a new one reads j0.0.
    QCOMPARE(cap->label.text(), QString("j0.0"));
    cap->shunt.BINIT() = -12.34;
    cap->dataLabel();
    QCOMPARE(cap->label.text(), QString("-j12.3"));
    QCOMPARE(editor.status(), QString("Capacitor: 1"));
}

void BusBoxItemsTest::renumberedBusRekeysItsItems()
{
    EditorFixture editor;
    BusItem* bus = busAt100x200(editor, false);
    GeneratorItem* gen = addGenerator(editor, QPoint(100, 202));
    LoadItem* load = addLoad(editor, QPoint(100, 202));
    CapacitorItem* cap = addCapacitor(editor, QPoint(100, 202));
    bus->bus.I() = 7;
    // The bus record already says 7, and renumber(1) moves every registry key from 1 to 7;
    // CapacitorItems is keyed by bus number alone, since a bus holds only one capacitor.
    bus->renumber(1);
    QCOMPARE(GeneratorItems.keys(), QList<BusIdKey>({{7, "'1 '"}}));
    QCOMPARE(LoadItems.keys(), QList<BusIdKey>({{7, "'1 '"}}));
    QCOMPARE(CapacitorItems.keys(), QList<int>({7}));
    QCOMPARE(gen->generator.I(), 7);
    QCOMPARE(load->load.I(), 7);
    QCOMPARE(cap->shunt.I(), 7);
}

void BusBoxItemsTest::contextMenuOffersTheBoxCommands()
{
    EditorFixture editor;
    busAt100x200(editor, false);
    GeneratorItem* gen = addGenerator(editor, QPoint(100, 202));
    // The choice is queued before the right click; the fixture records the menu's action names,
    // with "---" for each separator, and then picks this one.
    editor.dialogs.menuChoices << "flipAction";
    editor.press(QPoint(100, 185), Qt::RightButton);
    editor.release(QPoint(100, 185), Qt::RightButton);
    QCOMPARE(editor.dialogs.menus.last(),
             QStringList({"cutAction", "copyAction", "deleteAction", "---", "flipAction", "---",
                          "bringToFrontAction", "sendToBackAction", "---", "showLabelAction",
                          "propertiesAction"}));
    // The chosen flip was carried out on the generator.
    QCOMPARE(gen->angle, 180);
    QCOMPARE(editor.status(), QString("Generator: 1"));
}

QTEST_MAIN(BusBoxItemsTest)
#include "BusBoxItemsTest.moc"
