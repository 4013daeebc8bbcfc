/*
 * Exercises BusItem through an EditorFixture that places buses, sends mouse events and triggers
 * named actions. Menu choices, texts and dialog scripts are queued in editor->dialogs before the
 * step that asks for them. Each test then reads back the bar's line, dragMode, number and PTIBus
 * fields, its label's text, visibility and position, the action states and the view's modified
 * flag. The code under test shares global state: GlobalNetSettings picks the label of new buses,
 * BusItems maps numbers to items, and EditorNetBuilt records whether the network matches the
 * drawing. init and cleanup bracket every test so that none of this carries into the next.
 */
#include <QtTest>

#include <QBuffer>
#include <QDataStream>

#include "EditorFixture.h"
#include "NetSettings.h"

// The bus bar: numbering and names, labels, drags, rotation, menus, the
// property dialog and the document encoding.
class BusItemTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void namesPadTheNumberToSevenCharacters_data();
    void namesPadTheNumberToSevenCharacters();
    void newLabelFollowsTheBusLabelType_data();
    void newLabelFollowsTheBusLabelType();
    void dragMovesTheWholeBusOrOneEnd();
    void anEndStopsShortOfTheFarEnd();
    void rotationTurnsTheBarAboutItsCentre();
    void contextMenuOffersTheLabelTypesOnlyWhileTheLabelShows();
    void customLabelIsAFixedTextEvenWhenCancelled();
    void labelContextMenuTogglesAndRestoresTheKeys();
    void propertiesDialogEditsAndRenumbers();
    void cancelledOrUnchangedDialogLeavesTheDrawing();
    void documentEncodingRoundTrips();

private:
    // Created by init before each test and destroyed by cleanup after it, so every test starts on
    // an empty canvas.
    std::unique_ptr<EditorFixture> editor;
};

void BusItemTest::init() { editor = std::make_unique<EditorFixture>(); }

void BusItemTest::cleanup()
{
    editor.reset();
    // Tests write BusLabelType into this global, so assigning a default NetSettings puts the next
    // test back on defaults.
    GlobalNetSettings = NetSettings();
}

void BusItemTest::namesPadTheNumberToSevenCharacters_data()
{
    // largest is the number given to a first bus before the tested bus is added; 0 adds no first
    // bus.
    QTest::addColumn<int>("largest");
    QTest::addColumn<QString>("name");
    // The name is B and the number, padded with spaces to seven characters and quoted: 12 leaves
    // five spaces, 1234567 none.
    QTest::newRow("first bus") << 0 << "'B1      '";
    QTest::newRow("twelve") << 11 << "'B12     '";
    QTest::newRow("seven digits") << 1234566 << "'B1234567'";
}

void BusItemTest::namesPadTheNumberToSevenCharacters()
{
    QFETCH(int, largest);
    QFETCH(QString, name);
    // The first bus is added as 1, its I() is set to largest, and renumber is passed its former
    // number 1; the next bus must then take largest + 1, so 11 leads to 12.
    if (largest > 0) {
        BusItem* first = editor->addBus(QPoint(100, 100));
        first->bus.I() = largest;
        first->renumber(1);
    }
    BusItem* bus = editor->addBus(QPoint(100, 200));
    QCOMPARE(bus->number(), largest + 1);
    QCOMPARE(QString::fromStdString(bus->bus.NAME()), name);
}

void BusItemTest::newLabelFollowsTheBusLabelType_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("text");
    // None and Voltage both give the computed text 1.0/0.0 and differ only in whether it shows;
    // Name shows the quoted bus name.
    QTest::newRow("none") << "None" << false << "1.0/0.0";
    QTest::newRow("voltage") << "Voltage" << true << "1.0/0.0";
    QTest::newRow("name") << "Name" << true << "'B1      '";
}

void BusItemTest::newLabelFollowsTheBusLabelType()
{
    QFETCH(QString, type);
    QFETCH(bool, shown);
    QFETCH(QString, text);
    GlobalNetSettings.BusLabelType = type;
    BusItem* bus = editor->addBus(QPoint(100, 100));
    QCOMPARE(bus->label.isVisible(), shown);
    QCOMPARE(bus->label.text(), text);
    // Only the Name type marks the label as custom.
    QCOMPARE(bus->labelIsCustom, type == "Name");
    // Whatever the type, the new label sits inside the bus's label zone.
    QVERIFY(bus->inLabelZone(bus->label.centre()));
}

