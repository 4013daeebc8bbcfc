#ifndef OHMIX_FILES_TESTS_TRACEDCHILD_H
#define OHMIX_FILES_TESTS_TRACEDCHILD_H

// A child process held at a system call the test picks: a point in the
// middle of a write that the test reaches whatever the speed of the
// machine, to send a signal or take a lock there before the call is made.
// Only the program's own calls are offered, so that the n-th of them is the
// same step in every run, under a sanitizer and under any load.

#include <csignal>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <link.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include "SingleThreadedFork.h"

namespace fixtures {

// A system call the child is about to make.
struct SystemCall {
    pid_t pid;
    unsigned long long number;
    unsigned long long arguments[6];
    unsigned long long at; // the address it is made from

    // The string its argument `index` points to (at most 255 bytes).
    std::string text(int index) const
    {
        char bytes[256] = {};
        iovec local{bytes, sizeof bytes - 1};
        iovec remote{reinterpret_cast<void*>(arguments[index]), sizeof bytes - 1};
        // Less where the string ends near the end of its memory.
        while (::process_vm_readv(pid, &local, 1, &remote, 1, 0) < 0 && remote.iov_len > 1)
            local.iov_len = remote.iov_len /= 2;
        return bytes;
    }
    // Whether its descriptor argument `index` is open on the file `path`
    // names: the descriptor is taken over from the child (pidfd_getfd, no
    // /proc needed); the test is skipped where the system does not let it.
    bool isOn(int index, const std::string& path) const
    {
        struct stat named {};
        if (::stat(path.c_str(), &named) != 0)
            return false;
        const int child = int(::syscall(SYS_pidfd_open, pid, 0));
        const int fd = child < 0 ? -1 : int(::syscall(SYS_pidfd_getfd, child, int(arguments[index]), 0));
        const int error = errno;
        if (child >= 0)
            ::close(child);
        if (fd < 0 && error != EBADF)
            SkipTheTest(std::string("cannot take a child's descriptor here: ") + std::strerror(error));
        struct stat open {};
        const bool same = fd >= 0 && ::fstat(fd, &open) == 0 && open.st_dev == named.st_dev && open.st_ino == named.st_ino;
        if (fd >= 0)
            ::close(fd);
        return same;
    }
};

// The address ranges of the sanitizers' runtimes loaded in this process,
// and so in a child forked from it.
inline const std::vector<std::pair<ElfW(Addr), ElfW(Addr)>>& SanitizerRuntimes()
{
    static const auto ranges = [] {
        std::vector<std::pair<ElfW(Addr), ElfW(Addr)>> found;
        ::dl_iterate_phdr(
            [](dl_phdr_info* object, std::size_t, void* into) {
                const char* const name = std::strrchr(object->dlpi_name, '/');
                const char* const file = name ? name + 1 : object->dlpi_name;
                bool runtime = std::strncmp(file, "libclang_rt.", 12) == 0;
                for (const char* library : {"libasan.", "libubsan.", "liblsan.", "libtsan.", "libhwasan."})
                    runtime |= std::strncmp(file, library, std::strlen(library)) == 0;
                for (int i = 0; runtime && i < object->dlpi_phnum; ++i)
                    if (object->dlpi_phdr[i].p_type == PT_LOAD) {
                        const ElfW(Addr) start = object->dlpi_addr + object->dlpi_phdr[i].p_vaddr;
                        static_cast<decltype(found)*>(into)->emplace_back(start, start + object->dlpi_phdr[i].p_memsz);
                    }
                return 0;
            },
            &found);
        return found;
    }();
    return ranges;
}

// Whether the program made `call` itself: not the runtime beneath it. A
// sanitizer's runtime makes calls of its own, and every allocator maps and
// returns memory as its heap, its clock and the load have it, so that these
// calls come and go from run to run.
inline bool IsTheProgramsOwn(const SystemCall& call)
{
    for (const long memory : {SYS_mmap, SYS_munmap, SYS_mprotect, SYS_madvise, SYS_mremap, SYS_brk})
        if (call.number == static_cast<unsigned long long>(memory))
            return false;
    for (const auto& [start, end] : SanitizerRuntimes())
        if (call.at >= start && call.at < end)
            return false;
    return true;
}

class TracedChild {
public:
    // Runs `work` in a child process that is traced from its start; its
    // exit status is what `work` returns.
    explicit TracedChild(const std::function<int()>& work)
    {
        pid_ = ForkSingleThreaded();
        if (pid_ == 0) {
            if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
                ::_exit(kUntraceable);
            ::raise(SIGSTOP);
            ::_exit(work());
        }
        if (pid_ < 0) {
            ended_ = true;
            return;
        }
        int status = 0;
        if (::waitpid(pid_, &status, 0) == pid_ && !WIFSTOPPED(status)) {
            ended_ = true; // untraceable
            status_ = status;
            return;
        }
        traced_ = WIFSTOPPED(status) &&
                  ::ptrace(PTRACE_SETOPTIONS, pid_, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL) == 0;
        if (!traced_)
            end();
    }
    ~TracedChild()
    {
        if (!ended_)
            end();
    }
    TracedChild(const TracedChild&) = delete;
    TracedChild& operator=(const TracedChild&) = delete;

