#ifndef OHMIX_EDITOR_EXPORTFILES_H
#define OHMIX_EDITOR_EXPORTFILES_H

#include <functional>
#include <iosfwd>

#include <QString>
#include <QStringList>

class PowerMain;
class QIODevice;

// The file handling the editor's exports share: the save-file question, the
// overwrite question, and writing a file whole or not at all.

// Asks for an export's file name (caption, filter; the dialog starts in the
// window's recent folder). A cancelled dialog shows "KAVRIN", a name that is
// blank without its folder "Invalid filename has been entered!"; both give a
// null string.
QString AskExportFileName(PowerMain* window, const QString& caption, const QString& filter,
                          QString* selectedFilter = nullptr);

// `name` with `extension` appended unless it already ends with it (or with
// one of `alsoAccepted`), compared case-sensitively.
QString WithExtension(const QString& name, const QString& extension,
                      const QStringList& alsoAccepted = {});

// True when `path` does not exist or the user answers "&Yes" to the
// overwrite question.
bool MayOverwrite(const QString& path);

enum class FileWrite { Written, NotOpened, NotWritten };

// Writes `path` through `write` (false: the content could not be produced),
// replacing an existing file only when everything was written.
FileWrite WriteWholeFile(const QString& path, const std::function<bool(QIODevice&)>& write);

// WriteWholeFile for a text produced on a standard stream.
FileWrite WriteTextFile(const QString& path, const std::function<void(std::ostream&)>& write);

// The "IO Error" warning box for an export file that was not written.
void ReportNotWritten(const QString& path, FileWrite failure);

#endif
