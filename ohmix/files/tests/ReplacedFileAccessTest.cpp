#include "ReplacedFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FileSystemFixtures.h"

using namespace fixtures;
namespace fs = std::filesystem;

namespace {

// Replaces `path` as a user without privileges: 0 when written, else the
// errno of a failure to open (254 for a failure to write).
int ReplaceUnprivileged(const std::string& path, const std::string& text)
{
    return RunUnprivileged([&] {
        FileWriteFailure failure;
        if (ReplaceFile(path, text, &failure))
            return 0;
        return failure.stage == FileWriteFailure::Opening ? failure.error : 254;
    });
}

struct stat Status(const std::string& path)
{
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status;
}

// A folder that user may write in, and one in it that takes no new file.
struct Folders {
    TempFolder folder;
    std::string locked = folder / "locked";

    Folders()
    {
        fs::create_directory(locked);
        EXPECT_TRUE(GiveToUnprivileged(folder.path));
        EXPECT_TRUE(GiveToUnprivileged(locked));
    }
    void lock() const { EXPECT_EQ(::chmod(locked.c_str(), 0555), 0); }
};

// Files of that user with `mode`, holding "the old report".
void MakeFiles(const std::vector<std::string>& paths, mode_t mode)
{
    for (const std::string& path : paths) {
        Write(path, "the old report");
        EXPECT_TRUE(GiveToUnprivileged(path));
        EXPECT_EQ(::chmod(path.c_str(), mode), 0);
    }
}

} // namespace

// A file one may not write is refused as the shell refuses it, whichever
// way it would be written: renamed over, written in place (it has another
// name, or its folder takes no new file), a pipe; through a symbolic link
// alike. Root may write them, as it may open them for writing.
TEST(ReplacedFileAccessTest, AFileOneMayNotWriteIsRefused)
{
    const Folders folders;
    const TempFolder& folder = folders.folder;
    const std::vector<std::string> files = {folder / "own.txt", folder / "linked.txt", folders.locked + "/report.txt"};
    MakeFiles(files, 0444);
    fs::create_hard_link(folder / "linked.txt", folder / "linked.link");
    fs::create_symlink("own.txt", folder / "link.txt");
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0444), 0);
    ASSERT_TRUE(GiveToUnprivileged(folder / "pipe"));
    fs::create_directory(folder / "folder");
    ASSERT_EQ(::chmod((folder / "folder").c_str(), 0555), 0);
    folders.lock();
    const std::vector<std::string> names = Names(folder.path);

    const struct {
        std::string path;
        int error;
    } cases[] = {
        {files[0], EACCES},
        {files[1], EACCES},
        {files[2], EACCES},
        {folder / "link.txt", EACCES},
        {folder / "pipe", EACCES},
        {folder / "folder", EISDIR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const int result = ReplaceUnprivileged(c.path, "new");
        EXPECT_EQ(result, c.error) << std::strerror(result);
    }
    for (const std::string& file : files) {
        EXPECT_EQ(Read(file), "the old report") << file;
        EXPECT_EQ(Status(file).st_mode & 07777, 0444u) << file;
    }
    EXPECT_EQ(Names(folder.path), names);
    EXPECT_EQ(Names(folders.locked), std::vector<std::string>{"report.txt"});

    if (::geteuid() != 0)
        return;
    for (const std::string& file : files) {
        ASSERT_TRUE(ReplaceFile(file, "root's")) << file;
        EXPECT_EQ(Read(file), "root's");
        EXPECT_EQ(Status(file).st_mode & 07777, 0444u) << file;
    }
}

// A file one may write but not read is written in place, with no old text
// to fall back on: one with another name, one in a folder that takes no new
// file and (where the test may make it) another user's file open to all for
// writing.
TEST(ReplacedFileAccessTest, AFileOneMayWriteButNotReadIsWritten)
{
    const Folders folders;
    const TempFolder& folder = folders.folder;
    std::vector<std::string> files = {folder / "linked.txt", folders.locked + "/report.txt"};
    MakeFiles(files, 0200);
    fs::create_hard_link(folder / "linked.txt", folder / "linked.link");
    if (::geteuid() == 0) {
        files.push_back(folder / "others.txt");
        Write(files.back(), "the old report");
        ASSERT_EQ(::chmod(files.back().c_str(), 0602), 0);
    }
    folders.lock();
    const std::vector<std::string> names = Names(folder.path);

    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const struct stat before = Status(file);
        const int result = ReplaceUnprivileged(file, "new");
        ASSERT_EQ(result, 0) << std::strerror(result);
        const struct stat after = Status(file);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        ASSERT_EQ(::chmod(file.c_str(), before.st_mode | S_IRUSR), 0);
        EXPECT_EQ(Read(file), "new");
    }
    EXPECT_EQ(Names(folder.path), names);
    EXPECT_EQ(Names(folders.locked), std::vector<std::string>{"report.txt"});
}

