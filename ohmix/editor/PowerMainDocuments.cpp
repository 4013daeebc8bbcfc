// The editor window's document commands: New, Open, Open Recent, Save and
// Save As.

#include "PowerMain.h"

#include <QApplication>
#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QStatusBar>

#include "BusItem.h"
#include "CanvasView.h"
#include "CaseDocument.h"
#include "EditorGlobals.h"
#include "EditorNetwork.h"
#include "ItemRegistries.h"
#include "LockWaitStatus.h"
#include "SaveFileQuestions.h"
#include "UserDialogs.h"
#include "WholeFile.h"

namespace {

const char* const NotLoaded = "Failure: document has not been loaded!";
const char* const NotSaved = "Failure: document has not been saved!";
const char* const InvalidName = "Invalid filename has been entered!";
const char* const NotDocument = "File %1 is not valid NVX file";

// The name without its directory is blank.
bool BlankName(const QString& path) { return QFileInfo(path).fileName().trimmed().isEmpty(); }

// The wait cursor and a status text while a document is read, as a run
// shows them; the status is painted at once, before the read holds the
// event loop. The reader's own status replaces the text; a box about the
// file comes after done().
class OpeningDocument {
public:
    OpeningDocument(QStatusBar* status, const QString& path)
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        status->showMessage("Opening \"" + QFileInfo(path).fileName() + "\"...  Please wait...");
        status->repaint();
    }
    ~OpeningDocument() { done(); }
    void done()
    {
        if (waiting_)
            QApplication::restoreOverrideCursor();
        waiting_ = false;
    }
    OpeningDocument(const OpeningDocument&) = delete;
    OpeningDocument& operator=(const OpeningDocument&) = delete;

private:
    bool waiting_ = true;
};

// Appends what the file holds from where it stands to its end, or up to a
// read that fails (the file's error then says why). A file hands over what
// a failing read gave before the failure as if the file ended there, so
// readAll would take a half-read file for the whole, and sets its error on
// the next read: reading goes on until a read gives nothing.
void ReadToEnd(QFile& file, QByteArray& bytes)
{
    const qint64 chunk = 64 * 1024;
    for (qint64 got = chunk; got > 0;) {
        const qsizetype at = bytes.size();
        bytes.resize(at + chunk);
        got = file.read(bytes.data() + at, chunk);
        bytes.resize(at + qMax<qint64>(got, 0));
    }
}

} // namespace

void PowerMain::writeDocument(QDataStream& s) { WriteCaseDocument(s); }

bool PowerMain::readDocument(QDataStream& s)
{
    if (!CheckCaseDocument(s) || !BuildCaseDocument(canvas, s))
        return false;
    showReadDocument();
    return true;
}

void PowerMain::showReadDocument()
{
    for (BusItem* bus : BusItems)
        bus->setZValue(++TopZ);
    BusItem::updateAddActions();
    canvas->update();
    canvasView->fitCanvas();
}

void PowerMain::fileNew()
{
    if (runInProgress())
        return;
    if (!settleUnsavedChanges("The document contains unsaved changes.\n"
                              "Do you want to save the changes before closing?"))
        return;
    clearDrawing();
    EditorNetValid = false;
    fileName = QString();
    canvas->update();
    setWindowTitle("K A V R I N");
    statusBar()->showMessage("KAVRIN");
}

void PowerMain::fileOpen()
{
    if (runInProgress())
        return;
    if (!settleUnsavedChanges("The document contains unsaved changes.\n"
                              "Do you do want to save the changes before closing?"))
        return;
    const QString path = Dialogs().openFileNamed(this, "Open File ...", recentPath,
                                                 "NVX files (*.nvx);;All Files (*)");
    if (path.isEmpty() || !openDocument(path))
        return;
    recentFiles.removeAll(path);
    recentFiles.prepend(path);
    updateRecentFilesMenu();
}

void PowerMain::openRecentFile(int index)
{
    if (runInProgress())
        return;
    if (!settleUnsavedChanges("The document contains unsaved changes.\n"
                              "Do you do want to save the changes before closing?"))
        return;
    const QString path = recentFiles.value(index);
    if (!path.isEmpty())
        openDocument(path);
}