void BusItemTest::dragMovesTheWholeBusOrOneEnd()
{
    BusItem* bus = editor->addBus(QPoint(124, 50));  // (100, 50) to (148, 50)
    const QPointF labelAt = bus->label.pos();
    // A press at x 104 is inside the bar, 4 px from its left end, so the whole bar moves and every
    // point shifts by (10, 20): (100, 50)-(148, 50) becomes (110, 70)-(158, 70).
    editor->drag(QPoint(104, 50), QPoint(114, 70));
    QCOMPARE(bus->line(), QLineF(110, 70, 158, 70));
    QCOMPARE(bus->label.pos(), labelAt + QPointF(10, 20));
    QVERIFY(editor->view()->modified);

    // A press at x 157 is 1 px from the right end at 158, so it takes that end; the release at y
    // 75 still leaves the bar at y 70 and puts x2 at 190.
    editor->drag(QPoint(157, 70), QPoint(190, 75));  // the second end, along the bar only
    QCOMPARE(bus->line(), QLineF(110, 70, 190, 70));
    // Releasing the button returns dragMode to 0.
    QCOMPARE(bus->dragMode, 0);
    QVERIFY(bus->inLabelZone(bus->label.centre()));
    // A press at 111, next to the left end now at 110, drags that end out to 60.
    editor->drag(QPoint(111, 70), QPoint(60, 70));
    QCOMPARE(bus->line(), QLineF(60, 70, 190, 70));
}

void BusItemTest::anEndStopsShortOfTheFarEnd()
{
    BusItem* bus = editor->addBus(QPoint(124, 50));
    // A press 2 px from the left end at 100 gives end drag mode 2.
    editor->press(QPoint(102, 50));
    QCOMPARE(bus->dragMode, 2);
    // This end may go no further than 124, which is 24 px short of the far end at 148.
    QCOMPARE(BusEndLimit, 124);
    editor->moveHeld(QPoint(123, 50));
    QCOMPARE(bus->x1(), 123);
    editor->moveHeld(QPoint(130, 50));  // past the limit: the end stays
    QCOMPARE(bus->x1(), 123);
    editor->release(QPoint(130, 50));
    // The release at 130 keeps the last accepted position 123, not the release point.
    QCOMPARE(bus->line(), QLineF(123, 50, 148, 50));
}

void BusItemTest::rotationTurnsTheBarAboutItsCentre()
{
    BusItem* bus = editor->addBus(QPoint(124, 50));
    // Cleared first so the check after the turn shows that the rotation itself set the flag.
    editor->view()->modified = false;
    editor->trigger("rotateCWAction");
    // The 48 px bar turns about its centre (124, 50), so its ends go 24 px above and below it, to
    // (124, 26) and (124, 74).
    QCOMPARE(bus->line(), QLineF(124, 26, 124, 74));
    QCOMPARE(bus->orientation, 1);
    QCOMPARE(bus->angle, 90);
    QVERIFY(editor->view()->modified);
    QVERIFY(bus->inLabelZone(bus->label.centre()));
    editor->trigger("rotateCCWAction");
    QCOMPARE(bus->line(), QLineF(100, 50, 148, 50));
    QCOMPARE(bus->angle, 0);
    // Clockwise turns step the angle by 90 and wrap from 270 to 0.
    for (int expected : {90, 180, 270, 0}) {
        editor->trigger("rotateCWAction");
        QCOMPARE(bus->angle, expected);
    }
    // A vertical bar drags its ends along y.
    editor->trigger("rotateCWAction");
    // After the loop the angle is 0, so one more turn gives the vertical bar (124, 26)-(124, 74);
    // a press at y 73, next to the lower end, drags that end to y 90.
    editor->drag(QPoint(124, 73), QPoint(124, 90));
    QCOMPARE(bus->line(), QLineF(124, 26, 124, 90));
}

void BusItemTest::contextMenuOffersTheLabelTypesOnlyWhileTheLabelShows()
{
    BusItem* bus = editor->addBus(QPoint(124, 50));
    // The recorded menu lists action names, with --- for each separator; while the label is
    // hidden, the only label command offered is showLabelAction.
    editor->click(QPoint(124, 50), Qt::RightButton);
    QCOMPARE(editor->dialogs.menus.last(),
             QStringList({"cutAction", "copyAction", "deleteAction", "---", "rotateCWAction",
                          "rotateCCWAction", "---", "bringToFrontAction", "sendToBackAction",
                          "---", "showLabelAction", "propertiesAction"}));
    editor->dialogs.menuChoices << "showLabelAction";
    editor->click(QPoint(124, 50), Qt::RightButton);
    QVERIFY(bus->label.isVisible());
    editor->click(QPoint(124, 50), Qt::RightButton);
    // With the label shown, the menu holds a Label Type submenu (the menu: entry, then dataLabel
    // and customLabel) and offers hideLabelAction in place of showLabelAction.
    QCOMPARE(editor->dialogs.menus.last(),
             QStringList({"cutAction", "copyAction", "deleteAction", "---", "rotateCWAction",
                          "rotateCCWAction", "---", "bringToFrontAction", "sendToBackAction",
                          "---", "menu:Label Type", "dataLabel", "customLabel",
                          "hideLabelAction", "propertiesAction"}));
    QVERIFY(!editor->action("dataLabel")->isChecked());
    // F11 is bound to hiding the label only; showing it has no key.
    QCOMPARE(editor->action("hideLabelAction")->shortcut(), QKeySequence("F11"));
    QCOMPARE(editor->action("showLabelAction")->shortcut(), QKeySequence());
}

