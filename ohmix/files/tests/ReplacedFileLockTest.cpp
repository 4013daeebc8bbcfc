#include "ReplacedFile.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FileSystemFixtures.h"
#include "TracedChild.h"

using namespace fixtures;
namespace fs = std::filesystem;

namespace {

// Whether process `pid` waits for a lock (a "->" line of /proc/locks).
bool WaitsForLock(pid_t pid)
{
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line)) {
        std::istringstream fields(line);
        std::string number, arrow, kind, advisory, access;
        pid_t holder = 0;
        if (fields >> number >> arrow >> kind >> advisory >> access >> holder && arrow == "->" && holder == pid)
            return true;
    }
    return false;
}

// The exit status of a child, once it has ended; -1 when it did not exit.
int ExitStatus(pid_t child)
{
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Takes the lock a writer in place takes on `path`, without waiting: the
// descriptor that holds it, -1 when another process holds it.
int TryLock(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool LockedByAnother(const std::string& path)
{
    const int fd = TryLock(path);
    if (fd < 0)
        return true;
    ::close(fd);
    return false;
}

// Runs `work` in a child process; its id.
template <class Work>
pid_t Spawn(Work work)
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(work());
    return child;
}

} // namespace

// Two writers of a hard-linked report, the first held between its stage
// and its commit: the second waits for it and writes after it, each text
// going in whole.
TEST(ReplacedFileLockTest, ASecondWriterInPlaceWritesAfterTheFirst)
{
    if (!fs::exists("/proc/locks"))
        GTEST_SKIP() << "no /proc/locks to see a writer wait";
    const TempFolder folder;
    const std::string path = folder / "report.txt";
    Write(path, "the old report");
    fs::create_hard_link(path, folder / "report.link");
    int staged[2], go[2];
    ASSERT_EQ(::pipe(staged), 0);
    ASSERT_EQ(::pipe(go), 0);

    const pid_t first = Spawn([&] {
        ReplacedFile file(path, "the first writer's report");
        const char ready = file.stage() && file.inPlace() ? 'y' : 'n';
        char goes = 0;
        if (::write(staged[1], &ready, 1) != 1 || ::read(go[0], &goes, 1) != 1)
            return 2;
        return file.commit() ? 0 : 1;
    });
    char ready = 0;
    ASSERT_EQ(::read(staged[0], &ready, 1), 1);
    ASSERT_EQ(ready, 'y');

    const pid_t second = Spawn([&] { return ReplaceFile(path, "the second writer's report") ? 0 : 1; });
    // Until it waits for the first (or, unlocked, has written already).
    int status = 0;
    pid_t ended = 0;
    while (!WaitsForLock(second) && (ended = ::waitpid(second, &status, WNOHANG)) == 0)
        ::sched_yield();
    ASSERT_EQ(::write(go[1], "g", 1), 1);
    EXPECT_EQ(ExitStatus(first), 0);
    EXPECT_EQ(ended == 0 ? ExitStatus(second) : WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
    EXPECT_EQ(ended, 0) << "the second writer did not wait";
    EXPECT_EQ(Read(folder / "report.link"), "the second writer's report");
    EXPECT_EQ(Names(folder.path), (std::vector<std::string>{"report.link", "report.txt"}));
    for (const int fd : {staged[0], staged[1], go[0], go[1]})
        ::close(fd);
}

// Two names of one file replaced together share the process's lock: the
// second does not wait for the first, and the last text is the file's.
TEST(ReplacedFileLockTest, TwoNamesOfOneFileReplacedTogetherDoNotWaitForEachOther)
{
    const TempFolder folder;
    Write(folder / "case.raw", "old");
    fs::create_hard_link(folder / "case.raw", folder / "case.dmd");
    const int status = RunWithFileSizeLimit(RLIM_INFINITY, nullptr, [&] {
        ::alarm(60); // ends a writer that waits for itself
        std::vector<std::unique_ptr<ReplacedFile>> files;
        files.push_back(std::make_unique<ReplacedFile>(folder / "case.raw", "raw"));
        files.push_back(std::make_unique<ReplacedFile>(folder / "case.dmd", "dmd"));
        return ReplaceTogether(files) == nullptr ? 0 : 1;
    });
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Read(folder / "case.raw"), "dmd");
    EXPECT_EQ(Names(folder.path), (std::vector<std::string>{"case.dmd", "case.raw"}));
}

