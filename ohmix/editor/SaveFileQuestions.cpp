// The save-file and overwrite questions of Save As and the exports.

#include "SaveFileQuestions.h"

#include <QFileInfo>
#include <QStatusBar>

#include "PowerMain.h"
#include "UserDialogs.h"

QString AskSaveFileName(PowerMain* window, const QString& caption, const QString& filter,
                        QString* selectedFilter)
{
    const QString name =
        Dialogs().saveFileNamed(window, caption, window->recentPath, filter, selectedFilter);
    // An empty name is taken as a cancelled dialog; the status bar falls back to the window's
    // name.
    if (name.isEmpty()) {
        window->statusBar()->showMessage("KAVRIN");
        return QString();
    }
    // A path whose last part is blank, such as one ending in a folder separator or holding only
    // spaces as its file name, is refused even though the full string is not empty.
    if (QFileInfo(name).fileName().trimmed().isEmpty()) {
        window->statusBar()->showMessage("Invalid filename has been entered!");
        return QString();
    }
    return name;
}

QString WithExtension(const QString& name, const QString& extension,
                      const QStringList& alsoAccepted)
{
    // Compared case-sensitively: with ".raw", "case.RAW" becomes "case.RAW.raw".
    if (name.endsWith(extension))
        return name;
    for (const QString& other : alsoAccepted)
        if (name.endsWith(other))
            return name;
    return name + extension;
}

bool MayOverwrite(const QString& path)
{
    if (!QFileInfo::exists(path))
        return true;
    const QString text = QString("File \"%1\" already exists.\nDo you want to overwrite it?")
                             .arg(QFileInfo(path).absoluteFilePath());
    // Only the first button, "&Yes", allows the write; any other answer refuses it.
    return Dialogs().choice(nullptr, "KAVRIN -- Overwrite File?", text, {"&Yes", "&No"}, 0, 1) == 0;
}
