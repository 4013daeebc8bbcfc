#include "AppendedFile.h"

#include <csignal>
#include <fstream>

#include <gtest/gtest.h>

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
        return call.number == SYS_write && call.descriptorPath(0) == path && ++writes == 2;
    }));
    std::ofstream(path, std::ios::app) << "another's\n";
    const int status = writer.wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    const std::string text = Read(path);
    EXPECT_EQ(text.rfind("old\n", 0), 0u);
    EXPECT_EQ(text.substr(text.size() - 10), "another's\n");
}
