// The editor window's persisted settings and its Recent Files submenu.

#include "PowerMain.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

// The user's own store: a machine-wide one is not writable for an ordinary
// user, and the settings would be lost without a word.
void PowerMain::readSettings()
{
    QSettings settings(QSettings::UserScope, "Harrowgate", "Quillon");
    settings.beginGroup("/ohmix");
    const int x = settings.value("/geometry/x", 200).toInt();
    const int y = settings.value("/geometry/y", 200).toInt();
    const int width = settings.value("/geometry/width", 400).toInt();
    const int height = settings.value("/geometry/height", 400).toInt();
    move(x, y);
    resize(width, height);
    recentFiles = settings.value("/recentFiles").toStringList();
    updateRecentFilesMenu();
    // The file dialogs start there; the process's working directory stays,
    // since the console's scripts resolve their relative names against it.
    recentPath = settings.value("/recentPath", QDir::currentPath()).toString();
    settings.endGroup();
}

void PowerMain::writeSettings()
{
    QSettings settings(QSettings::UserScope, "Harrowgate", "Quillon");
    settings.beginGroup("/ohmix");
    settings.setValue("/geometry/x", x());
    settings.setValue("/geometry/y", y());
    settings.setValue("/geometry/width", width());
    settings.setValue("/geometry/height", height());
    settings.setValue("/recentFiles", recentFiles);
    settings.setValue("/recentPath", recentFiles.isEmpty()
                                         ? recentPath
                                         : QFileInfo(recentFiles.first()).absolutePath());
    settings.endGroup();
}

void PowerMain::updateRecentFilesMenu()
{
    while (recentFiles.size() > MaxRecentFiles)
        recentFiles.removeLast();
    for (int i = 0; i < recentFiles.size(); ++i) {
        const QString text =
            QString("&%1 %2").arg(i + 1).arg(QFileInfo(recentFiles[i]).fileName());
        if (recentFileIds[i] != -1) {
            recentFilesMenu->actions().at(recentFileIds[i])->setText(text);
            continue;
        }
        if (i == 0)
            recentFilesMenu->addSeparator();
        QAction* entry = recentFilesMenu->addAction(text);
        connect(entry, &QAction::triggered, this, [this, i] { openRecentFile(i); });
        recentFileIds[i] = int(recentFilesMenu->actions().indexOf(entry));
    }
}
