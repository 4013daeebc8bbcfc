// The editor window's exports: the case for the network models, the
// MatPower case file and the picture of the canvas.

#include "PowerMain.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QGraphicsScene>
#include <QStatusBar>

#include "CanvasView.h"
#include "EditorGlobals.h"
#include "ItemRegistries.h"
#include "LockWaitStatus.h"
#include "MatPowerExport.h"
#include "RunChecks.h"
#include "SaveFileQuestions.h"
#include "UserDialogs.h"
#include "WholeFile.h"

namespace {

// One file of the exported case and whether it is to be written.
struct CaseFile {
    TextFile file;
    // False for a file whose section of the drawing is empty, so that file is not offered or
    // written.
    bool wanted;
};

// This exact string is compared with the dialog's chosen filter to pick JPEG, so both uses must
// stay identical.
const char* const JpegFilter = "JPG files (*.jpg *.jpeg)";
const char* const PngFilter = "PNG files (*.png)";

const char* const CaseNotSaved = "Failure: case data has not been saved!";
const char* const MatPowerNotExported = "Failure: MatPower file has not been exported!";

// An export writes only what the network models read back (CaseNotWritten).
// Otherwise it says why as Run does, asks for no file name and writes
// nothing.
bool RefusedAsNotReadBack(PowerMain* window, const QString& heading, const char* status)
{
    // An empty list means the network models would read the case back, and the export may go
    // ahead.
    const QStringList refused = CaseNotWritten();
    if (refused.isEmpty())
        return false;
    window->statusBar()->showMessage(status);
    Dialogs().warning(window, "KAVRIN", RefusalText(refused, ShownProblems, heading));
    return true;
}

} // namespace

// The order matters here. First the run check, then the read-back check, then the file name, then
// one overwrite question per file, and finally a single write of all the chosen files.
void PowerMain::fileSaveCase()
{
    if (runInProgress() || RefusedAsNotReadBack(this, "The case data has not been saved:", CaseNotSaved))
        return;
    const QString chosen = AskSaveFileName(this, "Save Case Data As ...", QString());
    if (chosen.isNull())
        return;
    // The check built EditorNet on the drawing: its title lines name the
    // drawing's base.
    const QString raw = WithExtension(chosen, ".raw");
    // Drops the four-character ".raw" suffix, so the three files share one stem. For example,
    // "/x/net.raw" gives "/x/net.dmd" and "/x/net.sup".
    const QString base = raw.left(raw.size() - 4);
    CaseFile files[] = {
        {{raw, [this](std::ostream& out) { writeRawCase(out); }}, !BusItems.isEmpty()},
        {{base + ".dmd", [this](std::ostream& out) { writeDemandFile(out); }}, !LoadItems.isEmpty()},
        {{base + ".sup", [this](std::ostream& out) { writeSupplyFile(out); }}, !GeneratorItems.isEmpty()},
    };
    std::vector<TextFile> written;
    QString saved;
    for (const CaseFile& file : files) {
        // Declining to overwrite one file skips only that file; the others are still written.
        // Files that are not wanted are never asked about.
        if (file.wanted && MayOverwrite(file.file.path)) {
            written.push_back(file.file);
            saved += QString("  \"%1\"").arg(QFileInfo(file.file.path).fileName());
        }
    }
    // The three are written together: a failure leaves every one as it was.
    QString failed;
    QString reason;
    const LockWaitStatus waiting(statusBar());
    // failed receives the path that could not be written, which the error box then names.
    const FileWrite result = WriteTextFiles(written, &failed, &reason);
    if (result != FileWrite::Written) {
        ioErrorBox(failed, NotWrittenMessage(result), reason);
        statusBar()->showMessage(CaseNotSaved);
        return;
    }
    // When no file was chosen, only "KAVRIN" is shown. Otherwise, for example: Case Data Saved in
    // "net.raw"  "net.dmd".
    statusBar()->showMessage(saved.isEmpty() ? "KAVRIN" : "Case Data Saved in" + saved);
}