void BusItemTest::customLabelIsAFixedTextEvenWhenCancelled()
{
    // Voltage makes the label visible and computed, so the custom text can be told apart from it.
    GlobalNetSettings.BusLabelType = "Voltage";
    BusItem* bus = editor->addBus(QPoint(124, 50));
    editor->dialogs.menuChoices << "customLabel";
    editor->dialogs.texts << "Plant A";
    editor->click(QPoint(124, 50), Qt::RightButton);
    QCOMPARE(editor->dialogs.textQuestions,
             QStringList("Custom Bus Label: Enter an arbitrary string!"));
    QCOMPARE(bus->label.text(), QString("Plant A"));
    QVERIFY(bus->labelIsCustom);
    // The customLabel action is left unchecked after it is used.
    QVERIFY(!editor->action("customLabel")->isChecked());

    editor->dialogs.menuChoices << "dataLabel";
    editor->click(QPoint(124, 50), Qt::RightButton);
    // dataLabel returns to the text computed from the bus and clears the custom flag.
    QCOMPARE(bus->label.text(), QString("1.0/0.0"));
    QVERIFY(!bus->labelIsCustom);

    editor->dialogs.menuChoices << "customLabel";  // and the question is cancelled
    editor->click(QPoint(124, 50), Qt::RightButton);
    // With no text queued the question gets no answer: the text stays the computed one, yet
    // labelIsCustom is set, so that text is now fixed.
    QCOMPARE(bus->label.text(), QString("1.0/0.0"));
    QVERIFY(bus->labelIsCustom);
}

void BusItemTest::labelContextMenuTogglesAndRestoresTheKeys()
{
    GlobalNetSettings.BusLabelType = "Voltage";
    BusItem* bus = editor->addBus(QPoint(124, 50));
    Label& label = bus->label;
    // The centre is taken once, so later clicks aim at the same point while the label turns.
    const QPoint onLabel = label.centre();
    editor->dialogs.menuChoices << "swapLabelAction";
    // A right click on the label opens the label's own menu of z-order, direction and hide
    // commands, not the bus's menu.
    editor->click(onLabel, Qt::RightButton);
    QCOMPARE(editor->dialogs.menus.last(),
             QStringList({"bringToFrontAction", "sendToBackAction", "---",
                          "horizontalLabelAction", "swapLabelAction", "---",
                          "hideLabelAction"}));
    // Swapping turns the label to -180 and marks the drawing modified, and the right click does
    // not activate the label.
    QVERIFY(label.isSwapped());
    QCOMPARE(label.getAngle(), -180.0);
    QVERIFY(editor->view()->modified);
    QVERIFY(!label.activated());
    // In this menu the z-order commands carry Ctrl+F and Ctrl+B, while hideLabelAction has no key,
    // unlike F11 in the bus menu.
    QCOMPARE(editor->action("bringToFrontAction")->shortcut(), QKeySequence("Ctrl+F"));
    QCOMPARE(editor->action("sendToBackAction")->shortcut(), QKeySequence("Ctrl+B"));
    QCOMPARE(editor->action("hideLabelAction")->shortcut(), QKeySequence());

    editor->dialogs.menuChoices << "horizontalLabelAction";
    editor->click(onLabel, Qt::RightButton);
    QVERIFY(label.isHorizontal());
    editor->click(onLabel, Qt::RightButton);  // a horizontal label offers no swap
    QCOMPARE(editor->dialogs.menus.last(),
             QStringList({"bringToFrontAction", "sendToBackAction", "---",
                          "horizontalLabelAction", "---", "hideLabelAction"}));
    // Once the label is horizontal, the action's text reads Rotated Label.
    QCOMPARE(editor->action("horizontalLabelAction")->text(), QString("Rotated Label"));

    editor->dialogs.menuChoices << "hideLabelAction";
    editor->click(onLabel, Qt::RightButton);
    QVERIFY(!label.isVisible());
    QVERIFY(!editor->action("deleteAction")->isEnabled());
}

