/*
 * Implements the script editor window: a tab widget of plain-text QTextEdit pages, each tied to a
 * file path in fileNames once opened or saved, with File, Edit and Format menus and tool bars
 * built by AddMenuEntries. Opening reads the whole file through FileReadBuffer before any page is
 * made, and saving goes through WriteBytes, clearing the modified flag only on success. Closing a
 * modified page asks through Dialogs() and then saves, drops or keeps it. Removing the last page
 * closes the window unless closeEvent is already walking the pages, and closeEvent accepts only
 * when every page went, then clears the owner's scriptEditor pointer.
 */
#include "textEditMW.h"

#include "FileReadBuffer.h"
#include "MenuActions.h"
#include "Pictures.h"
#include "ScriptPrinter.h"
#include "UserDialogs.h"
#include "WholeFile.h"
#include "netEditMainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMenuBar>
#include <QPrinter>
#include <QTabWidget>
#include <QTextEdit>
#include <QTextStream>
#include <QToolBar>

#include <ios>
#include <iterator>
#include <string>

namespace {
// Strips the folders for tab labels, for example "/tmp/x/case.raw" becomes "case.raw".
QString bareName(const QString& fileName) { return QFileInfo(fileName).fileName(); }
}

textEditMW::textEditMW(QWidget* parent, const QString& name, netEditMainWindow* owner,
                       Qt::WindowFlags flags)
    : QMainWindow(parent, flags), owner(owner)
{
    setObjectName(name);
    createFileActions();
    createEditActions();
    createFormatActions();
    tabs = new QTabWidget(this);
    // The window name doubles as a file path relative to the current directory: an existing file
    // becomes the first page, labelled with its bare name; otherwise an empty "noname" page is
    // made.
    if (QFile::exists(name)) {
        openFile(name);
    } else {
        QTextEdit* page = addPage("noname");
        page->setObjectName("tab0");
    }
    setCentralWidget(tabs);
    setWindowIcon(WindowIcon());
    setWindowTitle(name);
}

void textEditMW::createFileActions()
{
    using Self = textEditMW;
    QToolBar* toolBar = addToolBar("File Actions");
    QMenu* menu = menuBar()->addMenu("&File");
    // Each entry gives text, object name, picture, shortcut, a flag and slot; an empty entry is a
    // separator. Here the entries marked true are exactly those with a picture and a shortcut.
    AddMenuEntries<Self>(this, menu, toolBar, {
        {"&New...", "fileNew", "filenew.xpm", "Ctrl+N", true, &Self::fileNew},
        {"&Open...", "fileOpen", "fileopen.xpm", "Ctrl+O", true, &Self::fileOpen},
        // Ctrl+C stays with Copy.
        {"&Close...", "fileClose", "fileopen.xpm", "Ctrl+W", true, &Self::fileClose},
        {},
        {"&Save...", "fileSave", "filesave.xpm", "Ctrl+S", true, &Self::fileSave},
        {"Save &As...", "fileSaveAs", nullptr, nullptr, false, &Self::fileSaveAs},
        {},
        {"&Print...", "filePrint", "fileprint.xpm", "Ctrl+P", true, &Self::filePrint},
        {"E&xit", "fileExit", nullptr, nullptr, false, &Self::fileExit},
    });
}

void textEditMW::createEditActions()
{
    using Self = textEditMW;
    QToolBar* toolBar = addToolBar("Edit Actions");
    QMenu* menu = menuBar()->addMenu("&Edit");
    AddMenuEntries<Self>(this, menu, toolBar, {
        {"&Undo", "editUndo", "editundo.xpm", "Ctrl+Z", true, &Self::editUndo},
        {"&Redo", "editRedo", "editredo.xpm", "Ctrl+Y", true, &Self::editRedo},
        {},
        {"&Copy", "editCopy", "editcopy.xpm", "Ctrl+C", true, &Self::editCopy},
        {"Cu&t", "editCut", "editcut.xpm", "Ctrl+X", true, &Self::editCut},
        {"&Paste", "editPaste", "editpaste.xpm", "Ctrl+V", true, &Self::editPaste},
    });
}

