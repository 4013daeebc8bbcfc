#include <cerrno>
#include <cstring>

#include "ConsoleKeys.h"
#include "ScriptedDialogs.h"

#include "ConsoleOutput.h"
#include "FailingReads.h"
#include "FailingStream.h"
#include "FileLock.h"
#include "Interpreter.h"
#include "InterpreterTables.h"
#include "netEdit.h"
#include "MenuLayout.h"
#include "netEditMainWindow.h"
#include "textEditMW.h"
#include "FileLockedHere.h"
#include "LockHolder.h"
#include "TestData.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QInputMethodEvent>
#include <QPointer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

namespace {
QString readFile(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString("<none>");
}

QList<textEditMW*> openScriptEditors()
{
    QList<textEditMW*> editors;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* editor = qobject_cast<textEditMW*>(widget); editor && editor->isVisible())
            editors << editor;
    return editors;
}
}

class ConsoleWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void showsTheBannerAndThePrompt();
    void typedCommandsRunTheInterpreter();
    void enteredLinesMakeCommands_data();
    void enteredLinesMakeCommands();
    void historyRecallsEveryEntryAfterThePrompt();
    void downWithAnEmptyHistoryDoesNothing();
    void windowShortcutsStillWork();
    void outputIsPlainText();
    void typingGoesToTheLineWhereverTheCaretWas();
    void messagesBetweenCommandsStayOffTheTypedLine();
    void aMessageKeepsEveryLineWhateverIsTyped_data();
    void aMessageKeepsEveryLineWhateverIsTyped();
    void inputWhileACommandRunsIsNotTaken();
    void diaryRecordsTheConsole();
    void f5ShowsTheDiary();
    void aPromptFollowsEveryCommand();
    void diaryIsSavedAndAppended();
    void clearingTheDiaryWhileACommandIsTypedStartsItAfresh();
    void aCancelledFirstSaveLeavesNoDiaryFile();
    void anUnwritableDiaryIsReported();
    void anIncludeWhoseReadFailsLeavesTheConsoleOpen_data();
    void anIncludeWhoseReadFailsLeavesTheConsoleOpen();
    void aFileLockedByAnotherProcessIsAFailedWrite();
    void noPromptStandsAboveAWaitForALockedFile();
    void newScriptOpensOneEditor();
    void netEditEntriesAreReady();
    void menusAndToolBars();
    void closingAsksEveryEditor_data();
    void closingAsksEveryEditor();

private:
    // Records the commands and answers each with the prompt, as the
    // interpreter does.
    void recordCommands();
    QString lastLine() const { return console->document()->lastBlock().text(); }
    void trigger(const char* action) { window->findChild<QAction*>(action)->trigger(); }

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<ScriptedDialogs> dialogs;
    QPointer<netEditMainWindow> window;
    netEdit* console = nullptr;
    QStringList commands;
};

void ConsoleWindowTest::init()
{
    dir = std::make_unique<QTemporaryDir>();
    dialogs = std::make_unique<ScriptedDialogs>();
    commands.clear();
    window = new netEditMainWindow;
    window->show();
    QApplication::setActiveWindow(window);
    console = window->findChild<netEdit*>();
    console->setFocus();
}

void ConsoleWindowTest::cleanup()
{
    for (textEditMW* editor : openScriptEditors())
        delete editor;
    delete window;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    dialogs.reset();
}

void ConsoleWindowTest::recordCommands()
{
    console->setCommandRunner([this](const std::string& command) {
        commands << QString::fromStdString(command);
        ConsoleOut(ConsolePrompt, std::cout);
    });
}

void ConsoleWindowTest::showsTheBannerAndThePrompt()
{
    const QStringList lines = console->toPlainText().split('\n');
    QCOMPARE(lines.size(), 6);
    const QString stars(63, '*');
    QCOMPARE(lines[0], stars);
    QCOMPARE(lines[1], QString(13, ' ') + "OHMIX");
    QCOMPARE(lines[2], QString(18, ' ') + "Harrowgate");
    QVERIFY2(QRegularExpression("^ {21}[A-Z][a-z]{2} [ 1-3]\\d \\d{4} \\d\\d:\\d\\d:\\d\\d$")
                 .match(lines[3])
                 .hasMatch(),
             qPrintable(lines[3]));
    QCOMPARE(lines[4], stars);
    QCOMPARE(lines[5], QString("ohmix> "));
    QCOMPARE(ConsoleSinkInstalled(), static_cast<ConsoleSink*>(console));
    QVERIFY(NetTable.count("enet"));
    QCOMPARE(NetTable.at("enet"), nullptr);
}

