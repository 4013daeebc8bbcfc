#include "AppendedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Descriptors.h"

bool AppendToFile(const std::string& path, std::string_view bytes, FileWriteFailure* failure)
{
    FileWriteFailure unasked;
    FileWriteFailure& failed = failure ? *failure : unasked;
    const int named = NamedDescriptor(path);
    const int flags = O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC;
    const int fd = named >= 0 ? DuplicateForWriting(named) : ::open(path.c_str(), flags, 0666);
    if (fd < 0)
        return failed.set(FileWriteFailure::Opening);
    // A regular file's bytes are synced (a full disk may show then); a device or pipe's are not.
    struct stat status;
    const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    // Where the bytes went, from `start` to `end`: `count` of them, none of another writer's among
    // them where the two agree.
    off_t start = -1;
    off_t end = -1;
    std::size_t count = 0;
    const auto noted = [&](std::size_t moved) {
        end = ::lseek(fd, 0, SEEK_CUR);
        start = start < 0 ? end - off_t(moved) : start;
        count += moved;
    };
    FlushProgramOutput();
    if (!WriteAll(fd, bytes, -1, noted) || (regular && ::fsync(fd) != 0)) {
        failed.set(FileWriteFailure::Writing);
        // Taken back where the file still ends in them, and only then.
        struct stat now;
        if (regular && count > 0 && end - start == off_t(count) && ::fstat(fd, &now) == 0 &&
            now.st_size == end && ::ftruncate(fd, start) == 0)
            ::fsync(fd);
        ::close(fd);
        return false;
    }
    return CloseChecked(fd) || failed.set(FileWriteFailure::Writing);
}
