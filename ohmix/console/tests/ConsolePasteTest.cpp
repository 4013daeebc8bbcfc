#include "ConsoleKeys.h"
#include "ScriptedDialogs.h"

#include "ConsoleOutput.h"
#include "Interpreter.h"
#include "netEdit.h"
#include "netEditMainWindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QTextBlock>

#include <iostream>
#include <memory>

// Text pasted or dropped on the console joins the command being typed as
// typed keys do, by every way there is to paste; nothing else edits the
// console's text.
class ConsolePasteTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pastedTextRunsAsTyped_data();
    void pastedTextRunsAsTyped();
    void pastedTextIsTyped_data();
    void pastedTextIsTyped();
    void pastedLinesRunOnReturn_data();
    void pastedLinesRunOnReturn();
    void charactersAreTakenOrNamed_data();
    void charactersAreTakenOrNamed();
    void theTranscriptTakesNoEdits();

private:
    // Records the commands and answers each with the prompt, as the
    // interpreter does.
    void recordCommands();
    // The console's lines after the banner.
    QStringList lines() const { return console->toPlainText().split('\n').mid(5); }
    void pasteBy(const QString& route, const QString& text);
    void chooseFromContextMenu(const char* action);
    // Key presses that type the text's characters, ASCII or not.
    void typeCharacters(const QString& text);

    std::unique_ptr<ScriptedDialogs> dialogs;
    QPointer<netEditMainWindow> window;
    netEdit* console = nullptr;
    QStringList commands;
};

void ConsolePasteTest::init()
{
    dialogs = std::make_unique<ScriptedDialogs>();
    commands.clear();
    window = new netEditMainWindow;
    window->show();
    QApplication::setActiveWindow(window);
    console = window->findChild<netEdit*>();
    console->setFocus();
    window->findChild<QAction*>("toggleDiary")->trigger();
}

void ConsolePasteTest::cleanup()
{
    delete window;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    dialogs.reset();
}

void ConsolePasteTest::recordCommands()
{
    console->setCommandRunner([this](const std::string& command) {
        commands << QString::fromLatin1(command.data(), static_cast<qsizetype>(command.size()));
        ConsoleOut(ConsolePrompt, std::cout);
    });
}

// Opens the console's context menu as a right click does and clicks the
// entry named `action`.
void ConsolePasteTest::chooseFromContextMenu(const char* action)
{
    const QPoint at(20, 20);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, console->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(console->viewport(), &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QAction* entry = menu->findChild<QAction*>(action);
    const bool enabled = entry && entry->isEnabled();
    if (enabled)
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(entry).center());
    else
        menu->close();
    QVERIFY2(enabled, action);
}

void ConsolePasteTest::typeCharacters(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].unicode() < 128) {
            QTest::keyClick(console, text[i].toLatin1());
            continue;
        }
        const qsizetype length = text[i].isHighSurrogate() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, console, Qt::Key_unknown, text.mid(i, length), Qt::NoModifier);
        i += length - 1;
    }
}

