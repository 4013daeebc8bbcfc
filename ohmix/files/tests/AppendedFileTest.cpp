#include "AppendedFile.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>

#include "FileSystemFixtures.h"
#include "TracedChild.h"

using namespace fixtures;

TEST(AppendedFileTest, TextIsAddedAtTheEnd)
{
    TempFolder folder;
    ASSERT_TRUE(AppendToFile(folder / "diary.txt", "a\n"));
    ASSERT_TRUE(AppendToFile(folder / "diary.txt", "b\n"));
    EXPECT_EQ(Read(folder / "diary.txt"), "a\nb\n");
}

TEST(AppendedFileTest, WhatCannotTakeTheTextSaysWhy)
{
    TempFolder folder;
    ExpectRefusals(folder, [](const std::string& path, FileWriteFailure& failure) {
        return AppendToFile(path, "text", &failure);
    });
}

// A full disk takes part of the text: the file is cut back to its old end.
TEST(AppendedFileTest, AnAppendTheDiskCannotHoldLeavesTheFileAsItWas)
{
    TempFolder folder;
    if (!folder.mountSmallDisk("8k"))
        GTEST_SKIP() << "cannot mount a small file system here";
    Write(folder / "diary.txt", "old\n");
    FileWriteFailure failure;
    EXPECT_FALSE(AppendToFile(folder / "diary.txt", std::string(20000, 'n'), &failure));
    EXPECT_EQ(failure.reason(), std::strerror(ENOSPC));
    EXPECT_EQ(Read(folder / "diary.txt"), "old\n");
}

// An append cut short after another program appended behind its first
// part: the file is not cut back, so the other program's text stays.
TEST(AppendedFileTest, AnAppendCutShortKeepsWhatAnotherWriterAddedAfterIt)
{
    TempFolder folder;
    const std::string path = folder / "diary.txt";
    Write(path, "old\n");
    TracedChild writer([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        if (!SetFileSizeLimit(1024))
            return 2;
        return AppendToFile(path, std::string(4096, 'n')) ? 1 : 0;
    });
    if (!writer.traced())
        GTEST_SKIP() << "cannot trace a child here";
    // The first write goes in as far as the limit; held before the next.
    int writes = 0;
    ASSERT_TRUE(writer.stopAt([&](const SystemCall& call) {
        return call.number == SYS_write && call.isOn(0, path) && ++writes == 2;
    }));
    std::ofstream(path, std::ios::app) << "another's\n";
    const int status = writer.wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    const std::string text = Read(path);
    EXPECT_EQ(text.rfind("old\n", 0), 0u);
    EXPECT_EQ(text.substr(text.size() - 10), "another's\n");
}

namespace {

// Appends 4096 bytes to `path` in a traced child, in short writes: ahead of
// each of them, `before` (one for each) runs and the limit on file sizes is
// raised to let the write take 100 bytes; the write after these takes none.
// 0 when the append then failed with "File too large", 1 for another
// ending, -1 where the test may not trace a child.
int AppendInShortWrites(const std::string& path, const std::vector<std::function<void()>>& before)
{
    TracedChild writer([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        FileWriteFailure failure;
        const bool failed = !AppendToFile(path, std::string(4096, 'n'), &failure);
        return failed && failure.reason() == std::strerror(EFBIG) ? 0 : 1;
    });
    if (!writer.traced())
        return -1;
    for (std::size_t writes = 0; writes <= before.size(); ++writes) {
        if (!writer.stopAt([&](const SystemCall& call) {
                return call.number == SYS_write && call.isOn(0, path);
            }))
            return 1;
        if (writes < before.size())
            before[writes]();
        rlimit size {};
        if (::prlimit(writer.pid(), RLIMIT_FSIZE, nullptr, &size) != 0)
            return 1;
        size.rlim_cur = rlim_t(std::filesystem::file_size(path) + (writes < before.size() ? 100 : 0));
        if (::prlimit(writer.pid(), RLIMIT_FSIZE, &size, nullptr) != 0)
            return 1;
    }
    const int status = writer.wait();
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

} // namespace

// An append that goes in as several short writes before one fails (the
// limit on file sizes raised a little ahead of each): the file is cut back
// to its old end, whatever the writes took.
TEST(AppendedFileTest, AnAppendInShortWritesThatFailsIsCutBackToTheOldEnd)
{
    TempFolder folder;
    const std::string path = folder / "diary.txt";
    Write(path, "old\n");
    const auto nothing = [] {};
    const int ended = AppendInShortWrites(path, {nothing, nothing, nothing});
    if (ended < 0)
        GTEST_SKIP() << "cannot trace a child here";
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(Read(path), "old\n");
}

// Another writer's bytes between two parts of an append that both went in,
// then a later part that fails: the file is not cut back, for that would
// take the other writer's bytes with it.
TEST(AppendedFileTest, AnAppendThatFailsKeepsWhatAnotherWriterAddedBetweenItsParts)
{
    TempFolder folder;
    const std::string path = folder / "diary.txt";
    Write(path, "old\n");
    const int ended = AppendInShortWrites(path, {[] {}, [&] { std::ofstream(path, std::ios::app) << "another's\n"; }});
    if (ended < 0)
        GTEST_SKIP() << "cannot trace a child here";
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(Read(path), "old\n" + std::string(100, 'n') + "another's\n" + std::string(100, 'n'));
}

// A close that reports an error (a network file system that writes back on
// close) is a failure of the append.
TEST(AppendedFileTest, AnAppendWhoseCloseFailsIsNotWritten)
{
    TempFolder folder;
    const int status = RunWithFailingCall(SYS_close, EIO, [&] {
        FileWriteFailure failure;
        const bool failed = !AppendToFile(folder / "diary.txt", "a\n", &failure);
        return failed && failure.stage == FileWriteFailure::Writing && failure.reason() == std::strerror(EIO) ? 0 : 1;
    });
    if (status == kNoCallFilter)
        GTEST_SKIP() << "cannot make a system call fail here";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
}
