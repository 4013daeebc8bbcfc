/*
 * Checks the editor's main window through EditorFixture. The tests cover the actions, shortcuts,
 * menus and tool bar the window builds, the geometry and recent files it reads from and writes to
 * QSettings, and the globals it registers and clears (EditorWindow, EditorRefreshHook, NetTable,
 * EditorNet). They also cover the question asked on close, the about text, the preferences dialog
 * and the refresh of bus labels. The fixture's dialogs member is fed queued choices and dialog
 * scripts and records the questions, about texts and dialogs it was given. cleanup restores
 * default net settings after every test function because several tests change them.
 */
#include <QtTest>

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QToolBar>

#include "EditorFixture.h"
#include "EditorRefresh.h"
#include "InterpreterTables.h"
#include "NetSettings.h"

// The editor window: actions, menus, tool bar, settings, recent files, the
// close sequence and the preferences.
class PowerMainTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { GlobalNetSettings = NetSettings(); }
    void startsWithItsActionsInPlace();
    void sharedKeysGoToTheFirstActionOfEachPair();
    void menusAndToolBarHoldTheirActions();
    void firstStartUsesTheDefaults();
    void sevenRecentFilesAreCutToFive();
    void closeAsksAboutUnsavedWork_data();
    void closeAsksAboutUnsavedWork();
    void aRunInProgressKeepsTheWindow();
    void ctrlQClosesTheWindow();
    void aboutNamesTheEditorAndItsMaker();
    void preferencesSetTheLabelsOfNewItems();
    void networkBuiltinsRefreshTheLabels();
};

void PowerMainTest::startsWithItsActionsInPlace()
{
    EditorFixture editor;
    PowerMain* window = editor.window;
    QCOMPARE(window->objectName(), QString("Net Editor"));
    QCOMPARE(window->windowTitle(), QString("K A V R I N"));
    // Counts only the actions whose parent is the window itself, not those owned by menus or other
    // children.
    QCOMPARE(window->findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly).size(), 45);
    QCOMPARE(editor.status(), QString("KAVRIN"));
    QCOMPARE(window->zoomLabel->text(), QString("Zoom = 100%"));
    // The window registers the editor's net under the name enet and installs the refresh hook; the
    // net starts neither valid nor built.
    QCOMPARE(NetTable.at("enet"), &EditorNet);
    QVERIFY(EditorRefreshHook != nullptr);
    QVERIFY(!EditorNetValid && !EditorNetBuilt);
    QCOMPARE(window->canvasView->canvas()->backgroundBrush().color(), QColor(Qt::white));
    // Every action that works on existing buses or on a selection starts disabled; on an empty
    // drawing only adding a bus is possible.
    for (const char* name : {"addBrunchAction", "addGeneratorAction", "addLoadAction",
                             "addCapacitorAction", "addTransformerAction", "deleteAction",
                             "rotateCWAction", "rotateCCWAction", "flipAction", "actionGAOPF"})
        QVERIFY2(!editor.action(name)->isEnabled(), name);
    QVERIFY(editor.action("addBusAction")->isEnabled());
    QVERIFY(editor.action("Snap")->isChecked());
    QVERIFY(!editor.action("dataLabel")->isChecked());
    QCOMPARE(editor.action("fileSaveAsAction")->text(), QString("Save &As..."));
    QCOMPARE(editor.action("fileSaveAsAction")->iconText(), QString("Save As"));
    QCOMPARE(editor.action("propertiesAction")->shortcut(), QKeySequence("F12"));
}