bool PowerMain::openDocument(const QString& path)
{
    if (BlankName(path)) {
        statusBar()->showMessage(InvalidName);
        return false;
    }
    // The next file dialog starts in the document's folder.
    recentPath = QFileInfo(path).absolutePath();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ioErrorBoxNamed(path, "Cannot open file %1 for reading!", file.errorString());
        statusBar()->showMessage(NotLoaded);
        return false;
    }
    OpeningDocument opening(statusBar(), path);
    QBuffer whole;
    QDataStream s(file.isSequential() ? static_cast<QIODevice*>(&file) : &whole);
    const auto refused = [&] {
        opening.done();
        if (file.error() != QFileDevice::NoError || s.status() == QDataStream::ReadPastEnd) {
            ioErrorBoxNamed(path, "Error reading from file %1",
                            file.error() != QFileDevice::NoError ? file.errorString()
                                                                 : "unexpected end of file");
            statusBar()->showMessage("Failure3: document has not been loaded!");
        } else {
            ioErrorBox(path, NotDocument);
            statusBar()->showMessage(NotLoaded);
        }
        return false;
    };
    // A file that can be gone through twice is read whole first: decoding it
    // from memory avoids a device read per field, and the check's rewind
    // stays in memory. A pipe is decoded as it comes.
    if (!file.isSequential()) {
        QByteArray bytes;
        ReadToEnd(file, bytes);
        whole.setData(bytes);
        whole.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    const DocumentHeader header = ReadDocumentHeader(s);
    // A read that failed, of the whole file or of a pipe's header, leaves
    // nothing to judge the file by.
    if (file.error() != QFileDevice::NoError)
        return refused();
    switch (header) {
    case DocumentHeader::Readable:
        break;
    case DocumentHeader::NotDocument:
        opening.done();
        ioErrorBox(path, NotDocument);
        statusBar()->showMessage(NotLoaded);
        return false;
    case DocumentHeader::TooRecent:
        opening.done();
        ioErrorBox(path, "File %1 is from a more recent version of the application!");
        statusBar()->showMessage(NotLoaded);
        return false;
    }
    // The window keeps its document, name and state until the new one has
    // been checked whole.
    if (!CheckCaseDocument(s))
        return refused();
    clearDrawing();
    const bool built = BuildCaseDocument(canvas, s);
    if (built)
        showReadDocument();
    if (!built || file.error() != QFileDevice::NoError) {
        // Nothing half-read stays behind that a later Save could write over
        // the file.
        clearDrawing();
        fileName = QString();
        setWindowTitle("K A V R I N");
        return refused();
    }
    fileName = path;
    const QString name = QFileInfo(path).fileName();
    setWindowTitle("K A V R I N - " + name);
    statusBar()->showMessage("\"" + name + "\" successfully loaded!");
    canvasView->modified = false;
    AttachEditorNetwork(&EditorNet);
    // A document read whole is valid for runs, as after a save; its network
    // is built by the first study.
    EditorNetValid = !BusItems.isEmpty();
    return true;
}

void PowerMain::clearDrawing()
{
    canvasView->clearItems();
    canvasView->modified = false;
}

bool PowerMain::settleUnsavedChanges(const QString& question)
{
    if (!canvasView->modified)
        return true;
    const int answer =
        Dialogs().choice(this, "KAVRIN", question, {"&Save", "&Discard", "&Cancel"}, 0, 2);
    if (answer == 0)
        return saveDocument();
    return answer == 1;
}

void PowerMain::fileSave() { saveDocument(); }

void PowerMain::fileSaveAs()
{
    if (runInProgress())
        return;
    const QString name = chooseDocumentName();
    if (!name.isNull())
        saveDocument(name);
}

bool PowerMain::saveDocument(const QString& chosen)
{
    if (runInProgress())
        return false;
    if (BusItems.isEmpty()) {
        Dialogs().choice(nullptr, "Info", "There is nothing to save!", {"Cancel"}, 0, 0);
        return false;
    }
    const QString target = !chosen.isNull()    ? chosen
                           : !fileName.isNull() ? fileName
                                                : chooseDocumentName();
    const bool saved = !target.isNull() && writeDocumentFile(target);
    // Runs are allowed once the drawing has been saved, written or not.
    EditorNetValid = true;
    return saved;
}

QString PowerMain::chooseDocumentName()
{
    const QString chosen = AskSaveFileName(this, "Save As ...", "NVX files (*.nvx)");
    if (chosen.isNull())
        return QString();
    const QString name = WithExtension(chosen, ".nvx");
    if (!MayOverwrite(name)) {
        statusBar()->showMessage("KAVRIN");
        return QString();
    }
    return name;
}

bool PowerMain::writeDocumentFile(const QString& path)
{
    // A failed write leaves the old file as it was.
    QString reason;
    const LockWaitStatus waiting(statusBar());
    const FileWrite result = WriteWholeFile(
        path,
        [this](QIODevice& file) {
            QDataStream s(&file);
            s.setVersion(DocumentStreamVersion);
            WriteDocumentHeader(s);
            writeDocument(s);
            return s.status() == QDataStream::Ok;
        },
        &reason);
    if (result != FileWrite::Written) {
        // The document keeps its name and caption: the next Save does not
        // go to the failed path.
        ioErrorBoxNamed(path, NotWrittenMessage(result), reason);
        statusBar()->showMessage(NotSaved);
        return false;
    }
    fileName = path;
    const QString name = QFileInfo(path).fileName();
    setWindowTitle("K A V R I N - " + name);
    statusBar()->showMessage("Successfully saved to \"" + name + "\"");
    canvasView->modified = false;
    return true;
}
