#ifndef OHMIX_FILES_TESTS_FILESYSTEMFIXTURES_H
#define OHMIX_FILES_TESTS_FILESYSTEMFIXTURES_H

// Folders, small file systems and a user without privileges for the tests
// of the file writers. What the machine cannot make is reported as false,
// for the test to skip.

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/fs.h>
#include <linux/seccomp.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FileWriteFailure.h"
#include "ReplacedFile.h"
#include "SingleThreadedFork.h"
#include "UnnamedFile.h"

namespace fixtures {

// The user the tests drop to when they run as root.
constexpr uid_t kNobody = 65534;

inline std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void Write(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// The names in a folder, sorted.
inline std::vector<std::string> Names(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A new empty folder below the system's temporary folder, removed with all
// it holds (a file system mounted on it is detached first).
struct TempFolder {
    std::string path;
    bool mounted = false;

    TempFolder()
    {
        std::string name = (std::filesystem::temp_directory_path() / "ohmix-files-XXXXXX").string();
        // Open to the unprivileged user, as a user's own folder would be.
        if (::mkdtemp(name.data()) && ::chmod(name.c_str(), 0755) == 0)
            path = name;
    }
    ~TempFolder()
    {
        if (mounted)
            ::umount2(path.c_str(), MNT_DETACH);
        std::error_code ignored;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path, ignored);
    }
    std::string operator/(const std::string& name) const { return path + "/" + name; }

    // Mounts a file system of `size` ("8k") on the folder; false where the
    // process may not mount.
    bool mountSmallDisk(const char* size)
    {
        const std::string options = std::string("size=") + size;
        mounted = !path.empty() && ::mount("tmpfs", path.c_str(), "tmpfs", 0, options.c_str()) == 0;
        return mounted;
    }
    bool remountReadOnly()
    {
        return ::mount("tmpfs", path.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    // Takes the disk's free room with a file named "pad": all of it, or
    // all but `room` bytes.
    void fill(std::uintmax_t room = 0) const
    {
        {
            std::ofstream pad(*this / "pad", std::ios::binary);
            const std::string block(512, 'x');
            while (pad.write(block.data(), block.size()) && pad.flush()) {
            }
        }
        const std::uintmax_t size = std::filesystem::file_size(*this / "pad");
        std::filesystem::resize_file(*this / "pad", size > room ? size - room : 0);
    }
};

// Runs `work` as a user without privileges and returns what it returned
// (at most 255): in a child process switched to user nobody when the test
// runs as root, else in this process. -1 when the child could not be made.
inline int RunUnprivileged(const std::function<int()>& work)
{
    if (::geteuid() != 0)
        return work();
    const pid_t child = ForkSingleThreaded();
    if (child < 0)
        return -1;
    if (child == 0) {
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            ::_exit(255);
        ::_exit(work());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// Runs `work` in a child process; its wait status, -1 when it could not be
// made.
inline int RunInChild(const std::function<int()>& work)
{
    const pid_t child = ForkSingleThreaded();
    if (child < 0)
        return -1;
    if (child == 0)
        ::_exit(work());
    int status = 0;
    return ::waitpid(child, &status, 0) == child ? status : -1;
}

// Gives a child the default action of the signals a test interrupts it
// with, though the test runs with them ignored (under nohup).
inline void DefaultInterrupts()
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        ::signal(signal, SIG_DFL);
}

// Has this process's files grow to at most `limit` bytes; false when the
// limit could not be set.
inline bool SetFileSizeLimit(rlim_t limit)
{
    struct rlimit size {};
    if (::getrlimit(RLIMIT_FSIZE, &size) != 0)
        return false;
    size.rlim_cur = limit;
    return ::setrlimit(RLIMIT_FSIZE, &size) == 0;
}

// Runs `work` in a child process that cannot make a file longer than
// `limit` bytes: a write past it first calls `atLimit` (as the handler of
// SIGXFSZ) when one is given, and then fails with EFBIG. The child's wait
// status; -1 when it could not be made.
inline int RunWithFileSizeLimit(rlim_t limit, void (*atLimit)(int), const std::function<int()>& work)
{
    const pid_t child = ForkSingleThreaded();
    if (child < 0)
        return -1;
    if (child == 0) {
        DefaultInterrupts();
        struct sigaction action {};
        action.sa_handler = atLimit ? atLimit : SIG_IGN;
        if (::sigaction(SIGXFSZ, &action, nullptr) != 0 || !SetFileSizeLimit(limit))
            ::_exit(255);
        ::_exit(work());
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child ? status : -1;
}

// Skips the test where a process cannot set itself a seccomp filter (a
// kernel without them, a container's filter that refuses it), which the
// stand-ins below for other file systems are.
inline void RequireCallFilters()
{
    static const bool settable = [] {
        const pid_t child = ForkSingleThreaded();
        if (child == 0) {
            sock_filter allow[] = {BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW)};
            const sock_fprog program{1, allow};
            ::_exit(::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
                            ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0
                        ? 0
                        : 1);
        }
        int status = 0;
        return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }();
    if (!settable)
        SkipTheTest("cannot set a seccomp filter here");
}

// What RunWithFailingCall returns where the filter could not be set.
constexpr int kNoCallFilter = -2;

// Runs `work` in a child process in which every call of the system call
// `call` fails with `error`, as it does on a file system that lacks what
// the call asks for (a seccomp filter; the child makes only calls of its
// own architecture). The child's wait status; -1 when it could not be
// made, kNoCallFilter when the filter could not be set.
inline int RunWithFailingCall(long call, int error, const std::function<int()>& work)
{
    const pid_t child = ForkSingleThreaded();
    if (child < 0)
        return -1;
    if (child == 0) {
        sock_filter filter[] = {
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, std::uint32_t(call), 0, 1),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (std::uint32_t(error) & SECCOMP_RET_DATA)),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        };
        const sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
        if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
            ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
            ::_exit(125);
        ::_exit(work());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return -1;
    return WIFEXITED(status) && WEXITSTATUS(status) == 125 ? kNoCallFilter : status;
}

// Has this process's file systems make no file without a name, as some do
// not (NFS, FUSE): every openat with O_TMPFILE fails with EOPNOTSUPP (a
// seccomp filter, for a child process). False when it could not be set.
inline bool MakeNoFileWithoutAName()
{
    const std::uint32_t withoutAName = std::uint32_t(O_TMPFILE & ~O_DIRECTORY);
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, std::uint32_t(SYS_openat), 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])), // the flags' low half
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, withoutAName, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | std::uint32_t(EOPNOTSUPP)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// Has this process's file systems answer as exFAT and FAT do through FUSE:
// every linkat fails with EPERM, a renameat2 with any flag with EINVAL, an
// openat with O_TMPFILE and every fallocate with EOPNOTSUPP, and where
// `fat`, every fchown and fchmod with ENOSYS (a seccomp filter, for a child
// process). False when it could not be set.
inline bool MakeNoLinksOrExchange(bool fat = false)
{
    const std::uint32_t withoutAName = std::uint32_t(O_TMPFILE & ~O_DIRECTORY);
    const std::uint32_t none = ~std::uint32_t(0); // no call's number
    const auto refuse = [](int error) { return SECCOMP_RET_ERRNO | std::uint32_t(error); };
    const auto is = [](long call, unsigned char to) -> sock_filter {
        return BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, std::uint32_t(call), to, 0);
    };
    sock_filter filter[] = {
        /* 0 */ BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        /* 1 */ is(SYS_linkat, 12 - 2),
        /* 2 */ is(SYS_fallocate, 13 - 3),
        /* 3 */ is(fat ? SYS_fchown : none, 14 - 4),
        /* 4 */ is(fat ? SYS_fchmod : none, 14 - 5),
        /* 5 */ BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, std::uint32_t(SYS_openat), 0, 8 - 6),
        /* 6 */ BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])), // the flags' low half
        /* 7 */ BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, withoutAName, 13 - 8, 11 - 8),
        /* 8 */ BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, std::uint32_t(SYS_renameat2), 0, 11 - 9),
        /* 9 */ BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[4])),
        /* 10 */ BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, none, 15 - 11, 0),
        /* 11 */ BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        /* 12 */ BPF_STMT(BPF_RET | BPF_K, refuse(EPERM)),
        /* 13 */ BPF_STMT(BPF_RET | BPF_K, refuse(EOPNOTSUPP)),
        /* 14 */ BPF_STMT(BPF_RET | BPF_K, refuse(ENOSYS)),
        /* 15 */ BPF_STMT(BPF_RET | BPF_K, refuse(EINVAL)),
    };
    const sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// How a child process stands for a system without /proc (a chroot, a build
