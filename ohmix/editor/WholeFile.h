#ifndef OHMIX_EDITOR_WHOLEFILE_H
#define OHMIX_EDITOR_WHOLEFILE_H

#include <functional>
#include <iosfwd>

#include <QString>

class QFileDevice;
class QIODevice;

// Writing a file whole or not at all: the content goes to a temporary file
// that replaces the old one only when everything was written.

enum class FileWrite { Written, NotOpened, NotWritten };

// Whether a folder that takes no temporary file may have the file written
// in place (the old content is then lost when writing fails).
enum class InPlaceWrite { Refused, Allowed };

// Writes the content into the open `file` through `write` (false: the
// content could not be produced) and flushes it: Written only when the
// content was made and the device took all of it, the final flush of its
// buffer included (a full disk often fails only there).
FileWrite FillFile(QFileDevice& file, const std::function<bool(QIODevice&)>& write);

// Writes `path` through `write` (false: the content could not be produced).
// A failure's reason as the system gave it ("No space left on device") goes
// to `reason` when one is wanted; it stays empty when none is known.
FileWrite WriteWholeFile(const QString& path, const std::function<bool(QIODevice&)>& write,
                         InPlaceWrite inPlace, QString* reason = nullptr);

// WriteWholeFile for a text produced on a standard stream.
FileWrite WriteTextFile(const QString& path, const std::function<void(std::ostream&)>& write,
                        InPlaceWrite inPlace, QString* reason = nullptr);

// The "IO Error" message for a file that was not written, %1 standing for
// its path: "Cannot open file %1 for writing!" or "Error writing to file %1".
QString NotWrittenMessage(FileWrite failure);

#endif