// A continued line and the line that completes it go to the parser as one
// text; the interpreter's variables last from one command to the next.
void ConsoleWindowTest::typedCommandsRunTheInterpreter()
{
    trigger("toggleDiary");
    TypeKeys(console, "}<S-Ret>x = 1;<Ret>printf(\"%g\\n\", x + 4);<Ret>");
    const QStringList lines = console->toPlainText().split('\n').mid(5);
    // The command's one prompt follows what it said; the interpreter's
    // prompts after the message and each statement are not shown.
    const QStringList expected = {"ohmix> }",
                                  "x = 1;",
                                  "Line 1: Syntax error",
                                  "ohmix> printf(\"%g\\n\", x + 4);",
                                  "5",
                                  "ohmix> "};
    QCOMPARE(lines, expected);
    QCOMPARE(console->diaryText(), QString("}\nx = 1;\nLine 1: Syntax error\nohmix> "
                                           "printf(\"%g\\n\", x + 4);\n5\nohmix> "));
}

void ConsoleWindowTest::enteredLinesMakeCommands_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("typed line") << "x = 1<Ret>" << QStringList{"x = 1\n"};
    QTest::newRow("blank line") << "   <Ret>" << QStringList{};
    QTest::newRow("continued") << "a<S-Ret><Ret>b<Ret>" << QStringList{"a\nb\n"};
    QTest::newRow("keypad enter") << "a<Enter>b<Ret>" << QStringList{"a\nb\n"};
    QTest::newRow("blank continued") << " <S-Ret>a<Ret>" << QStringList{" a\n"};
    QTest::newRow("left, insert") << "ac<Left>b<Ret>" << QStringList{"abc\n"};
    QTest::newRow("left at start") << "a<Left><Left>b<Ret>" << QStringList{"ba\n"};
    QTest::newRow("right") << "ab<Left><Right>c<Ret>" << QStringList{"abc\n"};
    QTest::newRow("right at end") << "ab<Right>c<Ret>" << QStringList{"abc\n"};
    QTest::newRow("backspace") << "abc<BS><Ret>" << QStringList{"ab\n"};
    QTest::newRow("backspace at start") << "<BS>a<Ret>" << QStringList{"a\n"};
    QTest::newRow("delete") << "abc<Left><Left><Del><Ret>" << QStringList{"ac\n"};
    QTest::newRow("delete at end") << "ab<Del><Ret>" << QStringList{"ab\n"};
    QTest::newRow("tab") << "a\tb<Ret>" << QStringList{"a\tb\n"};
    QTest::newRow("control keys") << "a<C-c><C-v><C-a><C-x>b<Ret>" << QStringList{"ab\n"};
    QTest::newRow("page keys") << "a<PgUp>b<Ret>" << QStringList{"ab\n"};
    QTest::newRow("recalled") << "x<Ret>y<Ret><Up><Ret>" << QStringList{"x\n", "y\n", "y\n"};
    QTest::newRow("oldest entry recalled") << "x<Ret><Up>z<Ret>" << QStringList{"x\n", "xz\n"};
}

void ConsoleWindowTest::enteredLinesMakeCommands()
{
    QFETCH(QString, keys);
    QFETCH(QStringList, expected);
    recordCommands();
    TypeKeys(console, keys);
    QCOMPARE(commands, expected);
}

// Up and Down walk the whole history, the oldest entry included; a recalled
// line takes the place of the one being typed, after the prompt, or alone
// on a continued line, in the window and the diary alike.
void ConsoleWindowTest::historyRecallsEveryEntryAfterThePrompt()
{
    recordCommands();
    trigger("toggleDiary");
    TypeKeys(console, "a<Ret>b<Ret>c<Ret>");
    const QStringList keys = {"<Up>", "<Up>", "<Up>", "<Up>", "<Down>", "<Down>", "<Down>"};
    const QStringList shown = {"c", "b", "a", "a", "b", "c", "c"};
    for (int i = 0; i < keys.size(); ++i) {
        TypeKeys(console, keys[i]);
        QCOMPARE(lastLine(), "ohmix> " + shown[i]);
    }
    TypeKeys(console, "<Up>d<Ret>");
    QCOMPARE(commands.last(), QString("bd\n"));
    QCOMPARE(console->diaryText(), QString("a\nohmix> b\nohmix> c\nohmix> bd\nohmix> "));

    TypeKeys(console, "p<S-Ret><Up><Ret>");
    QCOMPARE(commands.last(), QString("p\np\n"));
    QCOMPARE(console->toPlainText().split('\n').mid(9), QStringList({"ohmix> p", "p", "ohmix> "}));
}

