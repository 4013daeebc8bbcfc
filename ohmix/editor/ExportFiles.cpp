// Shared file handling of the editor's exports.

#include "ExportFiles.h"

#include <sstream>

#include <QFileInfo>
#include <QSaveFile>
#include <QStatusBar>

#include "PowerMain.h"
#include "UserDialogs.h"

QString AskExportFileName(PowerMain* window, const QString& caption, const QString& filter,
                          QString* selectedFilter)
{
    // An empty name means the dialog was cancelled.
    const QString name =
        Dialogs().saveFileNamed(window, caption, window->recentPath, filter, selectedFilter);
    if (name.isEmpty()) {
        window->statusBar()->showMessage("KAVRIN");
        return QString();
    }
    // A name such as a bare folder has an empty file part after trimming, so it is refused too.
    if (QFileInfo(name).fileName().trimmed().isEmpty()) {
        window->statusBar()->showMessage("Invalid filename has been entered!");
        return QString();
    }
    return name;
}

QString WithExtension(const QString& name, const QString& extension,
                      const QStringList& alsoAccepted)
{
    // Checked case-sensitively: "case.RAW" with extension ".raw" gets ".raw" appended.
    if (name.endsWith(extension))
        return name;
    for (const QString& other : alsoAccepted)
        if (name.endsWith(other))
            return name;
    return name + extension;
}

bool MayOverwrite(const QString& path)
{
    // A path that does not exist needs no question.
    if (!QFileInfo::exists(path))
        return true;
    const QString text = QString("File \"%1\" already exists.\nDo you want to overwrite it?")
                             .arg(QFileInfo(path).absoluteFilePath());
    // Choice 0 is "&Yes"; the default is "&Yes" and Escape gives "&No", which refuses.
    return Dialogs().choice(nullptr, "KAVRIN -- Overwrite File?", text, {"&Yes", "&No"}, 0, 1) == 0;
}

FileWrite WriteWholeFile(const QString& path, const std::function<bool(QIODevice&)>& write)
{
    // QSaveFile writes to a temporary file and replaces `path` on commit.
    QSaveFile file(path);
    // A folder that takes no temporary file still lets the file be replaced.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return FileWrite::NotOpened;
    // When the content fails, the write is cancelled and commit then only closes the file; the
    // result is NotWritten.
    if (!write(file)) {
        file.cancelWriting();
        file.commit();
        return FileWrite::NotWritten;
    }
    // A failing commit, such as a full disk or a failed rename, is NotWritten as well.
    return file.commit() ? FileWrite::Written : FileWrite::NotWritten;
}

FileWrite WriteTextFile(const QString& path, const std::function<void(std::ostream&)>& write)
{
    // The whole text is produced in memory first, so that it reaches the file in one write.
    std::ostringstream text;
    write(text);
    const std::string bytes = text.str();
    return WriteWholeFile(path, [&bytes](QIODevice& device) {
        // A short write counts as failure.
        return device.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
    });
}

void ReportNotWritten(const QString& path, FileWrite failure)
{
    // Any failure other than NotOpened gets the writing message.
    const QString message = failure == FileWrite::NotOpened ? "Cannot open file %1 for writing!"
                                                            : "Error writing to file %1";
    Dialogs().warning(nullptr, "IO Error", message.arg(path));
}
