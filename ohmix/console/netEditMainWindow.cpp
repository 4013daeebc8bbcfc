/*
 * Builds the console window around the console widget and adds File and Tools menus whose entries
 * call this window's slots. The script editor and the net editor are made on demand, deleted when
 * closed, and joined to one close chain, and the window accepts its own close only when that
 * chain's closeAll succeeds. The console's quit handler leads to the same close. Diary saves take
 * the console's diary text as Latin-1 bytes and either replace the file or append to it, showing a
 * dialog on failure.
 */
#include "netEditMainWindow.h"

#include "EditorGlobals.h"
#include "EditorNetwork.h"
#include "Interpreter.h"
#include "InterpreterTables.h"
#include "MenuActions.h"
#include "Pictures.h"
#include "PowerMain.h"
#include "UserDialogs.h"
#include "WholeFile.h"
#include "netEdit.h"
#include "textEditMW.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>
#include <QToolBar>

netEditMainWindow* ConsoleWindow = nullptr;

netEditMainWindow::netEditMainWindow(QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
{
    createFileMenu();
    createToolsMenu();
    console = new netEdit(this);
    // Scripts name the editor's network before the editor has ever opened.
    NetTable[EditorNetName] = nullptr;
    setCentralWidget(console);
    setWindowIcon(WindowIcon());
    SetQuitHandler([this] { quitRequested(); });
}

netEditMainWindow::~netEditMainWindow()
{
    // The handler set in the constructor captures `this`, so it is cleared before the window goes
    // away.
    SetQuitHandler(nullptr);
}

void netEditMainWindow::createFileMenu()
{
    using Self = netEditMainWindow;
    QToolBar* toolBar = addToolBar("File Actions");
    QMenu* menu = menuBar()->addMenu("&File");
    AddMenuEntries<Self>(this, menu, toolBar, {
        {"&New Script", "fileNewScript", "filenew.xpm", "Ctrl+N", true, &Self::fileNewScript},
        {"&Open Script", "fileOpenScript", "fileopen.xpm", "Ctrl+O", true, &Self::fileOpenScript},
        {},
        {"Save Diary", "fileSaveDiary", "filesave.xpm", nullptr, false, &Self::fileSaveDiary},
        {"Save Diary As", "fileSaveDiaryAs", nullptr, nullptr, false, &Self::fileSaveDiaryAs},
        {},
        {"E&xit", "fileExit", nullptr, nullptr, false, &Self::fileExit},
    });
}

void netEditMainWindow::createToolsMenu()
{
    using Self = netEditMainWindow;
    // toggleDiary reads and sets the text of what AddMenuEntries returns here to track whether the
    // diary is on.
    diaryAction = AddMenuEntries<Self>(this, menuBar()->addMenu("&Tools"), nullptr, {
        {"Start Net Edit", "openGUI", nullptr, nullptr, false, &Self::openGUI},
        {"Close Net Edit", "closeGUI", nullptr, nullptr, false, &Self::closeGUI},
        {"Clear Diary", "clearDiary", nullptr, nullptr, false, &Self::clearDiary},
        {"Diary on", "toggleDiary", nullptr, nullptr, false, &Self::toggleDiary},
    });
}

textEditMW* netEditMainWindow::newScriptEditor(int width)
{
    // scriptEditor is a QPointer, so once WA_DeleteOnClose deletes the editor it reads null, and
    // the next New or Open makes a fresh one.
    scriptEditor = new textEditMW(nullptr, "Script Editor", this);
    scriptEditor->setAttribute(Qt::WA_DeleteOnClose);
    editors.add(scriptEditor);
    scriptEditor->resize(width, 400);
    return scriptEditor;
}

void netEditMainWindow::fileNewScript()
{
    if (scriptEditor) {
        scriptEditor->show();
        scriptEditor->fileNew();
    } else {
        newScriptEditor(600)->show();
    }
}

void netEditMainWindow::fileOpenScript()
{
    if (!scriptEditor)
        newScriptEditor(700);
    scriptEditor->show();
    scriptEditor->fileOpen();
}

void netEditMainWindow::fileSaveDiary()
{
    // With a name already chosen, the whole diary is appended again, so text saved before is
    // written a second time.
    if (console->diaryFileName().isEmpty())
        fileSaveDiaryAs();
    else
        writeDiary(console->diaryFileName(), QIODevice::Append);
}

// Saving again under the same name appends the whole diary once more.
void netEditMainWindow::fileSaveDiaryAs()
{
    const QString former = console->diaryFileName();
    const QString fileName = Dialogs().saveFileName(
        this, former, "Diary Files (*.ohmi *.txt *.dia);;All Files (*)");
    // A first save remembers whatever was chosen, even an empty name from a cancelled dialog, so
    // the next Save asks again. The former name chosen again appends; a new name is remembered and
    // the file is replaced; a cancel after a former name keeps that name and writes nothing.
    if (former.isEmpty()) {
        console->setDiaryFileName(fileName);
        if (!fileName.isEmpty())
            writeDiary(fileName, QIODevice::Truncate);
    } else if (fileName == former) {
        writeDiary(fileName, QIODevice::Append);
    } else if (!fileName.isEmpty()) {
        console->setDiaryFileName(fileName);
        writeDiary(fileName, QIODevice::Truncate);
    }
}

// A new diary file replaces the old one only when written whole; appending
// is in place by nature. A failure names the file and the system's reason.
void netEditMainWindow::writeDiary(const QString& fileName, QIODevice::OpenMode mode)
{
    const QByteArray bytes = console->diaryText().toLatin1();
    QString reason;
    // Only a mode holding Truncate replaces the file; any other mode appends.
    const FileWrite written = mode & QIODevice::Truncate ? WriteBytes(fileName, bytes, &reason)
                                                         : AppendBytes(fileName, bytes, &reason);
    if (written != FileWrite::Written)
        Dialogs().error(this, "Error", QString("Could not open: %1 for writing: %2").arg(fileName, reason));
}

void netEditMainWindow::clearDiary() { console->clearDiary(); }

void netEditMainWindow::toggleDiary()
{
    // The entry's text is the state. While it reads "Diary on", a trigger turns the diary on and
    // relabels the entry "Diary off"; the next trigger does the reverse.
    const bool on = diaryAction->text() == "Diary on";
    diaryAction->setText(on ? "Diary off" : "Diary on");
    console->setDiaryOn(on);
}

void netEditMainWindow::fileExit() { close(); }

void netEditMainWindow::editUndo() { console->undo(); }

void netEditMainWindow::editRedo() { console->redo(); }

void netEditMainWindow::editCut() { console->cut(); }

void netEditMainWindow::editCopy() { console->copy(); }

void netEditMainWindow::editPaste() { console->paste(); }

// One editor window at most; it joins the close chain, so the console's
// quit and exit ask it about unsaved work.
void netEditMainWindow::openGUI()
{
    if (EditorWindow)
        return;
    EditorWindow = new PowerMain(nullptr, "Net Editor");
    EditorWindow->setAttribute(Qt::WA_DeleteOnClose);
    editors.add(EditorWindow);
    EditorWindow->show();
}

void netEditMainWindow::closeGUI()
{
    if (EditorWindow)
        EditorWindow->close();
}

void netEditMainWindow::closeEvent(QCloseEvent* event)
{
    if (editors.closeAll())
        event->accept();
    else
        event->ignore();
}

// `quit` and `exit` ask like File > Exit; a refused close leaves the console
// running, and it gives its prompt as after any command.
void netEditMainWindow::quitRequested() { close(); }
