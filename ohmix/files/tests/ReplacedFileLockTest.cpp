#include "ReplacedFile.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FileSystemFixtures.h"
#include "SingleThreadedFork.h"
#include "TracedChild.h"
#include "LockHolder.h"

using namespace fixtures;
namespace fs = std::filesystem;

namespace {
// What flock fails with while a test stands in for a file system that gives
// no lock; 0 for the system's own flock.
int FlockFailure = 0;
} // namespace

// Defined in the test program, it stands in for the C library's flock.
extern "C" int flock(int fd, int operation) noexcept
{
    if (FlockFailure != 0) {
        errno = FlockFailure;
        return -1;
    }
    return int(::syscall(SYS_flock, fd, operation));
}

namespace {

const std::string kOld = "the old report";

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

// A child process that stops at a step of its work until the test lets it
// go on. `work(hold)` runs in the child and calls hold(reached) at the
// step: that tells the test whether the step was reached, and returns once
// the test lets go (false when the test ended first).
class HeldChild {
public:
    template <class Work>
    explicit HeldChild(Work work)
    {
        if (::pipe2(said_, O_CLOEXEC) != 0 || ::pipe2(go_, O_CLOEXEC) != 0)
            return;
        child_ = ForkSingleThreaded();
        if (child_ == 0) {
            ::close(said_[0]);
            ::close(go_[1]);
            const int said = said_[1], go = go_[0];
            ::_exit(work([said, go](bool reached) {
                const char word = reached ? 'y' : 'n';
                char goes = 0;
                return ::write(said, &word, 1) == 1 && ::read(go, &goes, 1) == 1;
            }));
        }
        // With only the child's ends open, a child that ended early is
        // read as the end of the pipe and the test's end lets it go.
        Close(said_[1]);
        Close(go_[0]);
    }
    ~HeldChild()
    {
        exitStatus();
        for (int* fd : {&said_[0], &said_[1], &go_[0]})
            Close(*fd);
    }
    HeldChild(const HeldChild&) = delete;
    HeldChild& operator=(const HeldChild&) = delete;

    // Whether the child reached its step, once it says so.
    bool reached()
    {
        char word = 0;
        return child_ > 0 && ::read(said_[0], &word, 1) == 1 && word == 'y';
    }
    // Lets the child go on past its step.
    bool letGo()
    {
        const bool told = go_[1] >= 0 && ::write(go_[1], "g", 1) == 1;
        Close(go_[1]);
        return told;
    }
    // Lets the child go on and waits for its end: its exit status, -1 when
    // it did not exit.
    int exitStatus()
    {
        letGo();
        int status = 0;
        const bool exited = child_ > 0 && ::waitpid(child_, &status, 0) == child_ && WIFEXITED(status);
        child_ = -1;
        return exited ? WEXITSTATUS(status) : -1;
    }

private:
    static void Close(int& fd)
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }

    pid_t child_ = -1;
    int said_[2] = {-1, -1};
    int go_[2] = {-1, -1};
};

// What the process's writers meet while they wait for a lock, put back as
// it was when the test ends; no limit is the program's own.
struct LockWaitScope {
    LockWaitPolicy saved = LockWait();
    std::vector<std::string> notices;
    int pauses = 0;

    explicit LockWaitScope(std::optional<std::chrono::milliseconds> limit, std::function<void()> onNotice = nullptr)
    {
        LockWait().limit = limit.value_or(LockWaitPolicy().limit);
        LockWait().notice = [this, onNotice](const std::string& message) {
            notices.push_back(message);
            if (onNotice)
                onNotice();
        };
        LockWait().pause = [this] { ++pauses; };
    }
    ~LockWaitScope() { LockWait() = saved; }
};

// A report with another name, so that it is written in place.
struct LinkedReport {
    TempFolder folder;
    std::string path = folder / "report.txt";

    LinkedReport()
    {
        Write(path, kOld);
        fs::create_hard_link(path, folder / "report.link");
    }
    std::string waiting() const { return "waiting for " + path + ": it is locked by another process"; }
    std::vector<std::string> names() const { return Names(folder.path); }
};

const std::vector<std::string> kReportNames{"report.link", "report.txt"};

} // namespace