void textEditMW::createFormatActions()
{
    QToolBar* toolBar = addToolBar("Format Actions");
    QMenu* menu = menuBar()->addMenu("F&ormat");
    // The combo lists the standard font sizes, starts at the application font's size, and sends a
    // chosen size to textSize; it is added before Bold, so it heads the Format tool bar.
    sizeCombo = new QComboBox(toolBar);
    sizeCombo->setObjectName("sizeCombo");
    for (int size : QFontDatabase::standardSizes())
        sizeCombo->addItem(QString::number(size));
    sizeCombo->setCurrentText(QString::number(QApplication::font().pointSize()));
    connect(sizeCombo, &QComboBox::textActivated, this, &textEditMW::textSize);
    toolBar->addWidget(sizeCombo);
    // The returned action is kept as boldAction so textBold can read its checked state.
    boldAction = AddMenuEntries<textEditMW>(
        this, menu, toolBar, {{"&Bold", "textBold", "textbold.xpm", "Ctrl+B", true, &textEditMW::textBold}});
    boldAction->setCheckable(true);
}

QTextEdit* textEditMW::currentEditor() const
{
    // Null when there is no tab or the current tab is not a QTextEdit.
    return qobject_cast<QTextEdit*>(tabs->currentWidget());
}

QTextEdit* textEditMW::addPage(const QString& label)
{
    auto* page = new QTextEdit;
    // Pasted or dropped content comes in as plain text only.
    page->setAcceptRichText(false);
    tabs->addTab(page, label);
    tabs->setCurrentWidget(page);
    page->show();
    page->viewport()->setFocus();
    return page;
}

void textEditMW::fileNew() { addPage("noname"); }

// A file whose read fails part-way gets no page: saving one would put the
// part read in place of the whole.
void textEditMW::openFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        Dialogs().error(this, "Error", QString("Could not open: %1 for reading.").arg(fileName));
        return;
    }
    // The read goes through the file's raw handle; a failure surfaces as std::ios_base::failure
    // whose code carries the system's reason.
    FileReadBuffer buffer(file.handle());
    std::string bytes;
    try {
        bytes.assign(std::istreambuf_iterator<char>(&buffer), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure& failure) {
        Dialogs().error(this, "Error", QString("Could not read: %1: %2")
                                           .arg(fileName, QString::fromStdString(failure.code().message())));
        return;
    }
    // The page is made only after the whole file has been read.
    QTextEdit* page = addPage(bareName(fileName));
    page->setPlainText(QTextStream(QByteArray::fromStdString(bytes)).readAll());
    page->setFocus();
    // Recording the path makes the page named, so Save writes here without asking.
    fileNames[page] = fileName;
}

void textEditMW::fileOpen()
{
    const QString fileName = Dialogs().openFileName(
        this, QString(), "OHMIX files (*.ohmi *.raw *.sup *.dmd);;All Files (*)");
    if (fileName.isEmpty())
        return;
    // Compares exact path strings; a match only selects that file's tab.
    for (auto it = fileNames.cbegin(); it != fileNames.cend(); ++it) {
        if (it.value() == fileName) {
            tabs->setCurrentWidget(it.key());
            return;
        }
    }
    openFile(fileName);
}

void textEditMW::fileSave()
{
    if (QTextEdit* page = currentEditor())
        savePage(page);
}

void textEditMW::fileSaveAs()
{
    if (QTextEdit* page = currentEditor())
        savePageAs(page);
}

// Writes the page's text exactly as held, with no line end added.
bool textEditMW::savePage(QTextEdit* page)
{
    // An unnamed page is routed to savePageAs.
    if (!fileNames.contains(page))
        return savePageAs(page);
    const QString fileName = fileNames.value(page);
    // Whole or not at all: a failed write keeps the old script.
    QString reason;
    // WriteBytes fills reason when the write does not complete.
    if (WriteBytes(fileName, page->toPlainText().toUtf8(), &reason) != FileWrite::Written) {
        Dialogs().error(this, "Error", QString("Could not open: %1 for writing: %2").arg(fileName, reason));
        return false;
    }
    page->document()->setModified(false);
    return true;
}