// Past the limit on file sizes, a file one may write but not read: with one
// name it is renamed over like any other, so it keeps its old text whole;
// with another name it is written in place without a copy of its old text,
// and the failure names none.
TEST(ReplacedFileAccessTest, AFileOneMayWriteButNotReadPastTheSizeLimit)
{
    const Folders folders;
    const TempFolder& folder = folders.folder;
    MakeFiles({folder / "single.txt", folder / "linked.txt"}, 0200);
    fs::create_hard_link(folder / "linked.txt", folder / "linked.link");
    const std::vector<std::string> names = Names(folder.path);

    for (const bool linked : {false, true}) {
        const std::string path = folder / (linked ? "linked.txt" : "single.txt");
        SCOPED_TRACE(path);
        const int status = RunWithFileSizeLimit(64 * 1024, nullptr, [&] {
            return RunUnprivileged([&] { return ReplacePastTheSizeLimit(path, linked); });
        });
        ASSERT_TRUE(WIFEXITED(status)) << "wait status " << status;
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(Status(path).st_mode & 07777, 0200u);
        EXPECT_EQ(Names(folder.path), names);
    }
    for (const char* name : {"single.txt", "linked.txt"}) {
        ASSERT_EQ(::chmod((folder / name).c_str(), 0600), 0);
        EXPECT_EQ(Read(folder / name), "the old report") << name;
    }
}

// A file one may write but not read, with another name, so written in place
// without a copy of its old text, on a disk with room for a new text longer
// than the old or without: the room is made sure of first, allocated or
// (where the file system allocates nothing ahead, as FUSE ones) written
// with zeros, and where there is none the write is refused with the
// system's reason, the file keeping its old text and length.
TEST(ReplacedFileAccessTest, AFileOneMayWriteButNotReadIsWrittenOnlyWhereThereIsRoom)
{
    const std::string old(8192, 'o'), text(32768, 'n');
    for (const bool allocates : {true, false})
        for (const bool room : {true, false}) {
            SCOPED_TRACE(std::string(allocates ? "allocated" : "zeros") + (room ? ", room" : ", no room"));
            TempFolder folder;
            if (!folder.mountSmallDisk("256k"))
                GTEST_SKIP() << "cannot mount a small file system here";
            const std::string path = folder / "report.txt";
            Write(path, old);
            ASSERT_TRUE(GiveToUnprivileged(path));
            ASSERT_EQ(::chmod(path.c_str(), 0200), 0);
            fs::create_hard_link(path, folder / "report.link");
            folder.fill(room ? 2 * text.size() : 4096);
            const auto write = [&] {
                return RunUnprivileged([&] {
                    FileWriteFailure failure;
                    if (ReplaceFile(path, text, &failure))
                        return 0;
                    return failure.stage == FileWriteFailure::Writing && failure.reason() == std::strerror(ENOSPC) ? 1 : 2;
                });
            };
            int result = allocates ? write() : -1;
            if (!allocates) {
                const int status = RunWithFailingCall(SYS_fallocate, EOPNOTSUPP, write);
                if (status == kNoCallFilter)
                    GTEST_SKIP() << "cannot make a system call fail here";
                ASSERT_TRUE(WIFEXITED(status)) << "wait status " << status;
                result = WEXITSTATUS(status);
            }
            EXPECT_EQ(result, room ? 0 : 1);
            EXPECT_EQ(Read(path), room ? text : old);
            EXPECT_EQ(Names(folder.path), (std::vector<std::string>{"pad", "report.link", "report.txt"}));
        }
}

// A name as long as the folder takes is written, new, renamed over or in
// place; one longer is refused with the system's reason.
TEST(ReplacedFileAccessTest, ANameAsLongAsTheFolderTakesIsWritten)
{
    const TempFolder folder;
    const long limit = ::pathconf(folder.path.c_str(), _PC_NAME_MAX);
    ASSERT_GT(limit, 8);
    for (long length = limit - 8; length <= limit; ++length) {
        SCOPED_TRACE(length);
        const std::string path = folder / std::string(std::size_t(length), 'r');
        ASSERT_TRUE(ReplaceFile(path, "new"));
        ASSERT_TRUE(ReplaceFile(path, "newer"));
        EXPECT_EQ(Read(path), "newer");
        fs::create_hard_link(path, folder / "link");
        ASSERT_TRUE(ReplaceFile(path, "newest"));
        EXPECT_EQ(Read(folder / "link"), "newest");
        fs::remove(path);
        fs::remove(folder / "link");
        EXPECT_TRUE(Names(folder.path).empty());
    }
    FileWriteFailure failure;
    EXPECT_FALSE(ReplaceFile(folder / std::string(std::size_t(limit) + 1, 'r'), "new", &failure));
    EXPECT_EQ(failure.stage, FileWriteFailure::Opening);
    EXPECT_EQ(failure.reason(), std::strerror(ENAMETOOLONG));
}