void PowerMainTest::sharedKeysGoToTheFirstActionOfEachPair()
{
    EditorFixture editor;
    // Where two actions were given the same key, only the first keeps it: Ctrl+P stays on case
    // saving and flip has none, and Ctrl+L stays on flows saving and rotate counter-clockwise has
    // none.
    QCOMPARE(editor.action("fileSaveCaseAction")->shortcut(), QKeySequence("Ctrl+P"));
    QCOMPARE(editor.action("flipAction")->shortcut(), QKeySequence());
    QCOMPARE(editor.action("fileSaveFlows")->shortcut(), QKeySequence("Ctrl+L"));
    QCOMPARE(editor.action("rotateCCWAction")->shortcut(), QKeySequence());
    QHash<QKeySequence, QString> holders;
    // Searches all descendants, menus included; the hash remembers the first holder of each key,
    // so a clash names both actions.
    for (QAction* action : editor.window->findChildren<QAction*>()) {
        if (action->shortcut().isEmpty())
            continue;
        QVERIFY2(!holders.contains(action->shortcut()),
                 qPrintable(action->objectName() + " and " + holders.value(action->shortcut())));
        holders.insert(action->shortcut(), action->objectName());
    }
}

void PowerMainTest::menusAndToolBarHoldTheirActions()
{
    EditorFixture editor;
    // Describes each action as --- for a separator, as menu: plus the title for a submenu, or by
    // its object name.
    auto names = [](QWidget* holder) {
        QStringList list;
        for (QAction* action : holder->actions())
            list << (action->isSeparator() ? "---"
                     : action->menu()  ? "menu:" + action->menu()->title()
                                       : action->objectName());
        return list;
    };
    QMenuBar* bar = editor.window->menuBar();
    QCOMPARE(bar->objectName(), QString("MenuBar"));
    QStringList titles;
    for (QAction* entry : bar->actions())
        titles << entry->menu()->title();
    QCOMPARE(titles, QStringList({"&File", "&Edit", "&Run", "&View", "&Help"}));
    // Menu bar entries are indexed in the order of the titles above: 0 File, 1 Edit, 2 Run, 3
    // View.
    QCOMPARE(names(bar->actions()[0]->menu()),
             QStringList({"fileNewAction", "fileOpenAction", "fileCloseCase", "---",
                          "fileSaveAction", "fileSaveAsAction", "menu:Export",
                          "menu:Recent Files"}));
    QCOMPARE(names(bar->actions()[2]->menu()),
             QStringList({"actionNewtonRaphsonPF", "actionDCOPFFlexG", "actionDCOPFFlexD",
                          "actionDCOPFFlexGD"}));
    QCOMPARE(names(bar->actions()[3]->menu()),
             QStringList({"zoomInAction", "zoomOutAction", "---", "Snap"}));
    QCOMPARE(names(bar->actions()[1]->menu()).last(), QString("actionConfig"));
    QCOMPARE(editor.action("actionConfig")->text(), QString("Prefernces"));

    QToolBar* tools = editor.window->findChild<QToolBar*>("toolbar");
    QCOMPARE(tools->windowTitle(), QString("Tools"));
    const QStringList onBar = names(tools);
    // The tool bar has 21 entries, 4 of them separators, and every other entry must carry an icon.
    QCOMPARE(onBar.size(), 21);
    QCOMPARE(onBar.count("---"), 4);
    for (QAction* action : tools->actions())
        QVERIFY2(action->isSeparator() || !action->icon().isNull(),
                 qPrintable(action->objectName()));
    for (const char* name : {"exitPowerAction", "bringToFrontAction", "sendToBackAction"})
        QVERIFY2(!editor.action(name)->icon().isNull(), name);
    QVERIFY(!editor.window->windowIcon().isNull());
}

void PowerMainTest::firstStartUsesTheDefaults()
{
    const QString before = QDir::currentPath();
    EditorFixture editor;
    QCOMPARE(editor.window->pos(), QPoint(200, 200));
    QCOMPARE(editor.window->size(), QSize(400, 400));
    QCOMPARE(editor.window->recentPath, before);
    QVERIFY(editor.window->recentFiles.isEmpty());
    // The recent files submenu is the last entry of the File menu; with no stored files it has no
    // entries at all, not even a separator.
    QMenu* recent = editor.window->menuBar()->actions()[0]->menu()->actions().last()->menu();
    QVERIFY(recent->actions().isEmpty());
}