// Two names of one file written in place by one process: the lock they
// share lasts from the first stage to the last commit, so no other writer
// comes in between the two commits.
TEST(ReplacedFileLockTest, TwoNamesOfOneFileHoldTheLockUntilTheLastCommit)
{
    const TempFolder folder;
    Write(folder / "case.raw", "old");
    fs::create_hard_link(folder / "case.raw", folder / "case.dmd");
    int committed[2], go[2];
    ASSERT_EQ(::pipe(committed), 0);
    ASSERT_EQ(::pipe(go), 0);

    const pid_t writer = Spawn([&] {
        ReplacedFile raw(folder / "case.raw", "raw"), dmd(folder / "case.dmd", "dmd");
        const char first = raw.stage() && dmd.stage() && dmd.inPlace() && raw.commit() ? 'y' : 'n';
        char goes = 0;
        if (::write(committed[1], &first, 1) != 1 || ::read(go[0], &goes, 1) != 1)
            return 2;
        return dmd.commit() ? 0 : 1;
    });
    char first = 0;
    ASSERT_EQ(::read(committed[0], &first, 1), 1);
    ASSERT_EQ(first, 'y');
    EXPECT_TRUE(LockedByAnother(folder / "case.raw")) << "let go at the first commit";
    ASSERT_EQ(::write(go[1], "g", 1), 1);
    EXPECT_EQ(ExitStatus(writer), 0);
    EXPECT_FALSE(LockedByAnother(folder / "case.raw"));
    EXPECT_EQ(Read(folder / "case.raw"), "dmd");
    EXPECT_EQ(Names(folder.path), (std::vector<std::string>{"case.dmd", "case.raw"}));
    for (const int fd : {committed[0], committed[1], go[0], go[1]})
        ::close(fd);
}

// Files written in place together, the second past the limit on file
// sizes: the first gets its old text back under its lock again, so another
// process that took the lock after the first commit keeps the file to
// itself until it lets go, and then the old text goes back.
TEST(ReplacedFileLockTest, AnOldTextIsPutBackUnderTheLock)
{
    if (!fs::exists("/proc/locks"))
        GTEST_SKIP() << "no /proc/locks to see a writer wait";
    const TempFolder folder;
    for (const char* name : {"case.raw", "case.dmd"}) {
        Write(folder / name, std::string("old ") + name);
        fs::create_hard_link(folder / name, folder / (std::string(name) + ".link"));
    }
    TracedChild writer([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        if (!SetFileSizeLimit(64 * 1024))
            return 3;
        std::vector<std::unique_ptr<ReplacedFile>> files;
        files.push_back(std::make_unique<ReplacedFile>(folder / "case.raw", "new raw"));
        files.push_back(std::make_unique<ReplacedFile>(folder / "case.dmd", std::string(1 << 20, 'n')));
        return ReplaceTogether(files) == files[1].get() ? 0 : 1;
    });
    if (!writer.traced())
        GTEST_SKIP() << "cannot trace a child here";
    // The first is committed, its lock let go: the second's text goes in.
    ASSERT_TRUE(writer.stopAt([&](const SystemCall& call) {
        return call.number == SYS_pwrite64 && call.descriptorPath(0) == folder / "case.dmd";
    }));
    EXPECT_EQ(Read(folder / "case.raw.link"), "new raw");
    const int held = TryLock(folder / "case.raw");
    ASSERT_GE(held, 0) << "the first commit kept its lock";
    writer.release();
    while (!WaitsForLock(writer.pid()) && !writer.hasEnded())
        ::sched_yield();
    EXPECT_FALSE(writer.hasEnded()) << "the old text went back while another process held the lock";
    EXPECT_EQ(Read(folder / "case.raw.link"), "new raw");
    ::close(held);
    const int status = writer.wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    EXPECT_EQ(Read(folder / "case.raw.link"), "old case.raw");
    EXPECT_EQ(Read(folder / "case.dmd.link"), "old case.dmd");
    EXPECT_EQ(Names(folder.path).size(), 4u);
}
