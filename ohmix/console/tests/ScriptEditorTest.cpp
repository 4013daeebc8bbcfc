/*
 * Exercises textEditMW as the script editor: its pages in a tab widget, opening, saving, closing
 * and printing files, and its menus and tool bars. Each test function gets a fresh temporary
 * folder and a ScriptedDialogs object that supplies the file names, answers and PDF path queued on
 * it and records the errors, questions and file filters shown. The editor has WA_DeleteOnClose, so
 * closing it deletes it once deferred deletes run. Tests queue answers first, trigger an action by
 * its object name, then check the tabs, the file contents and what the dialogs recorded.
 */
#include <cerrno>
#include <cstring>

#include "FailingReads.h"
#include "MenuLayout.h"
#include "ScriptPrinter.h"
#include "ScriptedDialogs.h"
#include "textEditMW.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPrinter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <memory>

namespace {
QString readFile(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString("<none>");
}

// A failed QVERIFY here returns only from this helper, so the calling test carries on.
void writeFile(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Counts page objects in the raw PDF bytes; the trailing newline keeps "/Type /Pages" from
// matching. Returns -1 when the file cannot be read.
int pdfPageCount(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return static_cast<int>(file.readAll().count("/Type /Page\n"));
}
}

class ScriptEditorTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startsWithOneEmptyPage();
    void startsWithTheFileNamedLikeTheWindow();
    void openingAnOpenFileShowsItsPage();
    void aFileThatCannotBeReadIsReported();
    void aFileWhoseReadFailsGetsNoPage();
    void savingANewPageAsksForAName();
    void closingAModifiedPage_data();
    void closingAModifiedPage();
    void aFailedWriteKeepsThePage();
    void closingTheLastPageClosesTheWindow();
    void closingTheWindowAsksForEveryPage();
    void closeHasNoCopyShortcut();
    void menusAndToolBars();
    void editEntriesWorkOnThePage();
    void printsPlainTextPages();
    void aCancelledPrinterSetupPrintsNothing();

private:
    QTabWidget* tabs() const { return editor->findChild<QTabWidget*>(); }
    void trigger(const char* action) { editor->findChild<QAction*>(action)->trigger(); }
    QTextEdit* typeIntoNewPage(const QString& text);
    // Runs pending deleteLater calls, which removes closed pages and a window closed with
    // WA_DeleteOnClose.
    void processDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    std::unique_ptr<QTemporaryDir> tempDir;
    QDir dir;
    QPointer<textEditMW> editor;
    // Deleted in cleanup only after the editor, so the editor never outlives its scripted answers.
    ScriptedDialogs* dialogs = nullptr;
};

void ScriptEditorTest::init()
{
    tempDir = std::make_unique<QTemporaryDir>();
    dir = QDir(tempDir->path());
    dialogs = new ScriptedDialogs;
    editor = new textEditMW(nullptr, "Script Editor");
    editor->setAttribute(Qt::WA_DeleteOnClose);
    editor->show();
}

void ScriptEditorTest::cleanup()
{
    delete editor;
    delete dialogs;
    processDeletes();
}

QTextEdit* ScriptEditorTest::typeIntoNewPage(const QString& text)
{
    editor->fileNew();
    QTextEdit* page = editor->currentEditor();
    page->setPlainText(text);
    // Marks the page modified as typing would, so closing it asks a question.
    page->document()->setModified(true);
    return page;
}

void ScriptEditorTest::startsWithOneEmptyPage()
{
    // A fresh editor whose name is not an existing file has a single empty "noname" page.
    QCOMPARE(tabs()->count(), 1);
    QCOMPARE(tabs()->tabText(0), QString("noname"));
    QCOMPARE(editor->windowTitle(), QString("Script Editor"));
    QVERIFY(editor->currentEditor()->toPlainText().isEmpty());
}

