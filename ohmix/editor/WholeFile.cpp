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

FileWrite WriteWholeFile(const QString& path, const std::function<bool(QIODevice&)>& write,
                         InPlaceWrite inPlace)
{
    QSaveFile file(path);
    file.setDirectWriteFallback(inPlace == InPlaceWrite::Allowed);
    if (!file.open(QIODevice::WriteOnly))
        return FileWrite::NotOpened;
    // QSaveFile::commit() (Qt 6.4) misses a failed flush of its buffer and
    // would put the cut file in place: the buffer is flushed and checked
    // first.
    if (FillFile(file, write) != FileWrite::Written) {
        file.cancelWriting();
        file.commit();
        return FileWrite::NotWritten;
    }
    return file.commit() ? FileWrite::Written : FileWrite::NotWritten;
}

FileWrite WriteTextFile(const QString& path, const std::function<void(std::ostream&)>& write,
                        InPlaceWrite inPlace)
{
    std::ostringstream text;
    write(text);
    const std::string bytes = text.str();
    return WriteWholeFile(
        path,
        [&bytes](QIODevice& device) {
            return device.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
        },
        inPlace);
}

QString NotWrittenMessage(FileWrite failure)
{
    return failure == FileWrite::NotOpened ? "Cannot open file %1 for writing!"
                                           : "Error writing to file %1";
}
