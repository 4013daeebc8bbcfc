#include "netEdit.h"

#include "ConsoleInterpreter.h"
#include "FileLock.h"
#include "Interpreter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

netEdit* ConsoleWidget = nullptr;

namespace {
bool isBlank(const QString& text) { return text.trimmed().isEmpty(); }

bool isTypable(QChar c) { return (c.unicode() >= 32 && c.unicode() <= 126) || c == u'\t'; }

// A paragraph ends the line, so a text's own final line end adds nothing.
QString withoutFinalLineEnd(const QString& text)
{
    return text.endsWith(u'\n') ? text.chopped(1) : text;
}
}

netEdit::netEdit(QWidget* parent)
    : QTextEdit(parent)
    , runCommand(RunConsoleCommand)
{
    setAcceptRichText(false);
    command.reserve(255);
    ConsoleWidget = this;
    InstallConsoleSink(this);
    // What a write shows while it waits for a file locked by another process
    // is painted at once; typed keys wait until the command is over.
    LockWait().pause = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    StartInterpreter();
    writeBanner();
    awaitingInput = true;
}

netEdit::~netEdit()
{
    if (ConsoleSinkInstalled() == this)
        InstallConsoleSink(nullptr);
    if (ConsoleWidget == this) {
        ConsoleWidget = nullptr;
        LockWait().pause = nullptr;
    }
}

void netEdit::writeBanner()
{
    const QString stars(63, u'*');
    write(stars + "\n");
    write(QString(13, u' ') + "OHMIX\n");
    write(QString(18, u' ') + "Harrowgate\n");
    write(QString(21, u' ') + __DATE__ " " __TIME__ "\n");
    write(stars);
    showPrompt();
}

void netEdit::write(const QString& text)
{
    // The diary keeps 8-bit characters, as its file does.
    QString text8 = QString::fromLatin1(text.toLatin1());
    if (awaitingInput) {
        if (diaryOn)
            diary += text8;
        insertAboveLine(text8);
        return;
    }
    // The prompts the interpreter gives while a command runs (after each
    // statement and each message) are held back, so that none stands above
    // what the command says later (a write that waits for a locked file,
    // say): the command's one prompt follows all it said.
    const QString prompt = QString::fromStdString(ConsolePrompt);
    if (!prompt.isEmpty() && text8.endsWith(prompt)) {
        text8.chop(prompt.size());
        promptOwed = true;
    }
    if (text8.isEmpty())
        return;
    if (diaryOn)
        diary += text8;
    appendParagraph(text8);
    moveCursorToEnd();
}

void netEdit::showPrompt()
{
    const QString prompt = QString::fromStdString(ConsolePrompt);
    if (diaryOn)
        diary += prompt;
    appendParagraph(prompt);
    moveCursorToEnd();
}

void netEdit::write(const std::string& text)
{
    write(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

void netEdit::appendParagraph(const QString& text)
{
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    if (!openLine && !document()->isEmpty())
        cursor.insertBlock();
    openLine = false;
    cursor.insertText(withoutFinalLineEnd(text));
}

void netEdit::insertAboveLine(const QString& text)
{
    QTextCursor cursor(document()->lastBlock());
    cursor.insertText(withoutFinalLineEnd(text));
    cursor.insertBlock();
}

void netEdit::moveCursorInLastLine(int column)
{
    const QTextBlock last = document()->lastBlock();
    QTextCursor cursor(last);
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor,
                        qBound(0, column, last.length() - 1));
    setTextCursor(cursor);
}

// The line being typed ends the last paragraph (after the prompt, unless a
// recalled line replaced it).
void netEdit::moveCursorToLine()
{
    const int length = document()->lastBlock().length() - 1;
    moveCursorInLastLine(length - (static_cast<int>(line.size()) - cursorPos));
}

void netEdit::insertFromMimeData(const QMimeData* source)
{
    moveCursorToLine();
    QTextEdit::insertFromMimeData(source);
}

void netEdit::moveCursorToEnd()
{
    QTextCursor cursor = textCursor();
    cursor.movePosition(QTextCursor::End);
    setTextCursor(cursor);
}

void netEdit::scrollToBottom()
{
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void netEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier)
        return;
    if (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown)
        return;
    editLine(event);
    scrollToBottom();
}

void netEdit::editLine(QKeyEvent* event)
{
    moveCursorToLine();
    const int key = event->key();
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    if (key == Qt::Key_Return && !shift) {
        if (!isBlank(line))
            runLine();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (!isBlank(line))
            continueLine();
        return;
    }
    const QString text = event->text();
    if (text.size() == 1 && isTypable(text[0])) {
        line.insert(cursorPos++, text[0]);
        passOn(event);
        return;
    }
    switch (key) {
    case Qt::Key_Left:
        if (cursorPos > 0) {
            --cursorPos;
            passOn(event);
        }
        break;
    case Qt::Key_Right:
        if (cursorPos < line.size()) {
            ++cursorPos;
            passOn(event);
        }
        break;
    case Qt::Key_Backspace:
        if (cursorPos > 0) {
            line.remove(--cursorPos, 1);
            passOn(event);
        }
        break;
    case Qt::Key_Delete:
        if (cursorPos >= 0 && cursorPos < line.size()) {
            line.remove(cursorPos, 1);
            cursorPos = qMin(cursorPos, static_cast<int>(line.size()));
            passOn(event);
        }
        break;
    // The oldest entry is never recalled by Up: the index moves after recalling.
    case Qt::Key_Up:
        if (historyIndex > 0)
            recall(history[historyIndex--]);
        break;
    case Qt::Key_Down:
        if (historyIndex < history.size() - 1)
            recall(history[++historyIndex]);
        break;
    case Qt::Key_F5:
        appendParagraph("\n" + diary);
        moveCursorToEnd();
        break;
    default:
        passOn(event);
    }
}

// Return on a non-blank line: the command is complete and runs.
void netEdit::runLine()
{
    startNewLine();
    enterLine();
    const std::string text = command.toLatin1().toStdString();
    command.clear();
    cursorPos = 0;
    // The command may close the console (quit).
    const QPointer<netEdit> console(this);
    awaitingInput = false;
    promptOwed = false;
    runCommand(text);
    if (!console)
        return;
    if (promptOwed)
        showPrompt();
    awaitingInput = true;
}

// Shift+Return or keypad Enter: the line joins the command, nothing runs.
void netEdit::continueLine()
{
    startNewLine();
    enterLine();
    cursorPos = 0;
}

void netEdit::enterLine()
{
    history << line;
    historyIndex = static_cast<int>(history.size()) - 1;
    command += line + "\n";
    if (diaryOn)
        diary += line + "\n";
    line.clear();
}

void netEdit::startNewLine()
{
    QTextCursor cursor = textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertBlock();
    setTextCursor(cursor);
    openLine = true;
}

// Replaces the last paragraph, prompt included, by the recalled line.
void netEdit::recall(const QString& entry)
{
    line = entry;
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(line);
    cursorPos = static_cast<int>(line.size());
    moveCursorToEnd();
}