void ScriptEditorTest::startsWithTheFileNamedLikeTheWindow()
{
    const QString former = QDir::currentPath();
    // The constructor checks for a file with the window's name relative to the current directory,
    // so the folder is switched only while the second editor is built.
    QDir::setCurrent(dir.path());
    writeFile("Script Editor", "x = 1;");
    textEditMW other(nullptr, "Script Editor");
    QDir::setCurrent(former);
    QCOMPARE(other.currentEditor()->toPlainText(), QString("x = 1;"));
    QCOMPARE(other.findChild<QTabWidget*>()->tabText(0), QString("Script Editor"));
}

void ScriptEditorTest::openingAnOpenFileShowsItsPage()
{
    const QString fileName = dir.filePath("case.raw");
    writeFile(fileName, "0, 100.0\n");
    // Two names are queued: the second open names a file already shown, so its tab is selected
    // instead of a new one added. The count of 3 is the first noname page, case.raw at index 1,
    // and the new noname page.
    dialogs->fileNames << fileName << fileName;
    trigger("fileOpen");
    editor->fileNew();
    trigger("fileOpen");
    QCOMPARE(tabs()->count(), 3);
    QCOMPARE(tabs()->currentIndex(), 1);
    QCOMPARE(tabs()->tabText(1), QString("case.raw"));
    QCOMPARE(editor->currentEditor()->toPlainText(), QString("0, 100.0\n"));
    // The open filter says "files" and the save filter "Files"; each is compared exactly.
    QCOMPARE(dialogs->fileFilters.first(),
             QString("OHMIX files (*.ohmi *.raw *.sup *.dmd);;All Files (*)"));
}

void ScriptEditorTest::aFileThatCannotBeReadIsReported()
{
    const QString fileName = dir.filePath("missing.ohmi");
    editor->openFile(fileName);
    QCOMPARE(dialogs->errors, QStringList("Error: Could not open: " + fileName + " for reading."));
    QCOMPARE(tabs()->count(), 1);
}

// A read failing part-way through the file is reported with the system's
// reason; no page holds the part read, for Save to write over the file.
void ScriptEditorTest::aFileWhoseReadFailsGetsNoPage()
{
    const QString fileName = dir.filePath("lib.ohmi");
    writeFile(fileName, "a = 1;\nb = 2;\n");
    {
        // Leaving this scope ends the failing reads, so the second openFile reads the whole file.
        const FailingReads failing(9);
        editor->openFile(fileName);
    }
    // The message ends with the system's text for EIO.
    QCOMPARE(dialogs->errors, QStringList("Error: Could not read: " + fileName + ": " + std::strerror(EIO)));
    QCOMPARE(tabs()->count(), 1);
    editor->openFile(fileName);
    QCOMPARE(editor->currentEditor()->toPlainText(), QString("a = 1;\nb = 2;\n"));
}

void ScriptEditorTest::savingANewPageAsksForAName()
{
    QTextEdit* page = typeIntoNewPage("a = 1;\nb = 2;");
    const QString fileName = dir.filePath("new.ohmi");
    dialogs->fileNames << fileName;
    trigger("fileSave");
    QCOMPARE(readFile(fileName), QString("a = 1;\nb = 2;"));
    QCOMPARE(tabs()->tabText(tabs()->indexOf(page)), QString("new.ohmi"));
    // A successful save clears the modified flag.
    QVERIFY(!page->document()->isModified());
    QCOMPARE(dialogs->fileFilters.first(),
             QString("OHMIX Files (*.ohmi *.raw *.sup *.dmd);;All Files (*)"));
}

// answer, name given to the save dialog ("" cancels it), page kept, file text
void ScriptEditorTest::closingAModifiedPage_data()
{
    QTest::addColumn<bool>("named");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("giveName");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<QString>("fileText");
    QTest::addColumn<QString>("question");
    // With Yes but no name given, the save dialog is cancelled: savePageAs returns false, the page
    // stays and the file is never written.
    QTest::newRow("new, yes, saved") << false << int(QMessageBox::Yes) << true << false
                                     << "text" << "Save New File?";
    QTest::newRow("new, yes, save cancelled")
        << false << int(QMessageBox::Yes) << false << true << "<none>" << "Save New File?";
    QTest::newRow("new, no") << false << int(QMessageBox::No) << true << false << "<none>"
                             << "Save New File?";
    QTest::newRow("new, cancel") << false << int(QMessageBox::Cancel) << true << true << "<none>"
                                 << "Save New File?";
    // A named page saves to its own file, so no name is queued for a dialog.
    QTest::newRow("named, yes") << true << int(QMessageBox::Yes) << false << false << "text"
                                << "Save %1?";
    QTest::newRow("named, no") << true << int(QMessageBox::No) << false << false << "old"
                               << "Save %1?";
    QTest::newRow("named, cancel") << true << int(QMessageBox::Cancel) << false << true << "old"
                                   << "Save %1?";
}