void PowerMainTest::sevenRecentFilesAreCutToFive()
{
    EditorFixture editor;
    // The window is closed first so that the settings written below are read by a newly opened
    // window.
    editor.closeWindow();
    const QString cwd = QDir::currentPath();
    {
        // The scope ends before open, so QSettings is destroyed and its values are written out
        // before the window reads them.
        QSettings settings(QSettings::UserScope, "Harrowgate", "Quillon");
        settings.beginGroup("/ohmix");
        QStringList seven;
        for (int i = 1; i <= 7; ++i)
            seven << QString("/cases/c%1.nvx").arg(i);
        settings.setValue("/recentFiles", seven);
        settings.setValue("/recentPath", editor.settingsDir.path());
        // Only x and width are stored, so y keeps its default of 200, as the later position check
        // shows.
        settings.setValue("/geometry/x", 50);
        settings.setValue("/geometry/width", 500);
    }
    editor.open();
    // The seven stored names are cut to the first five, so c5 is last.
    QCOMPARE(editor.window->recentFiles.size(), 5);
    QCOMPARE(editor.window->recentFiles.last(), QString("/cases/c5.nvx"));
    QMenu* recent = editor.window->menuBar()->actions()[0]->menu()->actions().last()->menu();
    QStringList texts;
    for (QAction* entry : recent->actions())
        texts << (entry->isSeparator() ? "---" : entry->text());
    // The list starts with a separator, then entries numbered from 1 with an ampersand mnemonic
    // that show only the file name.
    QCOMPARE(texts, QStringList({"---", "&1 c1.nvx", "&2 c2.nvx", "&3 c3.nvx", "&4 c4.nvx",
                                 "&5 c5.nvx"}));
    QCOMPARE(editor.window->pos(), QPoint(50, 200));
    QCOMPARE(editor.window->width(), 500);
    // The dialogs start in the recent folder; the process stays where it was.
    QCOMPARE(editor.window->recentPath, editor.settingsDir.path());
    QCOMPARE(QDir::currentPath(), cwd);
}

void PowerMainTest::closeAsksAboutUnsavedWork_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    // -1 queues no answer, since no question is expected for an unmodified drawing; 0, 1 and 2
    // answer the question with save, discard and cancel.
    QTest::newRow("nothing to save") << false << -1 << true;
    QTest::newRow("discard") << true << 1 << true;
    QTest::newRow("cancel") << true << 2 << false;
    // Documents cannot be written yet: a save that fails keeps the window.
    QTest::newRow("save fails") << true << 0 << false;
}

void PowerMainTest::closeAsksAboutUnsavedWork()
{
    QFETCH(bool, modified);
    QFETCH(int, answer);
    QFETCH(bool, closes);
    EditorFixture editor;
    editor.addBus(QPoint(100, 100));
    editor.view()->modified = modified;
    editor.window->move(120, 130);
    if (answer >= 0)
        editor.dialogs.choices << answer;
    // QPointer turns null once the window is deleted, which tells whether the close scheduled its
    // deletion.
    QPointer<PowerMain> window = editor.window;
    QCOMPARE(window->close(), closes);
    QCOMPARE(editor.dialogs.choiceQuestions,
             modified ? QStringList("KAVRIN: The document contained unsaved changes.\n"
                                    "Do you want to save the changes before exiting?")
                      : QStringList());
    // The window clears EditorWindow and the refresh hook only when it really closes.
    QCOMPARE(EditorWindow == nullptr, closes);
    QCOMPARE(EditorRefreshHook == nullptr, closes);
    // Flushes deferred deletes so that a closed window is gone before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(window.isNull(), closes);
    if (!closes) {
        // A refused close keeps the drawing: the bus added above is still in BusItems.
        QCOMPARE(BusItems.size(), 1);
        return;
    }
    // Closing unregisters enet, empties the net's buses and marks it invalid; it also saves the
    // moved position, the default width and the current folder as the recent path.
    QCOMPARE(NetTable.count("enet"), 0u);
    QVERIFY(EditorNet.Buses.empty());
    QVERIFY(!EditorNet.Valid);
    QSettings settings(QSettings::UserScope, "Harrowgate", "Quillon");
    QCOMPARE(settings.value("/ohmix/geometry/x").toInt(), 120);
    QCOMPARE(settings.value("/ohmix/geometry/width").toInt(), 400);
    QCOMPARE(settings.value("/ohmix/recentPath").toString(), QDir::currentPath());
}

