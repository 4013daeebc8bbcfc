#ifndef OHMIX_NETEDIT_H
#define OHMIX_NETEDIT_H

#include "ConsoleOutput.h"

#include <QStringList>
#include <QTextEdit>

#include <functional>
#include <string>

// The console widget. It edits the line being typed itself, keeps the
// history of entered lines, hands each complete command to the interpreter
// and shows everything written to the console. It also keeps the diary: a
// copy of the console's text while the diary is on, plus every entered line.
class netEdit : public QTextEdit, public ConsoleSink {
    Q_OBJECT
public:
    using CommandRunner = std::function<void(const std::string&)>;

    // Starts the interpreter (once per process), installs itself as the
    // console sink, lets a write that waits for a locked file repaint the
    // windows, and writes the banner and the first prompt.
    explicit netEdit(QWidget* parent = nullptr);
    ~netEdit() override;

    // Appends the text as a paragraph of its own (plain text, never markup)
    // and copies it into the diary while the diary is on. While a command
    // runs, a prompt that ends the text is held back: the command's prompt
    // is shown once, when it is over.
    void write(const QString& text);
    void write(const std::string& text) override;

    void moveCursorToEnd();
    // The cursor to that column of the last paragraph (clamped to it).
    void moveCursorInLastLine(int column);

    void setDiaryOn(bool on) { diaryOn = on; }
    const QString& diaryText() const { return diary; }
    void clearDiary() { diary.clear(); }
    const QString& diaryFileName() const { return diaryFile; }
    void setDiaryFileName(const QString& fileName) { diaryFile = fileName; }

    // Where complete commands go; the interpreter unless replaced.
    void setCommandRunner(CommandRunner runner) { runCommand = std::move(runner); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Pasted or dropped text goes to the line being typed, as typed keys do.
    void insertFromMimeData(const QMimeData* source) override;

private:
    void editLine(QKeyEvent* event);
    void runLine();
    void continueLine();
    void enterLine();
    void startNewLine();
    void recall(const QString& entry);
    void appendParagraph(const QString& text);
    // A paragraph of its own above the line being typed, which stays last.
    void insertAboveLine(const QString& text);
    // The cursor to `cursorPos` of the line being typed, wherever the user
    // clicked in the transcript.
    void moveCursorToLine();
    void passOn(QKeyEvent* event) { QTextEdit::keyPressEvent(event); }
    void scrollToBottom();
    void writeBanner();
    // The prompt as a paragraph of its own, in the diary too.
    void showPrompt();

    QStringList history;
    QString command;
    QString line;
    int cursorPos = 0;
    int historyIndex = 0;
    bool diaryOn = false;
    QString diary;
    QString diaryFile;
    // The empty paragraph that Return opened, which the next output fills.
    bool openLine = false;
    // Between commands: what is written then (the editor's messages) must not
    // join the line the user is typing.
    bool awaitingInput = false;
    // The running command has given a prompt, which was held back.
    bool promptOwed = false;
    CommandRunner runCommand;
};

// The console widget, set when it is created; the target of console output.
extern netEdit* ConsoleWidget;

#endif
