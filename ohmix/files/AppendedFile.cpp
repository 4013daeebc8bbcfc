#include "AppendedFile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "DescriptorIO.h"
#include "DescriptorPath.h"

namespace {

bool Failed(FileWriteFailure* failure, FileWriteFailure::Stage stage)
{
    if (failure)
        *failure = {stage, errno, {}};
    return false;
}

// Where an append's bytes went in a regular file: from `start` to `end`,
// `count` of them, and none of another writer's among them where the two
// spans agree.
struct Span {
    off_t start = -1;
    off_t end = -1;
    std::size_t count = 0;
};

// Writes all of `bytes`, noting where they went; false with errno.
bool Append(int fd, std::string_view bytes, Span& span)
{
    while (span.count < bytes.size()) {
        errno = 0;
        const ssize_t moved = ::write(fd, bytes.data() + span.count, bytes.size() - span.count);
        if (moved < 0 && errno == EINTR)
            continue;
        if (moved <= 0) {
            if (errno == 0)
                errno = ENOSPC;
            return false;
        }
        span.end = ::lseek(fd, 0, SEEK_CUR);
        if (span.start < 0)
            span.start = span.end - moved;
        span.count += std::size_t(moved);
    }
    return true;
}

// Takes back the part of an append that went in, where the file still ends
// in it and nothing of another writer's is inside it.
void CutBack(int fd, const Span& span)
{
    struct stat now;
    if (span.count == 0 || span.start < 0 || span.end - span.start != off_t(span.count) || ::fstat(fd, &now) != 0 ||
        now.st_size != span.end)
        return;
    if (::ftruncate(fd, span.start) == 0)
        ::fsync(fd);
}

} // namespace

bool AppendToFile(const std::string& path, std::string_view bytes, FileWriteFailure* failure)
{
    const int named = NamedDescriptor(path);
    const int fd = named >= 0 ? DuplicateForWriting(named)
                              : ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return Failed(failure, FileWriteFailure::Opening);
    struct stat status;
    if (::fstat(fd, &status) != 0) {
        Failed(failure, FileWriteFailure::Opening);
        ::close(fd);
        return false;
    }
    FlushProgramOutput();
    const bool regular = S_ISREG(status.st_mode);
    Span span;
    // A regular file's data on its disk, where a full disk may first show; a
    // device or a pipe has nothing to sync.
    if (!(regular ? Append(fd, bytes, span) && ::fsync(fd) == 0 : WriteAll(fd, bytes))) {
        Failed(failure, FileWriteFailure::Writing);
        if (regular)
            CutBack(fd, span);
        ::close(fd);
        return false;
    }
    return CloseChecked(fd) || Failed(failure, FileWriteFailure::Writing);
}