void PowerMainTest::aRunInProgressKeepsTheWindow()
{
    EditorFixture editor;
    // With the canvas view disabled, as during a run, close is refused and the about action shows
    // nothing.
    editor.view()->setEnabled(false);
    QVERIFY(!editor.window->close());
    QCOMPARE(EditorWindow, editor.window.data());
    editor.trigger("helpAboutAction");
    QVERIFY(editor.dialogs.abouts.isEmpty());
    // The view is enabled again so the fixture can close the window at the end.
    editor.view()->setEnabled(true);
}

void PowerMainTest::ctrlQClosesTheWindow()
{
    EditorFixture editor;
    // Key presses reach the shortcuts only once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(editor.window));
    QTest::keyClick(editor.window, Qt::Key_A, Qt::ControlModifier);  // Admittance: nothing
    QVERIFY(editor.window->isVisible());
    QTest::keyClick(editor.window, Qt::Key_Q, Qt::ControlModifier);
    // Ctrl+Q hides the window and clears EditorWindow.
    QVERIFY(!editor.window->isVisible());
    QCOMPARE(EditorWindow, nullptr);
}

void PowerMainTest::aboutNamesTheEditorAndItsMaker()
{
    EditorFixture editor;
    editor.trigger("helpAboutAction");
    QCOMPARE(editor.dialogs.abouts, QStringList("KAVRIN: KAVRIN\n       Harrowgate"));
}

void PowerMainTest::preferencesSetTheLabelsOfNewItems()
{
    EditorFixture editor;
    // The script stands in for the user on the preferences dialog: it picks Name in the bus label
    // box, presses OK and returns the dialog's result.
    editor.dialogs.dialogScripts << [](QDialog& prefs) {
        prefs.findChild<QComboBox*>("busLabelBox")->setCurrentText("Name");
        prefs.findChild<QPushButton*>("buttonOk")->click();
        return prefs.result();
    };
    editor.trigger("actionConfig");
    QCOMPARE(editor.dialogs.dialogsRun, QStringList("Prefs"));
    QCOMPARE(GlobalNetSettings.BusLabelType, QString("Name"));
    // A bus added afterwards has a visible label that shows its name, quoted and padded to eight
    // characters.
    BusItem* bus = editor.addBus(QPoint(100, 100));
    QVERIFY(bus->label.isVisible());
    QCOMPARE(bus->label.text(), QString("'B1      '"));
}

void PowerMainTest::networkBuiltinsRefreshTheLabels()
{
    EditorFixture editor;
    BusItem* bus = editor.addBus(QPoint(100, 100));
    // A refresh at this depth replaces a custom label text and clears the custom flag.
    bus->labelIsCustom = true;
    bus->label.setText("Plant A");
    bus->bus.VM() = 0.97;
    RefreshEditor(EditorRefreshDepth::LabelsCanvasAndEvents);
    // The voltage appears as magnitude/angle to one decimal, so 0.97 shows as 1.0.
    QCOMPARE(bus->label.text(), QString("1.0/0.0"));
    QVERIFY(!bus->labelIsCustom);
    bus->bus.VA() = -12.34;
    // The Labels depth is enough to update the text; -12.34 degrees shows as -12.3.
    RefreshEditor(EditorRefreshDepth::Labels);
    QCOMPARE(bus->label.text(), QString("1.0/-12.3"));
}

QTEST_MAIN(PowerMainTest)
#include "PowerMainTest.moc"
