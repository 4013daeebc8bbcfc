#include "ReplacedFile.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FileSystemFixtures.h"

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