void ScriptEditorTest::closingAModifiedPage()
{
    QFETCH(bool, named);
    QFETCH(int, answer);
    QFETCH(bool, giveName);
    QFETCH(bool, kept);
    QFETCH(QString, fileText);
    QFETCH(QString, question);
    // Each row's data tag doubles as the file name, so rows never share a file.
    const QString fileName = dir.filePath(QTest::currentDataTag());
    QTextEdit* page = nullptr;
    if (named) {
        writeFile(fileName, "old");
        editor->openFile(fileName);
        page = editor->currentEditor();
        page->selectAll();
        // Replacing the text through an edit marks the document modified.
        page->insertPlainText("text");
    } else {
        page = typeIntoNewPage("text");
    }
    if (giveName)
        dialogs->fileNames << fileName;
    dialogs->answers << QMessageBox::StandardButton(answer);
    trigger("fileClose");
    // Exactly one question is asked, with %1 filled by the full file path.
    QCOMPARE(dialogs->questions, QStringList("Question: " + question.arg(fileName)));
    QCOMPARE(tabs()->indexOf(page) >= 0, kept);
    // A kept page means two tabs: the first noname page and this one.
    QCOMPARE(tabs()->count(), kept ? 2 : 1);
    QCOMPARE(readFile(fileName), fileText);
}

void ScriptEditorTest::aFailedWriteKeepsThePage()
{
    QTextEdit* page = typeIntoNewPage("text");
    dialogs->fileNames << dir.path();  // a folder cannot be written as a file
    dialogs->answers << QMessageBox::Yes;
    trigger("fileClose");
    // The reason comes from EISDIR, decoded with fromLocal8Bit.
    QCOMPARE(dialogs->errors, QStringList("Error: Could not open: " + dir.path() + " for writing: " +
                                         QString::fromLocal8Bit(std::strerror(EISDIR))));
    QVERIFY(tabs()->indexOf(page) >= 0);
    QVERIFY(page->document()->isModified());
    // The failed save restores the page to having no file, so it keeps the "noname" label and the
    // next save asks for a name again.
    QCOMPARE(tabs()->tabText(tabs()->indexOf(page)), QString("noname"));
}

void ScriptEditorTest::closingTheLastPageClosesTheWindow()
{
    // The first page is unmodified, so it closes without a question, and with no page left the
    // window closes itself.
    trigger("fileClose");
    QVERIFY(dialogs->questions.isEmpty());
    processDeletes();
    QVERIFY(editor.isNull());
}

void ScriptEditorTest::closingTheWindowAsksForEveryPage()
{
    QTextEdit* first = typeIntoNewPage("first");
    typeIntoNewPage("second");
    // The window close walks the tabs in order: the first noname page goes without a question,
    // "first" gets Cancel and stays, "second" gets No and goes. That makes two questions and
    // leaves one page, so the close is refused.
    dialogs->answers << QMessageBox::Cancel << QMessageBox::No;
    QVERIFY(!editor->close());
    QCOMPARE(dialogs->questions.size(), 2);
    QCOMPARE(tabs()->count(), 1);
    QCOMPARE(editor->currentEditor(), first);
    QVERIFY(editor->isVisible());

    // The second close asks only about "first".
    dialogs->answers << QMessageBox::No;
    trigger("fileExit");
    QVERIFY(!editor->isVisible());
    processDeletes();
    QVERIFY(editor.isNull());
}

