/*
 * Drives a netEditMainWindow through its openGUI, closeGUI and fileExit actions and checks the net
 * editor it opens, the EditorWindow pointer and the "enet" entry in NetTable. Each test function
 * gets a fresh temporary settings path, a ScriptedEditorDialogs that answers the editor's
 * questions, and a shown console. Cleanup clears the editor's modified flag before deleting it,
 * then deletes the console and flushes deferred deletes before the scripted dialogs are dropped.
 */
#include <QtTest>

#include "EditorFixture.h"
#include "InterpreterTables.h"
#include "netEditMainWindow.h"

// The console's Start Net Edit and Close Net Edit, and its close sequence
// with an editor open.
class NetEditCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startOpensOneEditorAndCloseRemovesIt();
    void consoleExitAsksTheEditor_data();
    void consoleExitAsksTheEditor();

private:
    void trigger(const char* name) { console->findChild<QAction*>(name)->trigger(); }

    std::unique_ptr<QTemporaryDir> settingsDir;
    std::unique_ptr<ScriptedEditorDialogs> dialogs;
    QPointer<netEditMainWindow> console;
};

void NetEditCommandsTest::init()
{
    settingsDir = std::make_unique<QTemporaryDir>();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir->path());
    dialogs = std::make_unique<ScriptedEditorDialogs>();
    console = new netEditMainWindow;
    console->show();
}

void NetEditCommandsTest::cleanup()
{
    if (EditorWindow) {
        EditorWindow->canvasView->modified = false;
        delete EditorWindow;
    }
    delete console;
    // Objects handed to deleteLater are destroyed here, while the scripted dialogs still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    dialogs.reset();
}

void NetEditCommandsTest::startOpensOneEditorAndCloseRemovesIt()
{
    // Before any editor opens, NetTable already holds "enet", mapped to null.
    QVERIFY(NetTable.count("enet") == 1 && NetTable["enet"] == nullptr);
    trigger("openGUI");
    QPointer<PowerMain> editor = EditorWindow;
    QVERIFY(editor);
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->objectName(), QString("Net Editor"));
    QCOMPARE(NetTable.at("enet"), &EditorNet);
    // A second openGUI reuses the open editor rather than making another.
    trigger("openGUI");
    QCOMPARE(EditorWindow, editor.data());

    trigger("closeGUI");
    QVERIFY(!EditorWindow);
    // EditorWindow is cleared at once, but the window itself goes only when deferred deletes run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!editor);
    QCOMPARE(NetTable.count("enet"), 0u);
    trigger("closeGUI");  // nothing left to close

    trigger("openGUI");
    QVERIFY(EditorWindow);
}

void NetEditCommandsTest::consoleExitAsksTheEditor_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    // The answer is the choice handed to the scripted dialog: discarding lets the console close,
    // cancelling keeps both windows.
    QTest::newRow("discard") << 1 << true;
    QTest::newRow("cancel") << 2 << false;
}

void NetEditCommandsTest::consoleExitAsksTheEditor()
{
    QFETCH(int, answer);
    QFETCH(bool, closed);
    trigger("openGUI");
    // Marking the canvas modified is what makes exit ask exactly one question.
    EditorWindow->canvasView->modified = true;
    dialogs->choices << answer;
    trigger("fileExit");
    QCOMPARE(dialogs->choiceQuestions.size(), 1);
    QCOMPARE(EditorWindow == nullptr, closed);
    QCOMPARE(console->isVisible(), !closed);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QTEST_MAIN(NetEditCommandsTest)
#include "NetEditCommandsTest.moc"
