#include "WholeFile.h"

#include <sstream>

#include <QSaveFile>

FileWrite FillFile(QFileDevice& file, const std::function<bool(QIODevice&)>& write)
{
    const bool produced = write(file);
    const bool flushed = file.flush();
    return produced && flushed && file.error() == QFileDevice::NoError ? FileWrite::Written
                                                                       : FileWrite::NotWritten;
}

namespace {

// Hands the device's error text on, if it has one and it is wanted.
FileWrite Failed(FileWrite failure, const QFileDevice& file, QString* reason)
{
    if (reason && file.error() != QFileDevice::NoError)
        *reason = file.errorString();
    return failure;
}

} // namespace

FileWrite WriteWholeFile(const QString& path, const std::function<bool(QIODevice&)>& write,
                         InPlaceWrite inPlace, QString* reason)
{
    QSaveFile file(path);
    file.setDirectWriteFallback(inPlace == InPlaceWrite::Allowed);
    if (!file.open(QIODevice::WriteOnly))
        return Failed(FileWrite::NotOpened, file, reason);
    // QSaveFile::commit() (Qt 6.4) misses a failed flush of its buffer and
    // would put the cut file in place: the buffer is flushed and checked
    // first.
    if (FillFile(file, write) != FileWrite::Written) {
        // Cancelling replaces the device's error: its reason is taken first.
        Failed(FileWrite::NotWritten, file, reason);
        file.cancelWriting();
        file.commit();
        return FileWrite::NotWritten;
    }
    return file.commit() ? FileWrite::Written : Failed(FileWrite::NotWritten, file, reason);
}

FileWrite WriteTextFile(const QString& path, const std::function<void(std::ostream&)>& write,
                        InPlaceWrite inPlace, QString* reason)
{
    std::ostringstream text;
    write(text);
    const std::string bytes = text.str();
    return WriteWholeFile(
        path,
        [&bytes](QIODevice& device) {
            return device.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
        },
        inPlace, reason);
}

QString NotWrittenMessage(FileWrite failure)
{
    return failure == FileWrite::NotOpened ? "Cannot open file %1 for writing!"
                                           : "Error writing to file %1";
}