void ConsoleWindowTest::downWithAnEmptyHistoryDoesNothing()
{
    const QString before = console->toPlainText();
    TypeKeys(console, "<Down><Up>");
    QCOMPARE(console->toPlainText(), before);
}

void ConsoleWindowTest::windowShortcutsStillWork()
{
    QVERIFY(QTest::qWaitForWindowActive(window));
    TypeKeys(console, "<C-n>");
    QCOMPARE(openScriptEditors().size(), 1);
}

void ConsoleWindowTest::outputIsPlainText()
{
    console->write(QString("<b>bold</b> &amp;\n"));
    QCOMPARE(console->document()->lastBlock().previous().text(), QString("<b>bold</b> &amp;"));
}

// A click in the transcript moves the caret there; keys and pasted text still
// edit the line being typed, and the transcript stays as it was.
void ConsoleWindowTest::typingGoesToTheLineWhereverTheCaretWas()
{
    recordCommands();
    const QString banner = console->toPlainText().section('\n', 0, 4);
    TypeKeys(console, "ab");
    QTest::mouseClick(console->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 8));
    QVERIFY(console->textCursor().blockNumber() < 4);
    TypeKeys(console, "<Left>x<BS>y");
    QApplication::clipboard()->setText("+c");
    QTest::mouseClick(console->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 8));
    console->paste();
    QCOMPARE(console->toPlainText().section('\n', 0, 4), banner);
    QCOMPARE(lastLine(), QString("ohmix> ay+cb"));
    TypeKeys(console, "<Ret>");
    QCOMPARE(commands, QStringList{"ay+cb\n"});
}

// Output that arrives while a command is being typed (the editor's
// messages) takes a line of its own above the command's prompt, in the
// window and the diary alike; the command, a continued line and the line
// being typed, stays whole below it and goes on being typed.
void ConsoleWindowTest::messagesBetweenCommandsStayOffTheTypedLine()
{
    recordCommands();
    trigger("toggleDiary");
    TypeKeys(console, "a<Ret>r=1;<S-Ret>s=SSN");
    ConsoleErr("No swing bus found\n", std::cerr);
    ConsoleOut("Invalid network", std::cout);
    TypeKeys(console, "etNRPF()<Ret>");
    const QStringList lines = console->toPlainText().split('\n').mid(5);
    const QStringList expected = {"ohmix> a", "No swing bus found", "Invalid network", "ohmix> r=1;",
                                  "s=SSNetNRPF()", "ohmix> "};
    QCOMPARE(lines, expected);
    QCOMPARE(commands, QStringList({"a\n", "r=1;\ns=SSNetNRPF()\n"}));
    QCOMPARE(console->diaryText(),
             QString("a\nNo swing bus found\nInvalid network\nohmix> r=1;\ns=SSNetNRPF()\nohmix> "));
}

namespace {
// The editor's refusal of a Run, as it writes it to the console.
const QString Refusal = "The network has not been solved:\n"
                        "Transformer 1-2 circuit 2 has no impedance yet (R = -1, X = -1): "
                        "enter it in its properties\n";

// What an input method sends once it has composed `text`: the text to
// commit, replacing the `replaced` characters before the cursor.
void Commit(QWidget* widget, const QString& text, int replaced = 0)
{
    QInputMethodEvent event;
    event.setCommitString(text, -replaced, replaced);
    QApplication::sendEvent(widget, &event);
}
} // namespace

