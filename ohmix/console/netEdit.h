#ifndef OHMIX_NETEDIT_H
#define OHMIX_NETEDIT_H

#include "ConsoleOutput.h"

#include <QStringList>
#include <QTextEdit>

#include <functional>
#include <string>

// The console widget. It keeps the history of entered lines, hands each
// complete command to the interpreter and shows everything written to the
// console. It also keeps the diary: a copy of the console's text while the
// diary is on, plus every entered line.
//
// Between commands the console holds the command being edited: the prompt,
// the lines already entered with Shift+Return, and the line being typed. It
// is the end of the window and of the diary, and only this widget's own
// editing changes it: typed keys and pasted or dropped text alike go
// through it, so what the window shows is what runs and what the diary
// keeps. Whatever else is shown meanwhile goes above the prompt, in the
// window and the diary alike. Nothing typed reaches the text above the
// command: an input method's text is typed as keys are, and input that
// comes while a command runs (no command is being edited) is not taken.
class netEdit : public QTextEdit, public ConsoleSink {
    Q_OBJECT
public:
    using CommandRunner = std::function<void(const std::string&)>;

    // Starts the interpreter (once per process), installs itself as the
    // console sink, lets a write that waits for a locked file repaint the
    // windows, and writes the banner and the first prompt.
    explicit netEdit(QWidget* parent = nullptr);
    ~netEdit() override;

    // Shows the text as a paragraph of its own (plain text, never markup)
    // and copies it into the diary while the diary is on. A prompt that
    // ends the text is left out: the console shows its prompt itself, once
    // each command is over.
    void write(const QString& text);
    void write(const std::string& text) override;

    void moveCursorToEnd();
    // The cursor to that column of the last paragraph (clamped to it).
    void moveCursorInLastLine(int column);

    void setDiaryOn(bool on) { diaryOn = on; }
    const QString& diaryText() const { return diary; }
    void clearDiary();
    const QString& diaryFileName() const { return diaryFile; }
    void setDiaryFileName(const QString& fileName) { diaryFile = fileName; }

    // Where complete commands go; the interpreter unless replaced.
    void setCommandRunner(CommandRunner runner) { runCommand = std::move(runner); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Every paste (paste(), the context menu's Paste, Shift+Insert) ends here.
    void insertFromMimeData(const QMimeData* source) override;
    // What an input method commits joins the line at the cursor as typed
    // text; what it composes is not shown, and the text it asks to replace
    // (it may reach back over the prompt into the transcript) is kept.
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // The middle button pastes the selection, where the platform has one.
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void editLine(QKeyEvent* event);
    // Text joins the line at the cursor as typed keys would, and a line
    // break is Shift+Return; line breaks and blank lines that end the text
    // are left out, so its last line stays the line being typed. The next
    // Return runs the lines it entered, even on a blank line.
    void typeText(const QString& text);
    void runLine();
    void continueLine();
    void enterLine();
    void startNewLine();
    void recall(const QString& entry);
    // The line being typed into the last paragraph, after its prompt, and
    // the cursor to `cursorPos`.
    void showLine();
    void placeCursor();
    // Length of what stands before the line being typed in its paragraph:
    // the prompt on a command's first line, nothing on a continued one.
    int linePrefixLength() const;
    void appendParagraph(const QString& text);
    // A paragraph of its own above the command being edited; in the diary
    // too when `inDiary`.
    void showAboveCommand(const QString& text, bool inDiary);
    void passOn(QKeyEvent* event) { QTextEdit::keyPressEvent(event); }
    void scrollToBottom();
    void writeBanner();
    // Starts the next command to be edited: the prompt as a paragraph of its
    // own, in the diary too.
    void showPrompt();

    QStringList history;
    QString command;
    QString line;
    int cursorPos = 0;
    // The entry Up and Down recalled last; one past the newest after a line
    // is entered, so Up recalls the newest first and goes on to the oldest.
    int historyIndex = 0;
    bool diaryOn = false;
    QString diary;
    QString diaryFile;
    // A command is being edited: its prompt is shown. Not while one runs.
    bool editing = false;
    // Where the command being edited begins in the diary.
    qsizetype commandInDiary = 0;
    // The empty paragraph that Return opened, which the next output fills.
    bool openLine = false;
    // A paste has entered lines of the command being edited.
    bool pastedLines = false;
    CommandRunner runCommand;
};

// The console widget, set when it is created; the target of console output.
extern netEdit* ConsoleWidget;

#endif