void ConsolePasteTest::pasteBy(const QString& route, const QString& text)
{
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->setText(text);
    if (route == "context menu") {
        chooseFromContextMenu("edit-paste");
    } else if (route == "Edit Paste") {
        QVERIFY(QMetaObject::invokeMethod(window, "editPaste"));
    } else if (route == "Shift+Insert") {
        QTest::keyClick(console, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (route == "Control+V") {
        TypeKeys(console, "<C-v>");
    } else if (route == "middle button") {
        clipboard->clear();
        clipboard->setText(text, QClipboard::Selection);
        QTest::mouseClick(console->viewport(), Qt::MiddleButton, Qt::NoModifier, QPoint(20, 20));
    } else if (route == "drop") {
        QMimeData data;
        data.setText(text);
        const QPointF at(20, 20);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(console->viewport(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(console->viewport(), &drop);
        QCOMPARE(drop.dropAction(), Qt::CopyAction);
    } else {
        QFAIL(qPrintable("unknown route " + route));
    }
}

void ConsolePasteTest::pastedTextRunsAsTyped_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<bool>("pastes");
    for (const char* route : {"context menu", "Edit Paste", "Shift+Insert", "middle button", "drop"})
        QTest::newRow(route) << route << true;
    // Control keys are not the console's.
    QTest::newRow("Control+V") << "Control+V" << false;
}

// What a paste shows on the command line is what runs, and what the diary
// keeps.
void ConsolePasteTest::pastedTextRunsAsTyped()
{
    QFETCH(QString, route);
    QFETCH(bool, pastes);
    if (route == "middle button" && !QApplication::clipboard()->supportsSelection())
        QSKIP("this platform has no selection to paste");
    const QString pasted = pastes ? "printf(\"pasted\\n\");" : "";
    pasteBy(route, "printf(\"pasted\\n\");");
    QCOMPARE(lines(), QStringList("ohmix> " + pasted));
    TypeKeys(console, "printf(\"typed\\n\");<Ret>");
    QStringList expected = {"ohmix> " + pasted + "printf(\"typed\\n\");", "pasted", "typed", "ohmix> "};
    if (!pastes)
        expected.removeAt(1);
    QCOMPARE(lines(), expected);
    // The diary, on since the first prompt, holds what the window shows.
    QCOMPARE(console->diaryText(), expected.join('\n').mid(7));
}

void ConsolePasteTest::pastedTextIsTyped_data()
{
    // Keys typed before the paste, the text pasted, keys typed after it;
    // the commands that ran and the console's lines.
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("ran");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("at the cursor") << "xz<Left>" << "y" << "<Ret>" << QStringList{"xyz\n"}
                                   << QStringList{"ohmix> xyz", "ohmix> "};
    QTest::newRow("lines") << "" << "x = 1;\ny = 2;" << "<Ret>" << QStringList{"x = 1;\ny = 2;\n"}
                           << QStringList{"ohmix> x = 1;", "y = 2;", "ohmix> "};
    // A line break is Shift+Return: it enters the whole line being typed.
    QTest::newRow("break mid-line") << "xz<Left>" << "y\nw" << "<Ret>" << QStringList{"xyz\nw\n"}
                                    << QStringList{"ohmix> xyz", "w", "ohmix> "};
    // Line ends and blank lines that end the text leave no blank line: its
    // last line is the line being typed.
    QTest::newRow("every line end, blank lines")
        << "" << "a\r\n\r\nb\rc\n \n" << "d<Ret>" << QStringList{"a\nb\ncd\n"}
        << QStringList{"ohmix> a", "b", "cd", "ohmix> "};
    QTest::newRow("nothing runs before Return") << "" << "x;\n" << "" << QStringList{}
                                                << QStringList{"ohmix> x;"};
    QTest::newRow("the last line edited") << "" << "p\nq\n" << "<BS>r<Ret>" << QStringList{"p\nr\n"}
                                          << QStringList{"ohmix> p", "r", "ohmix> "};
    // Return on a blank line runs the lines a paste entered.
    QTest::newRow("the last line erased") << "" << "p\nq" << "<BS><Ret>" << QStringList{"p\n"}
                                          << QStringList{"ohmix> p", "", "ohmix> "};
    QTest::newRow("then recalled") << "" << "p\nq" << "<Ret><Up><Up><Ret>" << QStringList{"p\nq\n", "p\n"}
                                   << QStringList{"ohmix> p", "q", "ohmix> p", "ohmix> "};
}

void ConsolePasteTest::pastedTextIsTyped()
{
    QFETCH(QString, before);
    QFETCH(QString, pasted);
    QFETCH(QString, after);
    QFETCH(QStringList, ran);
    QFETCH(QStringList, shown);
    recordCommands();
    TypeKeys(console, before);
    pasteBy("Edit Paste", pasted);
    TypeKeys(console, after);
    QCOMPARE(commands, ran);
    QCOMPARE(lines(), shown);
    // The diary, on since the first prompt, holds what the window shows
    // once the command is over.
    if (!ran.isEmpty())
        QCOMPARE(console->diaryText(), shown.join('\n').mid(7));
}

void ConsolePasteTest::pastedLinesRunOnReturn_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("end");
    for (const char* route : {"context menu", "Edit Paste", "Shift+Insert", "middle button", "drop"}) {
        QTest::newRow(qPrintable(QString(route) + ", final line break")) << route << "\n";
        QTest::newRow(qPrintable(QString(route) + ", no final line break")) << route << "";
    }
}

// Three pasted lines run with the interpreter on the next Return, as the
// same lines typed with Shift+Return between them do.
void ConsolePasteTest::pastedLinesRunOnReturn()
{
    QFETCH(QString, route);
    QFETCH(QString, end);
    if (route == "middle button" && !QApplication::clipboard()->supportsSelection())
        QSKIP("this platform has no selection to paste");
    const QString latin1 = QString::fromUtf8("25\u00b0C caf\u00e9 ok");
    const QStringList pasted = {"printf(\"one\\n\");", "printf(\"two\\n\");", "printf(\"" + latin1 + "\\n\");"};
    pasteBy(route, pasted.join('\n') + end);
    TypeKeys(console, "<Ret>");
    const QStringList shown = {"ohmix> " + pasted[0], pasted[1], pasted[2], "one", "two", latin1, "ohmix> "};
    QCOMPARE(lines(), shown);
    QCOMPARE(console->diaryText(), shown.join('\n').mid(7));
}

void ConsolePasteTest::charactersAreTakenOrNamed_data()
{
    // Typed keys or pasted text, then Return: what the interpreter was given
    // (Latin-1), or the console's message.
    QTest::addColumn<bool>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("ran");
    QTest::addColumn<QString>("message");
    const QString degrees = QString::fromUtf8("25\u00b0C caf\u00e9 ok");
    const QString inString = "printf(\"" + degrees + "\");";
    const QString inComments = "x; // " + degrees + "\n/* " + degrees + " */";
    for (const bool typed : {true, false}) {
        const QString how = typed ? "typed: " : "pasted: ";
        QTest::newRow(qPrintable(how + "in a string")) << typed << inString << inString << "";
        QTest::newRow(qPrintable(how + "in comments")) << typed << inComments << inComments << "";
        QTest::newRow(qPrintable(how + "elsewhere"))
            << typed << "x = " + degrees << ""
            << QString::fromUtf8("Not run: line 1 holds '\u00b0' (U+00B0), which the language takes only in "
                                 "strings and comments");
        QTest::newRow(qPrintable(how + "beyond Latin-1"))
            << typed << QString::fromUtf8("printf(\"\u2212 \U0001F600\");") << ""
            << "Not run: line 1 holds U+2212, which the console does not take";
    }
    QTest::newRow("pasted: beyond Latin-1 on line 2")
        << false << QString::fromUtf8("x = 1;\ny = \U0001F600;") << ""
        << "Not run: line 2 holds U+1F600, which the console does not take";
    QTest::newRow("pasted: a control character") << false << "a\x1b[Ab" << ""
                                                 << "Not run: line 1 holds U+001B, which the console does not take";
}

// A character the console takes nowhere, or the language not where it
// stands, is named and nothing of the command runs; one it takes reaches
// the interpreter as the console shows it.
void ConsolePasteTest::charactersAreTakenOrNamed()
{
    QFETCH(bool, typed);
    QFETCH(QString, text);
    QFETCH(QString, ran);
    QFETCH(QString, message);
    recordCommands();
    if (typed) {
        const QStringList typedLines = text.split('\n');
        for (qsizetype i = 0; i < typedLines.size(); ++i) {
            if (i > 0)
                TypeKeys(console, "<S-Ret>");
            typeCharacters(typedLines[i]);
        }
    } else {
        pasteBy("Edit Paste", text);
    }
    TypeKeys(console, "<Ret>");
    QCOMPARE(commands, ran.isEmpty() ? QStringList() : QStringList(ran + "\n"));
    QStringList shown = ("ohmix> " + text).split('\n');
    if (!message.isEmpty())
        shown << message;
    shown << "ohmix> ";
    QCOMPARE(lines(), shown);
}

// Neither the context menu, the window's edit slots nor keys on a selection
// change what the console has shown; typing goes on in the line.
void ConsolePasteTest::theTranscriptTakesNoEdits()
{
    recordCommands();
    TypeKeys(console, "ab<Ret>c");
    const QString shown = console->toPlainText();
    chooseFromContextMenu("select-all");
    QVERIFY(console->textCursor().hasSelection());
    for (const char* slot : {"editCut", "editUndo", "editRedo"})
        QVERIFY(QMetaObject::invokeMethod(window, slot));
    QTest::keyClick(console, Qt::Key_Delete, Qt::ShiftModifier);
    QCOMPARE(console->toPlainText(), shown);
    console->selectAll();
    TypeKeys(console, "<BS>d<Ret>");
    QCOMPARE(console->toPlainText(), shown.chopped(1) + "d\nohmix> ");
    QCOMPARE(commands, QStringList({"ab\n", "d\n"}));
}

QTEST_MAIN(ConsolePasteTest)
#include "ConsolePasteTest.moc"