// A message written while a command is being typed keeps every line, in the
// window and the diary, however the command is typed after it; an input
// method's text is typed as keys are, and the text it asks to replace
// before the cursor (over the prompt, into the message) stays.
void ConsoleWindowTest::aMessageKeepsEveryLineWhateverIsTyped_data()
{
    QTest::addColumn<QString>("typed");   // keys, as TypeKeys takes them
    QTest::addColumn<int>("replaced");    // -1: keys; else committed by an input method
    QTest::newRow("keys") << "x=1;" << -1;
    QTest::newRow("a continued line") << "x=1;<S-Ret>y=2;" << -1;
    QTest::newRow("input method") << "x=1;" << 0;
    QTest::newRow("input method replacing back over the prompt") << "x=1;" << 100;
    QTest::newRow("input method replacing everything before the cursor") << "x=1;" << 100000;
}

void ConsoleWindowTest::aMessageKeepsEveryLineWhateverIsTyped()
{
    QFETCH(QString, typed);
    QFETCH(int, replaced);
    recordCommands();
    trigger("toggleDiary");
    const QString banner = console->toPlainText().section('\n', 0, 4);
    TypeKeys(console, "a");
    ConsoleWrite(Refusal.toStdString());
    if (replaced < 0)
        TypeKeys(console, typed);
    else
        Commit(console, typed, replaced);
    TypeKeys(console, "<Ret>");

    const QString command = "a" + QString(typed).replace("<S-Ret>", "\n");
    QCOMPARE(console->toPlainText(), banner + "\n" + Refusal + "ohmix> " + command + "\nohmix> ");
    QCOMPARE(commands, QStringList(command + "\n"));
    QCOMPARE(console->diaryText(), Refusal + command + "\nohmix> ");
}

// Input that comes while a command runs (a window that lets events through)
// finds no command being edited: it takes nothing and the command's output
// stays whole above the next prompt.
void ConsoleWindowTest::inputWhileACommandRunsIsNotTaken()
{
    console->setCommandRunner([this](const std::string& command) {
        commands << QString::fromStdString(command);
        ConsoleErr(Refusal.toStdString(), std::cerr);
        if (commands.size() == 1) {
            TypeKeys(console, "z<S-Ret>y<Ret>");
            Commit(console, "w", 100);
            QApplication::clipboard()->setText("v\n");
            console->paste();
        }
        ConsoleOut(ConsolePrompt, std::cout);
    });
    TypeKeys(console, "run<Ret>");
    QCOMPARE(console->toPlainText().split('\n').mid(5),
             ("ohmix> run\n" + Refusal + "ohmix> ").split('\n'));
    QCOMPARE(commands, QStringList("run\n"));
    TypeKeys(console, "x<Ret>");
    QCOMPARE(commands, QStringList({"run\n", "x\n"}));
    QCOMPARE(lastLine(), QString("ohmix> "));
}

void ConsoleWindowTest::diaryRecordsTheConsole()
{
    QAction* diaryAction = window->findChild<QAction*>("toggleDiary");
    QCOMPARE(diaryAction->text(), QString("Diary on"));
    console->setCommandRunner([](const std::string& command) {
        ConsoleErr("Line 1: " + command, std::cerr);
        ConsoleOut(ConsolePrompt, std::cout);
    });
    trigger("toggleDiary");
    QCOMPARE(diaryAction->text(), QString("Diary off"));
    TypeKeys(console, "a<S-Ret>b<Ret>");
    QCOMPARE(console->diaryText(), QString("a\nb\nLine 1: a\nb\nohmix> "));

    trigger("toggleDiary");
    QCOMPARE(diaryAction->text(), QString("Diary on"));
    TypeKeys(console, "c<Ret>");
    QCOMPARE(console->diaryText(), QString("a\nb\nLine 1: a\nb\nohmix> "));
}

// F5 shows the diary above the command being typed, which stays whole; the
// diary does not keep what F5 showed.
void ConsoleWindowTest::f5ShowsTheDiary()
{
    recordCommands();
    trigger("toggleDiary");
    TypeKeys(console, "a<Ret>");
    const QString diary = console->diaryText();
    QCOMPARE(diary, QString("a\nohmix> "));
    TypeKeys(console, "b<F5>c<Ret>");
    QCOMPARE(console->toPlainText().split('\n').mid(5),
             QStringList({"ohmix> a", "", "a", "ohmix> ", "ohmix> bc", "ohmix> "}));
    QCOMPARE(commands, QStringList({"a\n", "bc\n"}));
    QCOMPARE(console->diaryText(), diary + "bc\nohmix> ");
}

