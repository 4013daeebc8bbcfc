#include "ReplacedFile.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include "FileLock.h"
#include "FileSystemFixtures.h"
#include "LockHolder.h"
#include "ThreeFiles.h"
#include "TracedChild.h"

using namespace fixtures;
namespace fs = std::filesystem;

namespace {

ino_t Inode(const std::string& path)
{
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status.st_ino;
}

// Has a writer that finds a file locked by another process give up at once.
struct NoLockWait {
    LockWaitPolicy saved = LockWait();
    NoLockWait() { LockWait() = LockWaitPolicy{std::chrono::milliseconds(0), nullptr, nullptr}; }
    ~NoLockWait() { LockWait() = saved; }
};

} // namespace

// What a killed writer leaves beside report.txt, and what only looks like
// it: the next write of report.txt takes off each name made as a writer
// makes them, a file that no running writer holds locked, unfinished or
// keeping a text the report holds (its own second name, or a whole copy of
// its text); all else stays. With its second name gone, the report is
// renamed over as a file of one name.
TEST(ReplacedFileLeftoversTest, TheNextWriteTakesOffOnlyWhatItCanProveIsLeftOver)
{
    const TempFolder folder;
    const std::string report = folder / "report.txt";
    Write(report, "the old report");
    const struct {
        const char* name;
        bool leftOver;
    } entries[] = {
        {"report.txt.Ab3dE9.partial", true},     {".report.txt.Ab3dE9", true},
        {"report.txt.old-Ab3dE9.partial", true}, {"report.txt.old-Cd4eF0", true}, // the report's text
        {"report.txt.old-Wx9yZ0", true},         // the report's own second name
        {"report.txt.old-Gh5iJ1", false},        // another text
        {"report.txt.Ab3d.partial", false},      {"report.txt.Ab-dE9.partial", false},
        {"report.txt.Ab3dE9.partial.txt", false}, {"reports.txt.Ab3dE9.partial", false},
        {"report.txt.Kl6mN2.partial", false}, // held by a running writer
        {"report.txt.Op7qR3.partial", false}, // a symbolic link
        {"report.txt.St8uV4.partial", false}, // a folder
    };
    for (const auto& entry : entries) {
        const std::string path = folder / entry.name;
        if (entry.name == std::string("report.txt.old-Wx9yZ0"))
            fs::create_hard_link(report, path);
        else if (entry.name == std::string("report.txt.Op7qR3.partial"))
            fs::create_symlink(folder / "report.txt.Ab3dE9.partial", path);
        else if (entry.name == std::string("report.txt.St8uV4.partial"))
            fs::create_directory(path);
        else
            Write(path, entry.name == std::string("report.txt.old-Cd4eF0") ? "the old report" : "another text");
    }
    const LockHolder running(folder / "report.txt.Kl6mN2.partial", LOCK_EX);
    ASSERT_TRUE(running.holds());
    const ino_t inode = Inode(report);

    ASSERT_TRUE(ReplaceFile(report, "the new report"));
    EXPECT_EQ(Read(report), "the new report");
    EXPECT_NE(Inode(report), inode) << "written in place";
    std::vector<std::string> kept{"report.txt"};
    for (const auto& entry : entries)
        if (!entry.leftOver)
            kept.push_back(entry.name);
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(Names(folder.path), kept);
}

// Beside a file not there yet, what an unfinished first write left goes; an
// old text kept for no file stays.
TEST(ReplacedFileLeftoversTest, AFirstWriteTakesOffTheUnfinishedFilesOfAKilledOne)
{
    const TempFolder folder;
    for (const char* name : {"report.txt.Ab3dE9.partial", ".report.txt.Cd4eF0", "report.txt.old-Gh5iJ1"})
        Write(folder / name, "left");
    ASSERT_TRUE(ReplaceFile(folder / "report.txt", "the new report"));
    EXPECT_EQ(Names(folder.path), (std::vector<std::string>{"report.txt", "report.txt.old-Gh5iJ1"}));
}

// A writer of a, b and c held just before a's new text goes in, its old
// text kept by a second name or (no links) a copy: another write of a
// meanwhile leaves that name to it, and all three end new.
TEST(ReplacedFileLeftoversTest, ARunningWritersOldTextsAreLeftToIt)
{
    const NoLockWait noWait;
    for (const bool noLinks : {false, true}) {
        SCOPED_TRACE(noLinks ? "copies" : "second names");
        const TempFolder folder;
        WriteOld(folder, false);
        TracedChild writer([&] { return noLinks && !MakeNoLinksOrExchange() ? 125 : ReplaceAll(folder); });
        if (!writer.traced())
            GTEST_SKIP() << "cannot trace a child here";
        ASSERT_TRUE(writer.stopAt([](const SystemCall& call) { return IsRename(call) && call.text(3) == "a"; }));
        const auto kept = [&] {
            const std::vector<std::string> names = Names(folder.path);
            return std::count_if(names.begin(), names.end(), [](const std::string& name) {
                return name.rfind("a.old-", 0) == 0 && name.size() == std::string("a.old-XXXXXX").size();
            });
        };
        ASSERT_EQ(kept(), 1);
        // Written in place where the name is a second one, which the lock refuses.
        ReplaceFile(folder / "a", "another a");
        EXPECT_EQ(kept(), 1);
        const int status = writer.wait();
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
        ExpectAll(folder, "new");
    }
}