// A report that another process holds locked, for writing or only for
// reading: the writer says so at once, gives up after the wait and leaves
// the old text whole with nothing beside it. Once the lock is let go, the
// report is written. A notice that changes errno (a window that repaints)
// leaves the reason as it is, also where no try follows it.
TEST(ReplacedFileLockTest, AReportLockedByAnotherProcessFailsAfterTheWait)
{
    const struct {
        int how;
        std::chrono::milliseconds limit;
    } cases[] = {{LOCK_EX, std::chrono::milliseconds(100)},
                 {LOCK_SH, std::chrono::milliseconds(100)},
                 {LOCK_EX, std::chrono::milliseconds(0)}};
    for (const auto& [how, limit] : cases) {
        SCOPED_TRACE((how == LOCK_EX ? "exclusive, " : "shared, ") + std::to_string(limit.count()) + " ms");
        const LinkedReport report;
        LockHolder holder(report.path, how);
        ASSERT_TRUE(holder.holds());
        const LockWaitScope wait(limit, [] { errno = ENOENT; });
        const auto start = std::chrono::steady_clock::now();
        FileWriteFailure failure;
        EXPECT_FALSE(ReplaceFile(report.path, "the new report", &failure));
        EXPECT_GE(std::chrono::steady_clock::now() - start, limit);
        EXPECT_EQ(failure.stage, FileWriteFailure::Writing);
        EXPECT_EQ(failure.reason(), "it is locked by another process");
        EXPECT_EQ(wait.notices, std::vector<std::string>{report.waiting()});
        EXPECT_EQ(Read(report.path), kOld);
        EXPECT_EQ(report.names(), kReportNames);

        holder.letGo();
        EXPECT_TRUE(ReplaceFile(report.path, "the new report"));
        EXPECT_EQ(Read(report.path), "the new report");
        EXPECT_EQ(wait.notices.size(), 1u);
    }
}

// The lock let go as the program's own wait begins: the write goes on at
// the next try, soon after, and the report takes the new text.
TEST(ReplacedFileLockTest, AReportWhoseLockIsLetGoDuringTheWaitIsWritten)
{
    const LinkedReport report;
    LockHolder holder(report.path, LOCK_SH);
    ASSERT_TRUE(holder.holds());
    std::chrono::steady_clock::time_point letGo;
    const LockWaitScope wait(std::nullopt, [&] {
        holder.letGo();
        letGo = std::chrono::steady_clock::now();
    });
    EXPECT_TRUE(ReplaceFile(report.path, "the new report"));
    EXPECT_LT(std::chrono::steady_clock::now() - letGo, std::chrono::seconds(4)) << "the next try came late";
    EXPECT_EQ(wait.notices, std::vector<std::string>{report.waiting()});
    EXPECT_GE(wait.pauses, 1);
    EXPECT_EQ(Read(report.path), "the new report");
    EXPECT_EQ(report.names(), kReportNames);
}

// A file system that gives no lock (flock failing as on NFS without its
// lock service or some FUSE file systems): the writer says so at once and
// writes the report without the lock.
TEST(ReplacedFileLockTest, AReportOnAFileSystemWithoutLocksIsWrittenSayingSo)
{
    for (const int error : {ENOLCK, EOPNOTSUPP, ENOSYS}) {
        SCOPED_TRACE(std::strerror(error));
        const LinkedReport report;
        const LockWaitScope wait(std::chrono::minutes(10));
        FlockFailure = error;
        const bool written = ReplaceFile(report.path, "the new report");
        FlockFailure = 0;
        EXPECT_TRUE(written);
        EXPECT_EQ(wait.notices,
                  std::vector<std::string>{"writing " + report.path + " without a lock: the file system gives none"});
        EXPECT_EQ(Read(report.path), "the new report");
        EXPECT_EQ(report.names(), (std::vector<std::string>{"report.link", "report.txt"}));
    }
}

// Putting the old text back after a commit in place (another file replaced
// with it failed) waits for a lock another process holds as a write does;
// a file held all through the wait keeps the new text, which that process
// may be writing.
TEST(ReplacedFileLockTest, TheOldTextIsPutBackOnlyUnderTheLock)
{
    const LinkedReport report;
    ReplacedFile file(report.path, "the new report");
    ASSERT_TRUE(file.stage() && file.inPlace() && file.commit());
    {
        LockHolder holder(report.path, LOCK_SH);
        ASSERT_TRUE(holder.holds());
        const LockWaitScope wait(std::chrono::milliseconds(0));
        file.undo();
        EXPECT_EQ(wait.notices, std::vector<std::string>{report.waiting()});
        EXPECT_EQ(Read(report.path), "the new report");
    }
    file.undo();
    EXPECT_EQ(Read(report.path), kOld);
    EXPECT_EQ(report.names(), kReportNames);
}

