#include "ReplacedFile.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>

#include "FileSystemFixtures.h"
#include "ThreeFiles.h"
#include "TracedChild.h"

using namespace fixtures;
namespace fs = std::filesystem;


// Two faults at once: the second names that would keep old files refused
// (as a file system without hard links, or protected hard links, refuse
// them), for the first file or for all, so that their old texts are kept
// by copies, and the last rename failing. The three end old, the failure
// named; with no rename failing, all three end new.
TEST(FilesReplacedTogetherTest, UnderTwoFaultsTheFilesEndAllOldOrAllNew)
{
    const struct {
        const char* name;
        bool allLinks; // refused for every file, else for a's alone
        bool renameFails;
    } cases[] = {
        {"a's link refused, c's rename fails", false, true},
        {"every link refused, c's rename fails", true, true},
        {"every link refused", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TempFolder folder;
        WriteOld(folder, false);
        TracedChild writer([&] { return ReplaceAll(folder); });
        if (!writer.traced())
            GTEST_SKIP() << "cannot trace a child here";
        // The error the call the child is held at is to fail with.
        int error = 0;
        const auto faulty = [&](const SystemCall& call) {
            if (IsOldFilesLink(call))
                error = c.allLinks || call.text(1) == "a" ? EPERM : 0;
            else if (RenamesNewTextOver(call, "c") && c.renameFails)
                error = EIO;
            else
                error = 0;
            return error != 0;
        };
        while (writer.stopAt(faulty))
            if (!writer.failHeldCall(error))
                GTEST_SKIP() << "cannot make a call fail here";
        const int status = writer.wait();
        ASSERT_TRUE(WIFEXITED(status)) << "wait status " << status;
        EXPECT_EQ(WEXITSTATUS(status), c.renameFails ? 3 : 0);
        ExpectAll(folder, c.renameFails ? "old" : "new", false);
    }
}

// SIGTERM in the middle of the commit, renamed or written in place, as a
// later file goes in or once the last has: the program ends by the signal
// once all three are new, with no copy of an old text beside them.
TEST(FilesReplacedTogetherTest, ASignalDuringTheCommitComesOnceAllAreNew)
{
    const struct {
        const char* name;
        bool linked; // so written in place
        std::function<bool(const TempFolder&, const SystemCall&)> at;
    } cases[] = {
        {"renamed, at b's rename", false,
         [](auto&, auto& call) { return RenamesNewTextOver(call, "b"); }},
        {"renamed, after the last rename", false,
         [](auto&, auto& call) { return call.number == SYS_unlinkat && call.text(1).find(".old-") != std::string::npos; }},
        {"in place, as b is written", true,
         [](auto& folder, auto& call) { return call.number == SYS_pwrite64 && call.isOn(0, folder / "b"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TempFolder folder;
        WriteOld(folder, c.linked);
        TracedChild writer([&] {
            DefaultInterrupts();
            RemoveTemporariesOnInterrupt();
            return ReplaceAll(folder);
        });
        if (!writer.traced())
            GTEST_SKIP() << "cannot trace a child here";
        ASSERT_TRUE(writer.stopAt([&](const SystemCall& call) { return c.at(folder, call); }));
        writer.release(SIGTERM);
        const int status = writer.wait();
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "wait status " << status;
        ExpectAll(folder, "new", c.linked);
    }
}

// Where no link keeps the old files, a folder another program puts in place
// of the last file just before it is renamed over is not replaced: the
// rename fails, and the files renamed before it get their old texts back
// from their copies.
TEST(FilesReplacedTogetherTest, AFolderInPlaceOfAFileIsNotReplaced)
{
    const TempFolder folder;
    WriteOld(folder, false);
    TracedChild writer([&] { return ReplaceAll(folder); });
    if (!writer.traced())
        GTEST_SKIP() << "cannot trace a child here";
    bool renaming = false, swapped = false;
    while (writer.stopAt([&](const SystemCall& call) {
        renaming = !swapped && RenamesNewTextOver(call, "c");
        return renaming || IsOldFilesLink(call);
    })) {
        if (!renaming) {
            if (!writer.failHeldCall(EPERM))
                GTEST_SKIP() << "cannot make a call fail here";
            continue;
        }
        swapped = true;
        fs::remove(folder / "c");
        fs::create_directory(folder / "c");
        Write(folder / "c/kept", "another program's");
    }
    const int status = writer.wait();
    ASSERT_TRUE(swapped);
    ASSERT_TRUE(WIFEXITED(status)) << "wait status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 3);
    EXPECT_EQ(Read(folder / "a"), OldText("a"));
    EXPECT_EQ(Read(folder / "b"), OldText("b"));
    EXPECT_EQ(Read(folder / "c/kept"), "another program's");
    EXPECT_EQ(Names(folder.path), (std::vector<std::string>{"a", "b", "c"}));
}

// A pipe replaced together with a file takes its text only once nothing
// else can fail: where the file's rename fails, the pipe gets nothing.
TEST(FilesReplacedTogetherTest, APipeIsWrittenOnlyOnceNoFileCanFail)
{
    const TempFolder folder;
    Write(folder / "c", "old c");
    const int status = RunWithFailingCall(SYS_renameat, EIO, [&] {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
            return 2;
        std::vector<std::unique_ptr<ReplacedFile>> files;
        files.push_back(std::make_unique<ReplacedFile>("/dev/fd/" + std::to_string(ends[1]), "new pipe"));
        files.push_back(std::make_unique<ReplacedFile>(folder / "c", "new c"));
        const bool failed = ReplaceTogether(files) == files[1].get();
        char text[16];
        return failed && ::read(ends[0], text, sizeof text) < 0 && errno == EAGAIN ? 0 : 1;
    });
    if (status == kNoCallFilter)
        GTEST_SKIP() << "cannot make a system call fail here";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    EXPECT_EQ(Read(folder / "c"), "old c");
    EXPECT_EQ(Names(folder.path), std::vector<std::string>{"c"});
}

// Every old text is kept under its own name before any of the files
// changes, whichever comes first in the commit: the copies of files written
// in place, and the second names, or where the file system gives none the
// copies, of those renamed over.
TEST(FilesReplacedTogetherTest, EveryOldTextIsKeptBeforeAnyFileChanges)
{
    const struct {
        const char* name;
        bool noLinks;
        std::vector<std::string> linked;
    } cases[] = {
        {"all written in place", false, {"a", "b", "c"}},
        {"b written in place", false, {"b"}},
        {"copies, no links or exchange", true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TempFolder folder;
        WriteOld(folder, c.linked);
        TracedChild writer([&] { return c.noLinks && !MakeNoLinksOrExchange() ? 125 : ReplaceAll(folder); });
        if (!writer.traced())
            GTEST_SKIP() << "cannot trace a child here";
        const auto isFile = [&](const std::string& path) {
            return std::any_of(std::begin(kFiles), std::end(kFiles), [&](const char* name) { return path == folder / name; });
        };
        const auto writesAFile = [&](const SystemCall& call) {
            return std::any_of(std::begin(kFiles), std::end(kFiles),
                               [&](const char* name) { return call.isOn(0, folder / name); });
        };
        ASSERT_TRUE(writer.stopAt([&](const SystemCall& call) {
            const bool written = (call.number == SYS_pwrite64 || call.number == SYS_write) && writesAFile(call);
            return written || (IsRename(call) && isFile(folder / call.text(3)));
        }));
        for (const char* name : kFiles) {
            const std::vector<std::string> names = Names(folder.path);
            EXPECT_TRUE(std::any_of(names.begin(), names.end(), [&](const std::string& entry) {
                return entry.rfind(std::string(name) + ".old-", 0) == 0 && entry.size() == std::string("x.old-XXXXXX").size();
            })) << name << "'s old text is not kept yet";
        }
        const int status = writer.wait();
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
        ExpectAll(folder, "new", c.linked);
    }
}