// sandbox): in a mount namespace of its own with /proc covered, or through
// the writers' folder of descriptor links pointed where there is none.
enum class WithoutProc { Namespace, Seam };

inline const char* NameOf(WithoutProc way) { return way == WithoutProc::Namespace ? "namespace" : "seam"; }

// Takes /proc from this process as `way` says; false where it cannot (a
// mount namespace needs privileges).
inline bool HideProc(WithoutProc way)
{
    if (way == WithoutProc::Seam) {
        DescriptorLinks() = "/dev/null/fd"; // no folder at all
        return true;
    }
    return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount("tmpfs", "/proc", "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, "size=4k") == 0 &&
           ::access("/proc/self/fd", F_OK) != 0;
}

// Whether the writers here make their files without a name until they are
// whole, which they name through the folder of descriptor links (/proc);
// where not, they make them named unfinished (".partial").
inline bool WritersMakeUnnamedFiles() { return ::access(DescriptorLinks().c_str(), F_OK) == 0; }

// Skips a test of what the writers do with a file made without a name
// where they make none.
inline void RequireUnnamedFiles()
{
    if (!WritersMakeUnnamedFiles())
        SkipTheTest("the writers make no file without a name here (no /proc)");
}

// Writes `folder`'s report.txt each way a writer does: made new, renamed
// over, and written in place (it then has a second name, "link"). 0 when
// each went in and nothing else stays in the folder, else the step that
// failed (1 to 3), its reason printed.
inline int WriteEachWay(const std::string& folder)
{
    const std::string path = folder + "/report.txt";
    const char* const texts[] = {"made", "renamed over", "written in place"};
    for (int step = 0; step < 3; ++step) {
        if (step == 2 && ::link(path.c_str(), (folder + "/link").c_str()) != 0)
            return 3;
        FileWriteFailure failure;
        const bool written = ReplaceFile(path, texts[step], &failure);
        if (!written)
            std::fprintf(stderr, "%s: %s\n", texts[step], failure.reason().c_str());
        if (!written || Read(path) != texts[step] || Names(folder).size() != std::size_t(1 + (step == 2)))
            return step + 1;
    }
    return 0;
}

// Replaces `path` with a text of 1 MiB, in a child that RunWithFileSizeLimit
// made with a smaller limit: 0 when it fails with "File too large" while
// writing, written in place as `inPlace` says; 1 when it is written, 3 when
// it is written in place or not against `inPlace`, 2 (the reason printed)
// for another failure.
inline int ReplacePastTheSizeLimit(const std::string& path, bool inPlace)
{
    ReplacedFile file(path, std::string(1 << 20, 'n'));
    if (file.stage() && file.commit())
        return 1;
    if (file.inPlace() != inPlace)
        return 3;
    const FileWriteFailure& failure = file.failure();
    if (failure.stage == FileWriteFailure::Writing && failure.reason() == std::strerror(EFBIG))
        return 0;
    std::fprintf(stderr, "%s\n", failure.reason().c_str());
    return 2;
}

// The reason a write is refused for that the copy of the old text of
// `name` could not be made in `folder`, for the system's `error`.
inline std::string CopyRefused(const std::string& name, const std::string& folder, int error)
{
    return "cannot keep a copy of the old text of " + name + " in " + folder + ": " + std::strerror(error);
}

// Gives a path to the user RunUnprivileged runs as (nothing to do when the
// test does not run as root).
inline bool GiveToUnprivileged(const std::string& path)
{
    return ::geteuid() != 0 || ::chown(path.c_str(), kNobody, kNobody) == 0;
}

// What every writer refuses, and how: a folder in place of the file, a
// file in a folder that is not there, a device failing on write (where the
// machine has one), and a write that takes nothing and names no error,
// which is a full disk. `write` writes a text to a path.
inline void ExpectRefusals(const TempFolder& folder,
                           const std::function<bool(const std::string&, FileWriteFailure&)>& write)
{
    std::filesystem::create_directory(folder / "folder");
    const struct {
        std::string path;
        FileWriteFailure::Stage stage;
        int error;
    } cases[] = {
        {folder / "folder", FileWriteFailure::Opening, EISDIR},
        {folder / "missing/file.txt", FileWriteFailure::Opening, ENOENT},
        {"/dev/full", FileWriteFailure::Writing, ENOSPC},
    };
    for (const auto& c : cases) {
        if (!std::filesystem::exists(std::filesystem::path(c.path).parent_path()))
            continue;
        SCOPED_TRACE(c.path);
        FileWriteFailure failure;
        EXPECT_FALSE(write(c.path, failure));
        EXPECT_EQ(failure.stage, c.stage);
        EXPECT_EQ(failure.reason(), std::strerror(c.error));
    }
    const int status = RunWithFailingCall(SYS_write, 0, [&] {
        FileWriteFailure failure;
        const bool full = !write(folder / "report.txt", failure) && failure.stage == FileWriteFailure::Writing;
        return full && failure.reason() == std::strerror(ENOSPC) ? 0 : 1;
    });
    if (status != kNoCallFilter) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write that took nothing, wait status " << status;
    }
}

} // namespace fixtures

#endif