// The console gives its prompt after every command, also one after which
// the interpreter gives none: a function definition, a comment.
void ConsoleWindowTest::aPromptFollowsEveryCommand()
{
    TypeKeys(console, "function [y] = twice(x) { y = 2 * x; }<Ret>// a note<Ret>/* a remark */<Ret>"
                      "printf(\"%g\\n\", twice(2));<Ret>");
    const QStringList expected = {"ohmix> function [y] = twice(x) { y = 2 * x; }",
                                  "ohmix> // a note",
                                  "ohmix> /* a remark */",
                                  "ohmix> printf(\"%g\\n\", twice(2));",
                                  "4",
                                  "ohmix> "};
    QCOMPARE(console->toPlainText().split('\n').mid(5), expected);
}

void ConsoleWindowTest::diaryIsSavedAndAppended()
{
    recordCommands();
    trigger("toggleDiary");
    TypeKeys(console, "a<Ret>");
    const QString diary = console->diaryText();
    const QString first = dir->filePath("first.dia");
    const QString second = dir->filePath("second.txt");

    dialogs->fileNames << first;
    trigger("fileSaveDiaryAs");
    QCOMPARE(readFile(first), diary);
    QCOMPARE(dialogs->fileFilters.first(), QString("Diary Files (*.ohmi *.txt *.dia);;All Files (*)"));
    trigger("fileSaveDiary");
    QCOMPARE(readFile(first), diary + diary);
    dialogs->fileNames << first;
    trigger("fileSaveDiaryAs");
    QCOMPARE(readFile(first), diary + diary + diary);
    trigger("fileSaveDiaryAs");  // cancelled
    QCOMPARE(readFile(first), diary + diary + diary);

    trigger("clearDiary");
    QVERIFY(console->diaryText().isEmpty());
    TypeKeys(console, "b<Ret>");
    dialogs->fileNames << second;
    trigger("fileSaveDiaryAs");
    QCOMPARE(readFile(second), QString("b\nohmix> "));
    QCOMPARE(console->diaryFileName(), second);
    QVERIFY(dialogs->errors.isEmpty());
}

// Cleared while a command is being typed, the diary starts with what is
// written next above the command, and the command follows it.
void ConsoleWindowTest::clearingTheDiaryWhileACommandIsTypedStartsItAfresh()
{
    recordCommands();
    trigger("toggleDiary");
    TypeKeys(console, "a<Ret>b");
    trigger("clearDiary");
    ConsoleErr("No swing bus found\n", std::cerr);
    TypeKeys(console, "c<Ret>");
    const QString path = dir->filePath("cleared.dia");
    dialogs->fileNames << path;
    trigger("fileSaveDiaryAs");
    QCOMPARE(readFile(path), QString("No swing bus found\nbc\nohmix> "));
}

void ConsoleWindowTest::aCancelledFirstSaveLeavesNoDiaryFile()
{
    trigger("fileSaveDiary");
    trigger("fileSaveDiary");
    QCOMPARE(dialogs->fileFilters.size(), 2);
    QVERIFY(console->diaryFileName().isEmpty());
}

void ConsoleWindowTest::anUnwritableDiaryIsReported()
{
    dialogs->fileNames << dir->path();
    trigger("fileSaveDiaryAs");
    QCOMPARE(dialogs->errors, QStringList("Error: Could not open: " + dir->path() + " for writing: " +
                                         QString::fromLocal8Bit(std::strerror(EISDIR))));
}

void ConsoleWindowTest::anIncludeWhoseReadFailsLeavesTheConsoleOpen_data()
{
    // The file (lib.ohmi in the test's folder when empty), the bytes read
    // before the failure (-1: none injected) and the line it stops.
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<QString>("line");
    QTest::newRow("part-way") << QString() << 9 << "line 2";
    QTest::newRow("unreadable") << QString::fromStdString(RegularFileThatFailsToRead()) << -1 << "line 1";
}