// Two writers of a hard-linked report, the first in another process held
// between its stage and its commit: the second is told it waits, and writes
// after the first, each text going in whole.
TEST(ReplacedFileLockTest, ASecondWriterInPlaceWritesAfterTheFirst)
{
    const LinkedReport report;
    HeldChild first([&](auto hold) {
        ReplacedFile file(report.path, "the first writer's report");
        if (!hold(file.stage() && file.inPlace()))
            return 2;
        return file.commit() ? 0 : 1;
    });
    ASSERT_TRUE(first.reached());

    const LockWaitScope wait(std::chrono::minutes(10), [&] { EXPECT_TRUE(first.letGo()); });
    EXPECT_TRUE(ReplaceFile(report.path, "the second writer's report"));
    EXPECT_EQ(wait.notices, std::vector<std::string>{report.waiting()});
    EXPECT_EQ(first.exitStatus(), 0);
    EXPECT_EQ(Read(report.folder / "report.link"), "the second writer's report");
    EXPECT_EQ(report.names(), kReportNames);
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

    HeldChild writer([&](auto hold) {
        ReplacedFile raw(folder / "case.raw", "raw"), dmd(folder / "case.dmd", "dmd");
        if (!hold(raw.stage() && dmd.stage() && dmd.inPlace() && raw.commit()))
            return 2;
        return dmd.commit() ? 0 : 1;
    });
    ASSERT_TRUE(writer.reached());
    EXPECT_TRUE(LockedByAnother(folder / "case.raw")) << "let go at the first commit";
    EXPECT_EQ(writer.exitStatus(), 0);
    EXPECT_FALSE(LockedByAnother(folder / "case.raw"));
    EXPECT_EQ(Read(folder / "case.raw"), "dmd");
    EXPECT_EQ(Names(folder.path), (std::vector<std::string>{"case.dmd", "case.raw"}));
}

// Files written in place together, the second past the limit on file
// sizes: the first gets its old text back under its lock again, so another
// process that took the lock after the first commit keeps the file to
// itself until it lets go, and then the old text goes back.
TEST(ReplacedFileLockTest, AnOldTextIsPutBackUnderTheLock)
{
    const TempFolder folder;
    for (const char* name : {"case.raw", "case.dmd"}) {
        Write(folder / name, std::string("old ") + name);
        fs::create_hard_link(folder / name, folder / (std::string(name) + ".link"));
    }
    int waiting[2];
    ASSERT_EQ(::pipe(waiting), 0);
    TracedChild writer([&] {
        ::close(waiting[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        if (!SetFileSizeLimit(64 * 1024))
            return 3;
        LockWait().limit = std::chrono::minutes(10);
        LockWait().notice = [&](const std::string&) { (void)!::write(waiting[1], "w", 1); };
        std::vector<std::unique_ptr<ReplacedFile>> files;
        files.push_back(std::make_unique<ReplacedFile>(folder / "case.raw", "new raw"));
        files.push_back(std::make_unique<ReplacedFile>(folder / "case.dmd", std::string(1 << 20, 'n')));
        return ReplaceTogether(files) == files[1].get() ? 0 : 1;
    });
    ::close(waiting[1]);
    if (!writer.traced())
        GTEST_SKIP() << "cannot trace a child here";
    // The first is committed, its lock let go: the second's text goes in.
    ASSERT_TRUE(writer.stopAt([&](const SystemCall& call) {
        return call.number == SYS_pwrite64 && call.isOn(0, folder / "case.dmd");
    }));
    EXPECT_EQ(Read(folder / "case.raw.link"), "new raw");
    const int held = TryLock(folder / "case.raw");
    ASSERT_GE(held, 0) << "the first commit kept its lock";
    writer.release();
    char said = 0;
    EXPECT_EQ(::read(waiting[0], &said, 1), 1) << "the old text went back without waiting for the lock";
    EXPECT_FALSE(writer.hasEnded()) << "the old text went back while another process held the lock";
    EXPECT_EQ(Read(folder / "case.raw.link"), "new raw");
    ::close(held);
    const int status = writer.wait();
    ::close(waiting[0]);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    EXPECT_EQ(Read(folder / "case.raw.link"), "old case.raw");
    EXPECT_EQ(Read(folder / "case.dmd.link"), "old case.dmd");
    EXPECT_EQ(Names(folder.path).size(), 4u);
}
