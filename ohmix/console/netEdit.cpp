#include "netEdit.h"

#include "ConsoleCharacters.h"
#include "ConsoleInterpreter.h"
#include "FileLock.h"
#include "Interpreter.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>
#include <iostream>

netEdit* ConsoleWidget = nullptr;

namespace {
bool isBlank(const QString& text) { return text.trimmed().isEmpty(); }

// The text of a key that types: a character or a tab, never the control
// character of an editing key (Backspace, Delete, Escape). Whether the
// command can take what it types is decided when the command runs.
bool typesText(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c == u'\t' || c.category() != QChar::Other_Control;
    });
}

// Where the text's last line that is not blank ends: line ends and blank
// lines after it are left out of a paste.
qsizetype endOfLastLine(const QString& text)
{
    qsizetype last = text.size() - 1;
    while (last >= 0 && text[last].isSpace())
        --last;
    const qsizetype end = text.indexOf(u'\n', last + 1);
    return end < 0 ? text.size() : end;
}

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
    // Only the widget's own editing changes the text: no built-in edit (a
    // cut, a drag moving text, an undo) can touch the transcript or the
    // command being edited behind the widget's back. The caret stays shown.
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setUndoRedoEnabled(false);
    viewport()->setAcceptDrops(true);
    command.reserve(255);
    ConsoleWidget = this;
    InstallConsoleSink(this);
    // What a write shows while it waits for a file locked by another process
    // is painted at once; typed keys wait until the command is over.
    LockWait().pause = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    StartInterpreter();
    writeBanner();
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
    // The interpreter gives a prompt after each statement and each message;
    // shown, one would stand above what the command says later (a write
    // that waits for a locked file, say), or above the command being edited.
    const QString prompt = QString::fromStdString(ConsolePrompt);
    if (!prompt.isEmpty() && text8.endsWith(prompt))
        text8.chop(prompt.size());
    if (text8.isEmpty())
        return;
    if (editing) {
        showAboveCommand(text8, true);
        return;
    }
    if (diaryOn)
        diary += text8;
    appendParagraph(text8);
    moveCursorToEnd();
}

void netEdit::write(const std::string& text)
{
    write(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

void netEdit::showPrompt()
{
    const QString prompt = QString::fromStdString(ConsolePrompt);
    commandInDiary = diary.size();
    if (diaryOn)
        diary += prompt;
    appendParagraph(prompt);
    editing = true;
    placeCursor();
}

void netEdit::clearDiary()
{
    diary.clear();
    commandInDiary = 0;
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

void netEdit::showAboveCommand(const QString& text, bool inDiary)
{
    const int commandLines = static_cast<int>(command.count(u'\n')) + 1;
    QTextCursor cursor(document()->findBlockByNumber(document()->blockCount() - commandLines));
    cursor.insertText(withoutFinalLineEnd(text));
    cursor.insertBlock();
    // Above the prompt in the diary too: the text ends its line there.
    if (inDiary && diaryOn) {
        const QString ended = text.endsWith(u'\n') ? text : text + u'\n';
        diary.insert(commandInDiary, ended);
        commandInDiary += ended.size();
    }
    placeCursor();
}

int netEdit::linePrefixLength() const
{
    return command.isEmpty() ? static_cast<int>(ConsolePrompt.size()) : 0;
}

void netEdit::showLine()
{
    QTextCursor cursor(document()->lastBlock());
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, linePrefixLength());
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(line);
    placeCursor();
}

void netEdit::placeCursor() { moveCursorInLastLine(linePrefixLength() + cursorPos); }

void netEdit::moveCursorInLastLine(int column)
{
    const QTextBlock last = document()->lastBlock();
    QTextCursor cursor(last);
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor,
                        qBound(0, column, last.length() - 1));
    setTextCursor(cursor);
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
    if (event->matches(QKeySequence::Paste))
        paste();
    else
        editLine(event);
    scrollToBottom();
}

void netEdit::editLine(QKeyEvent* event)
{
    // The last paragraph is the line being typed only while a command is
    // being edited.
    if (!editing)
        return;
    // Wherever the user clicked in the transcript, keys edit the line.
    placeCursor();
    const int key = event->key();
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    if (key == Qt::Key_Return && !shift) {
        if (!isBlank(line) || pastedLines)
            runLine();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (!isBlank(line))
            continueLine();
        return;
    }
    const QString text = event->text();
    if (typesText(text)) {
        line.insert(cursorPos, text);
        cursorPos += static_cast<int>(text.size());
        showLine();
        return;
    }
    switch (key) {
    case Qt::Key_Left:
        if (cursorPos > 0) {
            --cursorPos;
            placeCursor();
        }
        break;
    case Qt::Key_Right:
        if (cursorPos < line.size()) {
            ++cursorPos;
            placeCursor();
        }
        break;
    case Qt::Key_Backspace:
        if (cursorPos > 0) {
            line.remove(--cursorPos, 1);
            showLine();
        }
        break;
    case Qt::Key_Delete:
        if (cursorPos < line.size()) {
            line.remove(cursorPos, 1);
            showLine();
        }
        break;
    case Qt::Key_Up:
        if (historyIndex > 0)
            recall(history[--historyIndex]);
        break;
    case Qt::Key_Down:
        if (historyIndex < history.size() - 1)
            recall(history[++historyIndex]);
        break;
    case Qt::Key_F5:
        showAboveCommand("\n" + diary, false);
        break;
    default:
        passOn(event);
    }
}

void netEdit::typeText(const QString& text)
{
    if (!editing)
        return;
    QString typed = text;
    typed.replace(QString("\r\n"), QString("\n")).replace(u'\r', u'\n');
    typed.truncate(endOfLastLine(typed));
    for (const QChar c : typed) {
        if (c != u'\n') {
            line.insert(cursorPos++, c);
            continue;
        }
        showLine();
        if (!isBlank(line)) {
            continueLine();
            pastedLines = true;
        }
    }
    showLine();
}

void netEdit::insertFromMimeData(const QMimeData* source)
{
    if (source->hasText())
        typeText(source->text());
}

void netEdit::inputMethodEvent(QInputMethodEvent* event)
{
    if (!event->commitString().isEmpty()) {
        typeText(event->commitString());
        scrollToBottom();
    }
    event->accept();
}

void netEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu(event->pos());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // A read-only text edit offers no Paste; this one takes pasted text as
    // typed. No shortcut is shown: Control keys are not the console's.
    auto* pasteAction = new QAction(tr("&Paste"), menu);
    pasteAction->setObjectName("edit-paste");
    pasteAction->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
    connect(pasteAction, &QAction::triggered, this, &QTextEdit::paste);
    const QList<QAction*> actions = menu->actions();
    const qsizetype afterCopy = actions.indexOf(menu->findChild<QAction*>("edit-copy")) + 1;
    menu->insertAction(afterCopy > 0 && afterCopy < actions.size() ? actions[afterCopy] : nullptr, pasteAction);
    menu->popup(event->globalPos());
}