// An #include whose file fails to read, part-way through or from its
// start, is a message and the prompt: the console stays open, runs none of
// the file and takes the next command.
void ConsoleWindowTest::anIncludeWhoseReadFailsLeavesTheConsoleOpen()
{
    QFETCH(QString, file);
    QFETCH(int, bytes);
    QFETCH(QString, line);
    if (bytes < 0 && file.isEmpty())
        QSKIP("/proc/self/mem reads here");
    if (file.isEmpty())
        file = dir->filePath("lib.ohmi");
    QFile lib(dir->filePath("lib.ohmi"));
    QVERIFY(lib.open(QIODevice::WriteOnly));
    lib.write("a = 1;\nb = 2;\n");
    lib.close();
    {
        std::unique_ptr<FailingReads> failing;
        if (bytes >= 0)
            failing = std::make_unique<FailingReads>(bytes);
        TypeKeys(console, "#include \"" + file + "\"<Ret>");
    }
    TypeKeys(console, "printf(\"%g\\n\", 7);<Ret>");
    const QStringList lines = console->toPlainText().split('\n').mid(5);
    const QStringList expected = {"ohmix> #include \"" + file + "\"",
                                  "Could not read: " + file + ", " + line + ": " + std::strerror(EIO),
                                  "ohmix> printf(\"%g\\n\", 7);",
                                  "7",
                                  "ohmix> "};
    QCOMPARE(lines, expected);
    QVERIFY(window->isVisible());
    QVERIFY(!GlobalScope().count("a"));
}

// A report and a diary file that another process holds locked (each has
// another name, so it is written in place): the console shows at once that
// the write waits, then the failure as any failed write's, and the prompt
// is back; both files keep their text with nothing beside them.
void ConsoleWindowTest::aFileLockedByAnotherProcessIsAFailedWrite()
{
    const std::filesystem::path folder = dir->path().toStdString();
    std::filesystem::copy_file(TestDataFile("ieee14.raw"), folder / "n.raw");
    for (const char* name : {"report.txt", "diary.txt"}) {
        std::ofstream(folder / name) << "old";
        std::filesystem::create_hard_link(folder / name, folder / (std::string(name) + ".link"));
    }
    fixtures::LockHolder reportHolder(folder / "report.txt", LOCK_SH);
    fixtures::LockHolder diaryHolder(folder / "diary.txt", LOCK_EX);
    QVERIFY(reportHolder.holds() && diaryHolder.holds());
    struct Restored {
        std::chrono::milliseconds limit = LockWait().limit;
        QString current = QDir::currentPath();
        ~Restored()
        {
            LockWait().limit = limit;
            QDir::setCurrent(current);
        }
    } restored;
    LockWait().limit = std::chrono::milliseconds(0);
    QDir::setCurrent(dir->path());

    TypeKeys(console, "SSNet(\"n\", \"n.raw\", \"\", \"\");<Ret>SSNetPrint(\"n\", \"report.txt\");<Ret>");
    QStringList expected = {"ohmix> SSNet(\"n\", \"n.raw\", \"\", \"\");",
                            "ohmix> SSNetPrint(\"n\", \"report.txt\");",
                            "waiting for report.txt: it is locked by another process",
                            "SSNetPrint() failed to write report.txt: it is locked by another process: ",
                            "ohmix> "};
    // The line number counts the lines the console has run in this process.
    const auto lines = [this] {
        const QRegularExpression number("^Line \\d+: ", QRegularExpression::MultilineOption);
        return console->toPlainText().remove(number).split('\n').mid(5);
    };
    QCOMPARE(lines(), expected);

    const QString diary = dir->filePath("diary.txt");
    dialogs->fileNames << diary;
    trigger("fileSaveDiaryAs");
    QCOMPARE(dialogs->errors, QStringList("Error: Could not open: " + diary +
                                         " for writing: it is locked by another process"));
    expected.insert(expected.size() - 1, "waiting for " + diary + ": it is locked by another process");
    QCOMPARE(lines(), expected);
    for (const char* name : {"report.txt", "diary.txt"})
        QCOMPARE(readFile(dir->filePath(name)), QString("old"));
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList({"diary.txt", "diary.txt.link", "n.raw", "report.txt", "report.txt.link"}));
}