// The page keeps its former name when the new file cannot be written.
bool textEditMW::savePageAs(QTextEdit* page)
{
    const QString fileName = Dialogs().saveFileName(
        this, QString(), "OHMIX Files (*.ohmi *.raw *.sup *.dmd);;All Files (*)");
    // A cancelled dialog gives an empty name and changes nothing.
    if (fileName.isEmpty())
        return false;
    const bool hadName = fileNames.contains(page);
    const QString formerName = fileNames.value(page);
    // The new name is set first so savePage writes to it instead of asking again.
    fileNames[page] = fileName;
    // On failure the page gets back its former name, or loses the new one if it had none, so an
    // unnamed page stays unnamed and keeps its "noname" label.
    if (!savePage(page)) {
        if (hadName)
            fileNames[page] = formerName;
        else
            fileNames.remove(page);
        return false;
    }
    // The tab label changes only after a successful write.
    tabs->setTabText(tabs->indexOf(page), bareName(fileName));
    return true;
}

void textEditMW::filePrint()
{
    QTextEdit* page = currentEditor();
    if (!page)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    // A cancelled printer setup returns before anything is printed.
    if (!Dialogs().setUpPrinter(printer, this))
        return;
    PrintScript(printer, page->toPlainText(), page->font());
}

void textEditMW::fileClose()
{
    if (QTextEdit* page = currentEditor())
        closePage(page);
}

// A modified page goes only when it was saved or the user let it go.
bool textEditMW::closePage(QTextEdit* page)
{
    // An unmodified page closes without a question.
    if (page->document()->isModified()) {
        const bool named = fileNames.contains(page);
        const QString text =
            named ? QString("Save %1?").arg(fileNames.value(page)) : QString("Save New File?");
        // Any answer other than Yes or No, such as Cancel, keeps the page.
        switch (Dialogs().question(this, "Question", text)) {
        case QMessageBox::Yes:
            // A failed save keeps the page open.
            if (!savePage(page))
                return false;
            break;
        case QMessageBox::No:
            break;
        default:
            return false;
        }
    }
    removePage(page);
    return true;
}

void textEditMW::removePage(QTextEdit* page)
{
    // The path goes first so fileNames never holds a page that has been deleted.
    fileNames.remove(page);
    tabs->removeTab(tabs->indexOf(page));
    page->deleteLater();
    // While closeEvent is walking the pages, closingWindow stops this from calling close() again.
    if (tabs->count() == 0 && !closingWindow)
        close();
}

void textEditMW::closeEvent(QCloseEvent* event)
{
    closingWindow = true;
    const int count = tabs->count();
    // The pages are collected before the loop because closePage removes tabs while it runs.
    QList<QTextEdit*> pages;
    for (int i = 0; i < count; ++i)
        if (auto* page = qobject_cast<QTextEdit*>(tabs->widget(i)))
            pages << page;
    for (QTextEdit* page : pages) {
        // Each page is shown before its question is asked.
        tabs->setCurrentWidget(page);
        closePage(page);
    }
    closingWindow = false;
    // Any page left means the user kept it, so the window close is refused.
    if (tabs->count() > 0) {
        event->ignore();
        return;
    }
    // The owner's pointer is cleared only when it points at this editor.
    if (owner && owner->scriptEditor == this)
        owner->scriptEditor = nullptr;
    event->accept();
}

void textEditMW::fileExit() { close(); }

void textEditMW::editUndo()
{
    if (QTextEdit* page = currentEditor())
        page->undo();
}

void textEditMW::editRedo()
{
    if (QTextEdit* page = currentEditor())
        page->redo();
}

void textEditMW::editCut()
{
    if (QTextEdit* page = currentEditor())
        page->cut();
}

void textEditMW::editCopy()
{
    if (QTextEdit* page = currentEditor())
        page->copy();
}

void textEditMW::editPaste()
{
    if (QTextEdit* page = currentEditor())
        page->paste();
}

void textEditMW::textBold()
{
    if (QTextEdit* page = currentEditor())
        page->setFontWeight(boldAction->isChecked() ? QFont::Bold : QFont::Normal);
}

void textEditMW::textSize(const QString& size)
{
    if (QTextEdit* page = currentEditor()) {
        // The text comes from the combo's standard sizes, so it reads as a whole number of points.
        page->setFontPointSize(size.toInt());
        page->setFocus();
    }
}
