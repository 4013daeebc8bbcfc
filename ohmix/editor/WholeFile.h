#ifndef OHMIX_EDITOR_WHOLEFILE_H
#define OHMIX_EDITOR_WHOLEFILE_H

#include <functional>
#include <iosfwd>
#include <vector>

#include <QString>

class QIODevice;

// Writing a file whole or not at all, for documents and exports: the
// content is made in memory first and then replaces the file by the rule of
// ReplacedFile (links written through, other names, owner and mode kept,
// written in place where the folder takes no temporary file).

enum class FileWrite { Written, NotOpened, NotWritten };

// Writes `path` through `write` (false: the content could not be made, and
// the file is not touched). A failure's reason as the system gave it ("No
// space left on device") goes to `reason` when one is wanted; it stays empty
// when the content could not be made.
FileWrite WriteWholeFile(const QString& path, const std::function<bool(QIODevice&)>& write,
                         QString* reason = nullptr);

// A text file and what writes it on a standard stream.
struct TextFile {
    QString path;
    std::function<void(std::ostream&)> write;
};

// WriteWholeFile for a text produced on a standard stream.
FileWrite WriteTextFile(const QString& path, const std::function<void(std::ostream&)>& write,
                        QString* reason = nullptr);

// Writes all the files or none of them (ReplaceTogether). On a failure the
// path of the file that failed goes to `failed` and its reason to `reason`,
// naming where an old text that could not be put back is kept.
FileWrite WriteTextFiles(const std::vector<TextFile>& files, QString* failed, QString* reason);

// Replaces `path` with `bytes`, as WriteWholeFile does.
FileWrite WriteBytes(const QString& path, const QByteArray& bytes, QString* reason = nullptr);

// Appends `bytes` to `path`; on a failure its reason goes to `reason`.
FileWrite AppendBytes(const QString& path, const QByteArray& bytes, QString* reason = nullptr);

// The "IO Error" message for a file that was not written, %1 standing for
// its path: "Cannot open file %1 for writing!" or "Error writing to file %1".
QString NotWrittenMessage(FileWrite failure);

#endif