// A command of two statements whose second waits for a locked report: the
// console shows the command, then that it waits, with no prompt while the
// wait lasts, and its prompt once the report is written.
void ConsoleWindowTest::noPromptStandsAboveAWaitForALockedFile()
{
    const std::filesystem::path folder = dir->path().toStdString();
    std::filesystem::copy_file(TestDataFile("ieee14.raw"), folder / "n.raw");
    std::ofstream(folder / "report.txt") << "old";
    std::filesystem::create_hard_link(folder / "report.txt", folder / "report.txt.link");
    FileLockedHere holder(folder / "report.txt");
    QVERIFY(holder.held());
    struct Restored {
        LockWaitPolicy policy = LockWait();
        QString current = QDir::currentPath();
        ~Restored()
        {
            LockWait() = policy;
            QDir::setCurrent(current);
        }
    } restored;
    QDir::setCurrent(dir->path());
    const auto lines = [this] { return console->toPlainText().split('\n').mid(5); };
    // The console as painted between the writer's tries; the holder lets go
    // at the first.
    QStringList shownWhileWaiting;
    LockWait().pause = [&] {
        shownWhileWaiting = lines();
        holder.letGo();
    };

    const QString command = "SSNet(\"n\", \"n.raw\", \"\", \"\"); SSNetPrint(\"n\", \"report.txt\");";
    TypeKeys(console, command + "<Ret>");
    const QStringList waiting = {"ohmix> " + command, "waiting for report.txt: it is locked by another process"};
    QCOMPARE(shownWhileWaiting, waiting);
    QCOMPARE(lines(), waiting + QStringList("ohmix> "));
    QVERIFY(readFile(dir->filePath("report.txt")).size() > 1000);
}

void ConsoleWindowTest::newScriptOpensOneEditor()
{
    trigger("fileNewScript");
    trigger("fileNewScript");
    QCOMPARE(openScriptEditors().size(), 1);
    textEditMW* editor = openScriptEditors().first();
    QCOMPARE(editor->objectName(), QString("Script Editor"));
    QCOMPARE(editor->size(), QSize(600, 400));
    QCOMPARE(editor->findChild<QTabWidget*>()->count(), 2);

    editor->close();
    QCOMPARE(openScriptEditors().size(), 0);
    trigger("fileOpenScript");  // the open dialog is cancelled
    QCOMPARE(openScriptEditors().size(), 1);
    QVERIFY(openScriptEditors().first() != editor);
    QCOMPARE(openScriptEditors().first()->size(), QSize(700, 400));
}

void ConsoleWindowTest::netEditEntriesAreReady()
{
    QVERIFY(window->findChild<QAction*>("openGUI")->isEnabled());
    QVERIFY(window->findChild<QAction*>("closeGUI")->isEnabled());
}

void ConsoleWindowTest::menusAndToolBars()
{
    const QStringList expected = {
        "&File",
        "  fileNewScript &New Script Ctrl+N [icon]",
        "  fileOpenScript &Open Script Ctrl+O [icon]",
        "  ---",
        "  fileSaveDiary Save Diary [icon]",
        "  fileSaveDiaryAs Save Diary As",
        "  ---",
        "  fileExit E&xit",
        "&Tools",
        "  openGUI Start Net Edit",
        "  closeGUI Close Net Edit",
        "  clearDiary Clear Diary",
        "  toggleDiary Diary on",
        "File Actions: fileNewScript fileOpenScript",
    };
    QCOMPARE(MenuLayout(window), expected);
}

void ConsoleWindowTest::closingAsksEveryEditor_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    for (const char* route : {"exit entry", "window frame", "quit command"}) {
        QTest::addRow("%s, cancel", route) << route << int(QMessageBox::Cancel) << false;
        QTest::addRow("%s, discard", route) << route << int(QMessageBox::No) << true;
    }
}

void ConsoleWindowTest::closingAsksEveryEditor()
{
    QFETCH(QString, route);
    QFETCH(int, answer);
    QFETCH(bool, closed);
    trigger("fileNewScript");
    QTextEdit* page = openScriptEditors().first()->currentEditor();
    page->insertPlainText("unsaved");
    dialogs->answers << QMessageBox::StandardButton(answer);

    if (route == "exit entry")
        trigger("fileExit");
    else if (route == "window frame")
        window->close();
    else
        TypeKeys(console, "quit<Ret>");

    QCOMPARE(dialogs->questions, QStringList("Question: Save New File?"));
    QCOMPARE(window->isVisible(), !closed);
    QCOMPARE(openScriptEditors().size(), closed ? 0 : 1);
    if (!closed && route == "quit command")
        QCOMPARE(lastLine(), QString("ohmix> "));
}

QTEST_MAIN(ConsoleWindowTest)
#include "ConsoleWindowTest.moc"