    // False where the test may not trace a child (it is then ended).
    bool traced() const { return traced_; }
    pid_t pid() const { return pid_; }

    // Lets the child run until it is about to make a call of its own (as
    // IsTheProgramsOwn says) for which `at` holds, and holds it there; false
    // when it ended first.
    bool stopAt(const std::function<bool(const SystemCall&)>& at)
    {
        long forward = 0; // a signal meant for the child, passed on
        while (traced_ && ::ptrace(PTRACE_SYSCALL, pid_, nullptr, forward) == 0) {
            int status = 0;
            if (::waitpid(pid_, &status, 0) != pid_)
                return false;
            if (!WIFSTOPPED(status)) {
                ended_ = true;
                status_ = status;
                traced_ = false;
                return false;
            }
            forward = WSTOPSIG(status) == (SIGTRAP | 0x80) ? 0 : WSTOPSIG(status);
            __ptrace_syscall_info info {};
            if (forward != 0 ||
                ::ptrace(PTRACE_GET_SYSCALL_INFO, pid_, reinterpret_cast<void*>(sizeof info), &info) <= 0 ||
                info.op != PTRACE_SYSCALL_INFO_ENTRY)
                continue;
            SystemCall call{pid_, info.entry.nr, {}, info.instruction_pointer};
            for (int i = 0; i < 6; ++i)
                call.arguments[i] = info.entry.args[i];
            if (IsTheProgramsOwn(call) && at(call))
                return true;
        }
        return false;
    }
    // Has the call the child is held at fail with `error` without being
    // made, and holds the child as it returns; false where this machine's
    // registers are not known here.
    bool failHeldCall(int error)
    {
#if defined(__x86_64__)
        user_regs_struct registers {};
        if (!traced_ || ::ptrace(PTRACE_GETREGS, pid_, nullptr, &registers) != 0)
            return false;
        registers.orig_rax = ~0ULL; // no call
        int status = 0;
        if (::ptrace(PTRACE_SETREGS, pid_, nullptr, &registers) != 0 ||
            ::ptrace(PTRACE_SYSCALL, pid_, nullptr, nullptr) != 0 || ::waitpid(pid_, &status, 0) != pid_ ||
            !WIFSTOPPED(status) || ::ptrace(PTRACE_GETREGS, pid_, nullptr, &registers) != 0)
            return false;
        registers.rax = static_cast<unsigned long long>(-static_cast<long long>(error));
        return ::ptrace(PTRACE_SETREGS, pid_, nullptr, &registers) == 0;
#else
        (void)error;
        return false;
#endif
    }
    // Lets the child go on untraced, `signal` (where not 0) sent to it as
    // it stands, so that it comes as the held call returns.
    void release(int signal = 0)
    {
        if (!traced_)
            return;
        if (signal != 0)
            ::kill(pid_, signal);
        ::ptrace(PTRACE_DETACH, pid_, nullptr, nullptr);
        traced_ = false;
    }
    // Whether the released child has ended, without waiting for it.
    bool hasEnded()
    {
        int status = 0;
        if (!ended_ && ::waitpid(pid_, &status, WNOHANG) == pid_) {
            ended_ = true;
            status_ = status;
        }
        return ended_;
    }
    // The child's wait status once it has ended (released first).
    int wait()
    {
        release();
        int status = 0;
        if (!ended_ && ::waitpid(pid_, &status, 0) == pid_) {
            ended_ = true;
            status_ = status;
        }
        return status_;
    }

private:
    static constexpr int kUntraceable = 126;

    void end()
    {
        ::kill(pid_, SIGKILL);
        traced_ = false;
        wait();
    }

    pid_t pid_ = -1;
    bool traced_ = false;
    bool ended_ = false;
    int status_ = -1;
};

} // namespace fixtures

#endif