void ScriptEditorTest::closeHasNoCopyShortcut()
{
    const QKeySequence close = editor->findChild<QAction*>("fileClose")->shortcut();
    const QKeySequence copy = editor->findChild<QAction*>("editCopy")->shortcut();
    QCOMPARE(copy, QKeySequence("Ctrl+C"));
    QVERIFY(!close.isEmpty());
    QVERIFY(close != copy);
}

// Printed as rich text, lines would run together and "<b>" would vanish; as
// plain text 200 lines take several pages.
void ScriptEditorTest::menusAndToolBars()
{
    // "(widget)" is the size combo, which sits on the Format tool bar before Bold. Save As and
    // Exit have neither shortcut nor icon, and only entries with icons are on the tool bars.
    const QStringList expected = {
        "&File",
        "  fileNew &New... Ctrl+N [icon]",
        "  fileOpen &Open... Ctrl+O [icon]",
        "  fileClose &Close... Ctrl+W [icon]",
        "  ---",
        "  fileSave &Save... Ctrl+S [icon]",
        "  fileSaveAs Save &As...",
        "  ---",
        "  filePrint &Print... Ctrl+P [icon]",
        "  fileExit E&xit",
        "&Edit",
        "  editUndo &Undo Ctrl+Z [icon]",
        "  editRedo &Redo Ctrl+Y [icon]",
        "  ---",
        "  editCopy &Copy Ctrl+C [icon]",
        "  editCut Cu&t Ctrl+X [icon]",
        "  editPaste &Paste Ctrl+V [icon]",
        "F&ormat",
        "  textBold &Bold Ctrl+B [icon]",
        "File Actions: fileNew fileOpen fileClose fileSave filePrint",
        "Edit Actions: editUndo editRedo editCopy editCut editPaste",
        "Format Actions: (widget) textBold",
    };
    QCOMPARE(MenuLayout(editor), expected);
    QVERIFY(editor->findChild<QAction*>("textBold")->isCheckable());
}

void ScriptEditorTest::editEntriesWorkOnThePage()
{
    QTextEdit* page = editor->currentEditor();
    page->setPlainText("abc");
    page->selectAll();
    trigger("editCut");
    // Cut, copy and paste go through the system clipboard.
    QCOMPARE(page->toPlainText(), QString());
    trigger("editPaste");
    trigger("editPaste");
    QCOMPARE(page->toPlainText(), QString("abcabc"));
    // One undo takes back only the second paste.
    trigger("editUndo");
    QCOMPARE(page->toPlainText(), QString("abc"));
    trigger("editRedo");
    QCOMPARE(page->toPlainText(), QString("abcabc"));
    page->selectAll();
    trigger("editCopy");
    page->clear();
    trigger("editPaste");
    QCOMPARE(page->toPlainText(), QString("abcabc"));
    // Triggering the checkable action checks it, so textBold applies the bold weight.
    trigger("textBold");
    QCOMPARE(page->fontWeight(), int(QFont::Bold));
    trigger("fileNew");
    QCOMPARE(tabs()->count(), 2);
}

void ScriptEditorTest::printsPlainTextPages()
{
    QStringList lines;
    // Each line is wrapped in "<b>" so a rich-text print would show as bold text on run-together
    // lines.
    for (int i = 0; i < 200; ++i)
        lines << QString("<b>line %1</b>").arg(i);
    QTextEdit* page = typeIntoNewPage(lines.join("\n"));
    dialogs->pdfFile = dir.filePath("script.pdf");
    trigger("filePrint");
    const int pages = pdfPageCount(dialogs->pdfFile);
    // As plain text, 200 lines need at least three pages.
    QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("direct.pdf"));
    // Printing the same text and font straight to another PDF must report the same page count as
    // the print action produced.
    QCOMPARE(PrintScript(printer, page->toPlainText(), page->font()), pages);
}

void ScriptEditorTest::aCancelledPrinterSetupPrintsNothing()
{
    // With no PDF file queued, the scripted printer setup is cancelled and no file appears in the
    // folder.
    typeIntoNewPage("x");
    trigger("filePrint");
    QVERIFY(dir.entryList(QDir::Files).isEmpty());
}

QTEST_MAIN(ScriptEditorTest)
#include "ScriptEditorTest.moc"
