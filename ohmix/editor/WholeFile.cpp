/*
 * Wraps ReplaceFile, ReplaceTogether and AppendToFile for Qt callers. The content is made fully in
 * memory, in a QBuffer or a std::ostringstream, before any file is touched. Paths become local
 * 8-bit names through QFile::encodeName. A FileWriteFailure maps to NotOpened when it happened
 * while opening and to NotWritten otherwise, with its reason copied out only when a reason pointer
 * is given.
 */
#include "WholeFile.h"

#include <sstream>

#include <QBuffer>
#include <QFile>

#include "AppendedFile.h"
#include "ReplacedFile.h"

namespace {

std::string LocalPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

std::string TextOf(const std::function<void(std::ostream&)>& write)
{
    std::ostringstream text;
    write(text);
    return text.str();
}

// The outcome of a write the file system refused, its reason handed on.
FileWrite Refused(const FileWriteFailure& failure, QString* reason)
{
    if (reason)
        *reason = QString::fromLocal8Bit(failure.reason());
    return failure.stage == FileWriteFailure::Opening ? FileWrite::NotOpened : FileWrite::NotWritten;
}

} // namespace

FileWrite WriteWholeFile(const QString& path, const std::function<bool(QIODevice&)>& write,
                         QString* reason)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A refused render returns before the file system is reached, leaving the file and `reason`
    // untouched.
    if (!write(buffer))
        return FileWrite::NotWritten;
    return WriteBytes(path, bytes, reason);
}

FileWrite WriteBytes(const QString& path, const QByteArray& bytes, QString* reason)
{
    FileWriteFailure failure;
    return ReplaceFile(LocalPath(path), bytes.toStdString(), &failure) ? FileWrite::Written
                                                                         : Refused(failure, reason);
}

FileWrite WriteTextFile(const QString& path, const std::function<void(std::ostream&)>& write,
                        QString* reason)
{
    FileWriteFailure failure;
    return ReplaceFile(LocalPath(path), TextOf(write), &failure) ? FileWrite::Written
                                                                  : Refused(failure, reason);
}

FileWrite WriteTextFiles(const std::vector<TextFile>& files, QString* failed, QString* reason)
{
    std::vector<std::unique_ptr<ReplacedFile>> replaced;
    // Every text is produced before ReplaceTogether runs, so no file is touched while content is
    // still being written.
    for (const TextFile& file : files)
        replaced.push_back(std::make_unique<ReplacedFile>(LocalPath(file.path), TextOf(file.write)));
    const ReplacedFile* failure = ReplaceTogether(replaced);
    if (!failure)
        return FileWrite::Written;
    // ReplaceTogether returns the failing entry. Its index in replaced matches the index in files,
    // which gives the path to report.
    for (std::size_t i = 0; i < files.size(); ++i)
        if (replaced[i].get() == failure)
            *failed = files[i].path;
    return Refused(failure->failure(), reason);
}

FileWrite AppendBytes(const QString& path, const QByteArray& bytes, QString* reason)
{
    FileWriteFailure failure;
    // The view spans the array's bytes, so embedded zero bytes are appended too.
    return AppendToFile(LocalPath(path), std::string_view(bytes.constData(), std::size_t(bytes.size())),
                        &failure)
               ? FileWrite::Written
               : Refused(failure, reason);
}

QString NotWrittenMessage(FileWrite failure)
{
    // Any value other than NotOpened, Written included, gives the writing message.
    return failure == FileWrite::NotOpened ? "Cannot open file %1 for writing!"
                                           : "Error writing to file %1";
}
