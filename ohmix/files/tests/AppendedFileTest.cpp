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
