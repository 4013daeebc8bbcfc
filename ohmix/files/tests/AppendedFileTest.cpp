#include "AppendedFile.h"

#include <gtest/gtest.h>

#include "FileSystemFixtures.h"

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