void netEdit::mouseReleaseEvent(QMouseEvent* event)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::MiddleButton && clipboard->supportsSelection()) {
        typeText(clipboard->text(QClipboard::Selection));
        return;
    }
    QTextEdit::mouseReleaseEvent(event);
}

namespace {
// Text dropped on the console is copied into the command, never moved out
// of where it came from.
void acceptTextDrop(QDropEvent* event)
{
    if (!event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}
}

void netEdit::dragEnterEvent(QDragEnterEvent* event) { acceptTextDrop(event); }

void netEdit::dragMoveEvent(QDragMoveEvent* event) { acceptTextDrop(event); }

void netEdit::dropEvent(QDropEvent* event)
{
    acceptTextDrop(event);
    if (event->isAccepted())
        typeText(event->mimeData()->text());
}

// Return on a non-blank line, or after a paste that entered lines: the
// command is complete and runs, unless it holds a character it cannot take,
// which is named instead. The console then gives its prompt, whatever the
// command was (a function definition or a comment gives the interpreter no
// statement to prompt after).
void netEdit::runLine()
{
    enterLine();
    const InterpreterCommand interpreted = ToInterpreterCommand(command);
    command.clear();
    pastedLines = false;
    cursorPos = 0;
    editing = false;
    startNewLine();
    openLine = true;
    // The command may close the console (quit).
    const QPointer<netEdit> console(this);
    if (interpreted.refusal.isEmpty())
        runCommand(interpreted.text);
    else
        ConsoleErr((interpreted.refusal + "\n").toLatin1().toStdString(), std::cerr);
    if (console)
        showPrompt();
}

// Shift+Return or keypad Enter: the line joins the command, nothing runs.
void netEdit::continueLine()
{
    enterLine();
    cursorPos = 0;
    startNewLine();
}

// A blank line (Return after a paste's last line was erased) joins neither
// the history nor the command.
void netEdit::enterLine()
{
    if (!isBlank(line)) {
        history << line;
        historyIndex = static_cast<int>(history.size());
        command += line + "\n";
    }
    if (diaryOn)
        diary += line + "\n";
    line.clear();
}

void netEdit::startNewLine()
{
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertBlock();
    setTextCursor(cursor);
}

// The recalled line replaces the one being typed; its prompt stays.
void netEdit::recall(const QString& entry)
{
    line = entry;
    cursorPos = static_cast<int>(line.size());
    showLine();
}
