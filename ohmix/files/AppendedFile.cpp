#include "AppendedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Descriptors.h"

namespace {

bool Failed(FileWriteFailure* failure, FileWriteFailure::Stage stage)
{
    if (failure)
        *failure = {stage, errno, {}};
    return false;
}

// Where an append's bytes went in a regular file: from `start` to `end`,
// `count` of them, none of another writer's among them where the two agree.
struct Span {
    off_t start = -1;
    off_t end = -1;
    std::size_t count = 0;
};

// Takes back the part of an append that went in, where the file still ends
// in it and nothing of another writer's is inside it.
void CutBack(int fd, const Span& span)
{
    struct stat now;
    if (span.count == 0 || span.end - span.start != off_t(span.count) || ::fstat(fd, &now) != 0 ||
        now.st_size != span.end)
        return;
    if (::ftruncate(fd, span.start) == 0)
        ::fsync(fd);
}

} // namespace

bool AppendToFile(const std::string& path, std::string_view bytes, FileWriteFailure* failure)
{
    const int named = NamedDescriptor(path);
    const int flags = O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC;
    const int fd = named >= 0 ? DuplicateForWriting(named) : ::open(path.c_str(), flags, 0666);
    if (fd < 0)
        return Failed(failure, FileWriteFailure::Opening);
    // A regular file's bytes are synced to its disk, where a full disk may
    // first show, and taken back when not all go in; a device or a pipe has
    // nothing to sync or cut.
    struct stat status;
    const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    Span span;
    const auto noted = [&](std::size_t moved) {
        span.end = ::lseek(fd, 0, SEEK_CUR);
        if (span.start < 0)
            span.start = span.end - off_t(moved);
        span.count += moved;
    };
    FlushProgramOutput();
    if (!WriteAll(fd, bytes, -1, noted) || (regular && ::fsync(fd) != 0)) {
        Failed(failure, FileWriteFailure::Writing);
        if (regular)
            CutBack(fd, span);
        ::close(fd);
        return false;
    }
    return CloseChecked(fd) || Failed(failure, FileWriteFailure::Writing);
}
