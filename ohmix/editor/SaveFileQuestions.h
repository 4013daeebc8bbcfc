#ifndef OHMIX_EDITOR_SAVEFILEQUESTIONS_H
#define OHMIX_EDITOR_SAVEFILEQUESTIONS_H

#include <QString>
#include <QStringList>

class PowerMain;

// The questions Save As and the exports ask before they write a file: the
// save-file dialog and the overwrite question.

// Asks for a file name to save under (caption, filter; the dialog starts in
// the window's recent folder). A cancelled dialog shows "KAVRIN", a name that
// is blank without its folder "Invalid filename has been entered!"; both give
// a null string.
QString AskSaveFileName(PowerMain* window, const QString& caption, const QString& filter,
                        QString* selectedFilter = nullptr);

// `name` with `extension` appended unless it already ends with it (or with
// one of `alsoAccepted`), compared case-sensitively.
QString WithExtension(const QString& name, const QString& extension,
                      const QStringList& alsoAccepted = {});

// True when `path` does not exist or the user answers "&Yes" to the
// overwrite question.
bool MayOverwrite(const QString& path);

#endif
