#include "StandardDescriptors.h"

#include <cerrno>

#include <fcntl.h>

StandardDescriptorsHeld HoldClosedStandardDescriptors()
{
    StandardDescriptorsHeld held;
    for (int fd = 0; fd < 3; ++fd) {
        if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF)
            continue;
        // The lowest number free, which is fd: those below it are open. Kept
        // across exec, so that a program this one starts is held alike.
        if (::open("/dev/null", O_RDONLY) < 0) {
            held.error = errno;
            return held;
        }
        held.closed[fd] = true;
    }
    return held;
}
