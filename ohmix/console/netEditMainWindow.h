#ifndef OHMIX_NETEDITMAINWINDOW_H
#define OHMIX_NETEDITMAINWINDOW_H

#include "EditorCloseChain.h"

#include <QIODevice>
#include <QMainWindow>
#include <QPointer>

class QAction;
class netEdit;
class textEditMW;

// The console window: the console widget, the File and Tools menus, the
// diary commands and the one close sequence of the program.
class netEditMainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit netEditMainWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~netEditMainWindow() override;

protected:
    // The console closes, and so the program ends, only once every open
    // editor has agreed to close.
    void closeEvent(QCloseEvent* event) override;

private slots:
    void fileNewScript();
    void fileOpenScript();
    void fileSaveDiary();
    void fileSaveDiaryAs();
    void fileExit();
    // The console widget's own editing; no menu entry runs them.
    void editUndo();
    void editRedo();
    void editCut();
    void editCopy();
    void editPaste();
    void openGUI();
    void closeGUI();
    void clearDiary();
    void toggleDiary();

private:
    void createFileMenu();
    void createToolsMenu();
    textEditMW* newScriptEditor(int width);
    void writeDiary(const QString& fileName, QIODevice::OpenMode mode);
    void quitRequested();

    netEdit* console = nullptr;
    QAction* diaryAction = nullptr;
    QPointer<textEditMW> scriptEditor;
    EditorCloseChain editors;

    // A script editor that closes forgets itself here.
    friend class textEditMW;
};

// The console window, set by main.
extern netEditMainWindow* ConsoleWindow;

#endif