void BusItemTest::propertiesDialogEditsAndRenumbers()
{
    BusItem* bus = editor->addBus(QPoint(124, 50));
    editor->addBus(QPoint(124, 150));
    // Set by hand so that the test can see the accepted dialog clear it.
    EditorNetBuilt = true;
    editor->view()->modified = false;
    editor->dialogs.dialogScripts
        << FillAndPressOK({{"editI", "2"}})  // taken by the other bus: stays open
        << FillAndPressOK({{"editI", "40"}, {"editVM", "1.05"}, {"editNAME", "NORTH"}});
    // The double click runs the properties dialog once; the number 2, held by the other bus,
    // brings one warning and leaves this bus as 1 with the network still built.
    editor->doubleClick(QPoint(124, 50));
    QCOMPARE(editor->dialogs.dialogsRun, QStringList("BusPropertiesDialog"));
    QCOMPARE(editor->dialogs.warnings.size(), 1);
    QVERIFY(EditorNetBuilt);
    QCOMPARE(bus->number(), 1);

    // Number 40 re-keys BusItems to {2, 40}, NAME is padded to 'NORTH   ', and VM 1.05 shows as
    // 1.1 in the label; the drawing becomes modified and the network unbuilt.
    editor->trigger("propertiesAction");
    QCOMPARE(bus->number(), 40);
    QCOMPARE(BusItems.keys(), QList<int>({2, 40}));
    QCOMPARE(QString::fromStdString(bus->bus.NAME()), QString("'NORTH   '"));
    QCOMPARE(bus->label.text(), QString("1.1/0.0"));
    QVERIFY(editor->view()->modified);
    QVERIFY(!EditorNetBuilt);
    QCOMPARE(editor->status(), QString("Bus: 'NORTH   '"));
}

void BusItemTest::cancelledOrUnchangedDialogLeavesTheDrawing()
{
    BusItem* bus = editor->addBus(QPoint(124, 50));
    editor->view()->modified = false;
    const PTIBus before = bus->bus;
    // Two runs: this one is cancelled, and the next is OKed with nothing filled in.
    editor->trigger("propertiesAction");  // no script: the dialog is cancelled
    editor->dialogs.dialogScripts << FillAndPressOK({});
    editor->trigger("propertiesAction");
    QCOMPARE(editor->dialogs.dialogsRun.size(), 2);
    // Neither run changes the record or sets modified, and the status still names the bus.
    QVERIFY(bus->bus == before);
    QVERIFY(!editor->view()->modified);
    QCOMPARE(editor->status(), QString("Bus: 'B1      '"));
}

void BusItemTest::documentEncodingRoundTrips()
{
    BusItem* bus = editor->addBus(QPoint(124, 50));
    // Each stored part is moved away from its default: VM, custom text, visibility, swap and
    // rotation.
    bus->bus.VM() = 1.02;
    bus->labelIsCustom = true;
    bus->label.setText("Plant A");
    bus->label.show();
    bus->label.swapLabel(true);
    editor->trigger("rotateCWAction");
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // The reader below sets the same stream version, which fixes how ints, doubles and strings
        // are laid out.
        out.setVersion(QDataStream::Qt_3_3);
        out << *bus;
    }
    // 5 ints, the record (I, NAME, BASKV, IDE, GL, BL, AREA, ZONE, VM, VA),
    // two doubles, four flags and the text.
    const int name = 4 + 2 * 10;
    // With a 10-character NAME and the 7-character text this is 20 + 80 + 16 + 16 + 18 = 150
    // bytes.
    QCOMPARE(bytes.size(), 5 * 4 + (4 + name + 8 + 4 + 8 + 8 + 4 + 4 + 8 + 8) + 16 + 16 +
                               (4 + 2 * 7));
    // The first int, big-endian, is the rotated bar's first x, 124.
    QCOMPARE(bytes.left(4), QByteArray::fromHex("0000007c"));

    const QPointF labelAt = bus->label.pos();
    const QLineF line = bus->line();
    // The written bus is deleted before the read, so BusItems key 1 can only end up on the read
    // item.
    delete bus;
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_3_3);
    auto* read = new BusItem(editor->view()->canvas());
    in >> *read;
    // Ok means the read found every byte it asked for.
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(read->line(), line);
    QCOMPARE(read->orientation, 1);
    QCOMPARE(read->angle, 90);
    QCOMPARE(read->bus.VM(), 1.02);
    QCOMPARE(read->label.text(), QString("Plant A"));
    QVERIFY(read->labelIsCustom);
    QVERIFY(read->label.isSwapped());
    QVERIFY(read->label.isVisible());
    QCOMPARE(read->label.pos(), labelAt);
    // The read item is registered in BusItems under its stored number 1.
    QCOMPARE(BusItems.value(1), read);
}

QTEST_MAIN(BusItemTest)
#include "BusItemTest.moc"
