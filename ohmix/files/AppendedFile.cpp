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

// A regular file's data on its disk, where a full disk may first show; a
// device or a pipe has nothing to sync.
bool SyncRegular(int fd)
{
    struct stat status;
    return ::fstat(fd, &status) == 0 && (!S_ISREG(status.st_mode) || ::fsync(fd) == 0);
}

} // namespace

bool AppendToFile(const std::string& path, std::string_view bytes, FileWriteFailure* failure)
{
    const int named = NamedDescriptor(path);
    const int fd = named >= 0 ? DuplicateForWriting(named)
                              : ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return Failed(failure, FileWriteFailure::Opening);
    struct stat before;
    if (::fstat(fd, &before) != 0) {
        Failed(failure, FileWriteFailure::Opening);
        ::close(fd);
        return false;
    }
    FlushProgramOutput();
    if (!WriteAll(fd, bytes) || !SyncRegular(fd)) {
        Failed(failure, FileWriteFailure::Writing);
        // A regular file loses the part that went in: it ends as it did.
        if (S_ISREG(before.st_mode) && ::ftruncate(fd, before.st_size) == 0)
            ::fsync(fd);
        ::close(fd);
        return false;
    }
    return CloseChecked(fd) || Failed(failure, FileWriteFailure::Writing);
}
