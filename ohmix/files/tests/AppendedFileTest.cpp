#include "AppendedFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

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
    std::filesystem::create_directory(folder / "folder");
    const struct {
        std::string path;
        FileWriteFailure::Stage stage;
        int error;
    } cases[] = {
        {folder / "folder", FileWriteFailure::Opening, EISDIR},
        {folder / "missing/diary.txt", FileWriteFailure::Opening, ENOENT},
        {"/dev/full", FileWriteFailure::Writing, ENOSPC},
    };
    for (const auto& c : cases) {
        if (!std::filesystem::exists(std::filesystem::path(c.path).parent_path()))
            continue;
        SCOPED_TRACE(c.path);
        FileWriteFailure failure;
        EXPECT_FALSE(AppendToFile(c.path, "text", &failure));
        EXPECT_EQ(failure.stage, c.stage);
        EXPECT_EQ(failure.reason(), std::strerror(c.error));
    }
}