void PowerMain::exportMat()
{
    if (runInProgress())
        return;
    // Unlike the case export, this one refuses a drawing that has unsaved edits.
    if (canvasView->modified) {
        Dialogs().choice(this, "KAVRIN", "Save the case first.\n", {"OK"}, 0, 0);
        return;
    }
    if (RefusedAsNotReadBack(this, "The MatPower file has not been exported:", MatPowerNotExported))
        return;
    const QString chosen = AskSaveFileName(this, "Export Matlab file As ...", "Matlab ASCII (*.m)");
    if (chosen.isNull())
        return;
    const QString path = WithExtension(chosen, ".m");
    if (!MayOverwrite(path)) {
        statusBar()->showMessage("KAVRIN");
        return;
    }
    // The MatPower function takes the file name up to its first dot: "case9.m" gives "case9", and
    // "my.case.m" gives "my".
    const std::string function = QFileInfo(path).fileName().section('.', 0, 0).toStdString();
    QString reason;
    const LockWaitStatus waiting(statusBar());
    const FileWrite result = WriteTextFile(
        path, [&](std::ostream& out) { WriteMatPowerCase(out, function, mvaBase); }, &reason);
    if (result == FileWrite::Written)
        return;
    // A file that could not be opened gets its own box showing the absolute path; every other
    // failure goes through ioErrorBox.
    if (result == FileWrite::NotOpened)
        Dialogs().choice(nullptr, "File Opening Error",
                         QString("Could not open file for writing: \"%1\"%2")
                             .arg(QFileInfo(path).absoluteFilePath(),
                                  reason.isEmpty() ? QString() : ": " + reason),
                         {"OK"}, 0, 0);
    else
        ioErrorBox(path, NotWrittenMessage(result), reason);
    statusBar()->showMessage(MatPowerNotExported);
}

void PowerMain::exportImage()
{
    if (runInProgress())
        return;
    QString filter = JpegFilter;
    // filter starts as the JPEG entry, and its value after the dialog is used to choose the
    // format.
    const QString chosen = AskSaveFileName(this, "Export Image As ...",
                                             QString(JpegFilter) + ";;" + PngFilter, &filter);
    if (chosen.isNull())
        return;

    // The scene's size from the origin, rendered one to one, so the picture has the scene's pixel
    // size.
    const QRectF whole(0, 0, canvas->width(), canvas->height());
    QImage picture(whole.size().toSize(), QImage::Format_RGB32);
    // White first, so areas the scene leaves unpainted do not keep the image's uninitialised
    // pixels.
    picture.fill(Qt::white);
    {
        // Scoped so the painter ends before the picture is saved.
        QPainter painter(&picture);
        canvas->render(&painter, whole, whole);
    }
    // A typed suffix of either format decides it; otherwise the filter does.
    const bool typedJpeg = chosen.endsWith(".jpg") || chosen.endsWith(".jpeg");
    // The suffix test is case-sensitive. "net.png" under the JPEG filter gives PNG, "net" under
    // the PNG filter gives PNG, and "net.jpeg" gives JPEG.
    const bool jpeg = typedJpeg || (!chosen.endsWith(".png") && filter == JpegFilter);
    // ".jpeg" is passed as an accepted alternative to the ".jpg" extension.
    const QString path = jpeg ? WithExtension(chosen, ".jpg", {".jpeg"}) : WithExtension(chosen, ".png");
    if (!MayOverwrite(path)) {
        statusBar()->showMessage("KAVRIN");
        return;
    }
    QString reason;
    const LockWaitStatus waiting(statusBar());
    const FileWrite result = WriteWholeFile(
        path,
        [&](QIODevice& device) {
            // JPEG is saved at quality 75. A false return from save makes WriteWholeFile report
            // the write as failed.
            return jpeg ? picture.save(&device, "JPEG", 75) : picture.save(&device, "PNG");
        },
        &reason);
    if (result != FileWrite::Written)
        ioErrorBox(path, NotWrittenMessage(result), reason);
    statusBar()->showMessage(result == FileWrite::Written ? "Image successfully exported!"
                                                          : "Failure: image has not been exported!");
}
