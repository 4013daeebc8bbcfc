#include "ReplacedFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>

#include "FileSystemFixtures.h"
#include "ThreeFiles.h"
#include "TracedChild.h"

using namespace fixtures;
namespace fs = std::filesystem;

namespace {

struct ReplacedFileTest : testing::Test {
    TempFolder folder;

    void SetUp() override { ASSERT_FALSE(folder.path.empty()); }

    struct stat Status(const std::string& path)
    {
        struct stat status {};
        EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
        return status;
    }
};

// A failed replacement: its stage and errno, as the caller would report them.
FileWriteFailure FailureOf(const std::string& path, const std::string& content)
{
    FileWriteFailure failure;
    EXPECT_FALSE(ReplaceFile(path, content, &failure)) << path;
    return failure;
}

void ExpectFailure(const FileWriteFailure& failure, FileWriteFailure::Stage stage, int error)
{
    EXPECT_EQ(failure.stage, stage);
    EXPECT_EQ(failure.reason(), std::strerror(error));
}

} // namespace

// The link stays a link and its target takes the text; a link that leads
// through another link, and one that names a file not yet there, alike.
TEST_F(ReplacedFileTest, ASymbolicLinkIsWrittenThroughToItsTarget)
{
    fs::create_directory(folder / "real");
    Write(folder / "real/target.txt", "old");
    fs::create_symlink("real/target.txt", folder / "link.txt");
    fs::create_symlink(folder / "link.txt", folder / "second.txt");
    fs::create_symlink("real/later.txt", folder / "dangling.txt");

    ASSERT_TRUE(ReplaceFile(folder / "link.txt", "new"));
    EXPECT_TRUE(fs::is_symlink(folder / "link.txt"));
    EXPECT_EQ(Read(folder / "real/target.txt"), "new");
    ASSERT_TRUE(ReplaceFile(folder / "second.txt", "newer"));
    EXPECT_EQ(Read(folder / "real/target.txt"), "newer");
    ASSERT_TRUE(ReplaceFile(folder / "dangling.txt", "made"));
    EXPECT_EQ(Read(folder / "real/later.txt"), "made");

    EXPECT_EQ(Names(folder.path), (std::vector<std::string>{"dangling.txt", "link.txt", "real", "second.txt"}));
    EXPECT_EQ(Names(folder / "real"), (std::vector<std::string>{"later.txt", "target.txt"}));
}

TEST_F(ReplacedFileTest, AHardLinkedFileKeepsItsOtherNames)
{
    Write(folder / "a.txt", "old and longer");
    fs::create_hard_link(folder / "a.txt", folder / "b.txt");
    const ino_t inode = Status(folder / "a.txt").st_ino;

    ASSERT_TRUE(ReplaceFile(folder / "a.txt", "new"));
    EXPECT_EQ(Read(folder / "b.txt"), "new");
    EXPECT_EQ(Status(folder / "a.txt").st_ino, inode);
    EXPECT_EQ(Status(folder / "a.txt").st_nlink, 2u);
}

TEST_F(ReplacedFileTest, OwnerAndModeAreKept)
{
    const std::string path = folder / "report.txt";
    Write(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
    }
    const ino_t inode = Status(path).st_ino;

    ASSERT_TRUE(ReplaceFile(path, "new"));
    const struct stat replaced = Status(path);
    EXPECT_NE(replaced.st_ino, inode); // replaced, not written in place
    EXPECT_EQ(replaced.st_mode & 07777, 0640u);
    if (root) {
        EXPECT_EQ(replaced.st_uid, kNobody);
        EXPECT_EQ(replaced.st_gid, kNobody);
    }

    // A new file has the mode the umask leaves.
    const mode_t mask = ::umask(022);
    const bool madeNew = ReplaceFile(folder / "new.txt", "x");
    ::umask(mask);
    ASSERT_TRUE(madeNew);
    EXPECT_EQ(Status(folder / "new.txt").st_mode & 07777, 0644u);
}

// The set-user-ID, set-group-ID and sticky bits stay with a replaced file.
TEST_F(ReplacedFileTest, SpecialModeBitsAreKept)
{
    const std::string path = folder / "report.txt";
    Write(path, "old");
    // The set-group-ID bit last: it alone may be out of reach here.
    for (const mode_t mode : {04755, 01644, 02755}) {
        SCOPED_TRACE(testing::Message() << std::oct << mode);
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        const mode_t taken = Status(path).st_mode & 07777;
        if (taken == (mode & ~S_ISGID) && taken != mode)
            GTEST_SKIP() << "the system drops the set-group-ID bit of a file whose group is not the user's";
        ASSERT_EQ(taken, mode) << "the system does not take the mode";
        const ino_t inode = Status(path).st_ino;
        ASSERT_TRUE(ReplaceFile(path, "new"));
        EXPECT_NE(Status(path).st_ino, inode);
        EXPECT_EQ(Status(path).st_mode & 07777, mode);
    }
}

// The user may write the file but not its folder: no copy of its old text
// can be made there, so the write in place is refused with the system's
// reason and the file keeps its old text; a new file there is refused alike.
TEST_F(ReplacedFileTest, AFolderThatTakesNoCopyRefusesTheWriteInPlace)
{
    const std::string locked = folder / "locked";
    fs::create_directory(locked);
    Write(locked + "/report.txt", "the old report");
    ASSERT_TRUE(GiveToUnprivileged(locked + "/report.txt"));
    ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);

    for (const char* name : {"report.txt", "new.txt"}) {
        SCOPED_TRACE(name);
        const int refused = RunUnprivileged([&] {
            FileWriteFailure failure;
            return ReplaceFile(locked + "/" + name, "new", &failure) ? 0 : failure.error;
        });
        EXPECT_EQ(refused, EACCES) << std::strerror(refused);
    }
    EXPECT_EQ(Read(locked + "/report.txt"), "the old report");
    EXPECT_EQ(Names(locked), std::vector<std::string>{"report.txt"});
}

// Written in place on a disk with room for the copy of the old text but not
// for a longer new text: the old one is put back, and the copy goes.
TEST_F(ReplacedFileTest, AFailedWriteInPlaceKeepsTheOldText)
{
    if (!folder.mountSmallDisk("32k"))
        GTEST_SKIP() << "cannot mount a small file system here";
    Write(folder / "report.txt", "the old report");
    fs::create_hard_link(folder / "report.txt", folder / "report.link");
    folder.fill(4096);

    ExpectFailure(FailureOf(folder / "report.txt", std::string(20000, 'n')), FileWriteFailure::Writing, ENOSPC);
    EXPECT_EQ(Read(folder / "report.link"), "the old report");
    EXPECT_EQ(Names(folder.path), (std::vector<std::string>{"pad", "report.link", "report.txt"}));
}

TEST_F(ReplacedFileTest, AFullDiskKeepsTheOldFileAndLeavesNoTemporary)
{
    if (!folder.mountSmallDisk("8k"))
        GTEST_SKIP() << "cannot mount a small file system here";
    Write(folder / "report.txt", "the old report");
    folder.fill();

    ExpectFailure(FailureOf(folder / "report.txt", std::string(20000, 'n')), FileWriteFailure::Writing, ENOSPC);
    EXPECT_EQ(Read(folder / "report.txt"), "the old report");
    EXPECT_EQ(Names(folder.path), (std::vector<std::string>{"pad", "report.txt"}));
}

TEST_F(ReplacedFileTest, AReadOnlyFileSystemIsRefusedWithItsReason)
{
    if (!folder.mountSmallDisk("8k"))
        GTEST_SKIP() << "cannot mount a small file system here";
    Write(folder / "report.txt", "the old report");
    if (!folder.remountReadOnly())
        GTEST_SKIP() << "cannot make the file system read-only";

    for (const char* name : {"report.txt", "new.txt"})
        ExpectFailure(FailureOf(folder / name, "new"), FileWriteFailure::Opening, EROFS);
    EXPECT_EQ(Read(folder / "report.txt"), "the old report");
}

TEST_F(ReplacedFileTest, WhatCannotTakeTheTextSaysWhy)
{
    ExpectRefusals(folder, [](const std::string& path, FileWriteFailure& failure) {
        return ReplaceFile(path, "text", &failure);
    });
    EXPECT_EQ(Names(folder.path), std::vector<std::string>{"folder"});
}

// Three files replaced together: one that cannot be written leaves the
// others as they were, and no temporary file stays.
TEST_F(ReplacedFileTest, FilesReplacedTogetherAreAllWrittenOrNone)
{
    Write(folder / "case.raw", "old raw");
    Write(folder / "case.dmd", "old dmd");
    fs::create_directory(folder / "case.sup");
    const auto together = [&](const char* supply) {
        std::vector<std::unique_ptr<ReplacedFile>> files;
        files.push_back(std::make_unique<ReplacedFile>(folder / "case.raw", "new raw"));
        files.push_back(std::make_unique<ReplacedFile>(folder / "case.dmd", "new dmd"));
        files.push_back(std::make_unique<ReplacedFile>(folder / supply, "new sup"));
        const ReplacedFile* failed = ReplaceTogether(files);
        return failed ? failed->path() : std::string();
    };

    EXPECT_EQ(together("case.sup"), folder / "case.sup");
    EXPECT_EQ(Read(folder / "case.raw"), "old raw");
    EXPECT_EQ(Read(folder / "case.dmd"), "old dmd");
    EXPECT_EQ(Names(folder.path), (std::vector<std::string>{"case.dmd", "case.raw", "case.sup"}));

    fs::remove(folder / "case.sup");
    EXPECT_EQ(together("case.sup"), "");
    EXPECT_EQ(Read(folder / "case.raw"), "new raw");
    EXPECT_EQ(Read(folder / "case.sup"), "new sup");
}

// A rename that fails after others went in (the supply file made a folder
// by another program as it was about to be renamed over) puts back the
// files renamed before it: the old one, and no new one.
TEST_F(ReplacedFileTest, ALaterRenameThatFailsPutsBackTheEarlierOnes)
{
    Write(folder / "case.raw", "old raw");
    Write(folder / "case.sup", "old sup");
    TracedChild writer([&] {
        std::vector<std::unique_ptr<ReplacedFile>> files;
        for (const char* name : {"case.raw", "case.dmd", "case.sup"})
            files.push_back(std::make_unique<ReplacedFile>(folder / name, std::string("new ") + name));
        const ReplacedFile* failed = ReplaceTogether(files);
        return failed == files[2].get() && failed->failure().reason() == std::strerror(EISDIR) ? 0 : 1;
    });
    if (!writer.traced())
        GTEST_SKIP() << "cannot trace a child here";
    ASSERT_TRUE(writer.stopAt([](const SystemCall& call) {
        return (call.number == SYS_renameat || call.number == SYS_renameat2) && call.text(3) == "case.sup";
    }));
    EXPECT_EQ(Read(folder / "case.raw"), "new case.raw");
    fs::remove(folder / "case.sup");
    fs::create_directory(folder / "case.sup");
    Write(folder / "case.sup/kept", "another program's");
    const int status = writer.wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    EXPECT_EQ(Read(folder / "case.raw"), "old raw");
    EXPECT_EQ(Names(folder.path), (std::vector<std::string>{"case.raw", "case.sup"}));
    EXPECT_EQ(Read(folder / "case.sup/kept"), "another program's");
}

// A close that fails once the text is on the disk changes nothing of it:
// the write, by rename or in place, is done, and nothing stays beside it.
TEST_F(ReplacedFileTest, ACloseThatFailsAfterTheTextIsOnTheDiskIsNoFailure)
{
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "in place" : "renamed");
        const TempFolder place;
        Write(place / "report.txt", "the old report");
        if (linked)
            fs::create_hard_link(place / "report.txt", place / "link");
        const int status = RunWithFailingCall(SYS_close, EIO, [&] {
            ReplacedFile file(place / "report.txt", "the new report");
            return file.stage() && file.inPlace() == linked && file.commit() ? 0 : 1;
        });
        if (status == kNoCallFilter)
            GTEST_SKIP() << "cannot make a system call fail here";
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
        EXPECT_EQ(Read(place / "report.txt"), "the new report");
        EXPECT_EQ(Names(place.path).size(), 1u + linked);
    }
}

// Files with other names are written in place: when a later one does not fit
// on the full disk, the one already written gets its old text back.
TEST_F(ReplacedFileTest, FilesWrittenInPlaceTogetherAreAllWrittenOrNone)
{
    if (!folder.mountSmallDisk("16k"))
        GTEST_SKIP() << "cannot mount a small file system here";
    for (const char* name : {"case.raw", "case.dmd"}) {
        Write(folder / name, std::string("old ") + name);
        fs::create_hard_link(folder / name, folder / (std::string(name) + ".link"));
    }
    folder.fill(2 * 4096); // room for the copies of their old texts

    std::vector<std::unique_ptr<ReplacedFile>> files;
    files.push_back(std::make_unique<ReplacedFile>(folder / "case.raw", "new raw"));
    files.push_back(std::make_unique<ReplacedFile>(folder / "case.dmd", std::string(20000, 'n')));
    const ReplacedFile* failed = ReplaceTogether(files);
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->path(), folder / "case.dmd");
    ExpectFailure(failed->failure(), FileWriteFailure::Writing, ENOSPC);
    EXPECT_EQ(Read(folder / "case.raw.link"), "old case.raw");
    EXPECT_EQ(Read(folder / "case.dmd.link"), "old case.dmd");
    EXPECT_EQ(Names(folder.path).size(), 5u) << "a copy of an old text stays";
}

// A file written in place goes before the renames, a device after them:
// when one fails (grown past the process's limit on file sizes, or a device
// that takes nothing), the one to be renamed is as it was, and nothing made
// for them stays.
TEST_F(ReplacedFileTest, AFailedWriteInPlaceLeavesTheFileToBeRenamedUntouched)
{
    Write(folder / "renamed.txt", "old renamed");
    Write(folder / "linked.txt", "old linked");
    fs::create_hard_link(folder / "linked.txt", folder / "linked.link");
    const struct {
        std::string path;
        int error;
    } cases[] = {{folder / "linked.txt", EFBIG}, {"/dev/full", ENOSPC}};
    for (const auto& c : cases) {
        if (!fs::exists(c.path))
            continue;
        SCOPED_TRACE(c.path);
        const int status = RunWithFileSizeLimit(64 * 1024, nullptr, [&] {
            std::vector<std::unique_ptr<ReplacedFile>> files;
            files.push_back(std::make_unique<ReplacedFile>(folder / "renamed.txt", "new renamed"));
            files.push_back(std::make_unique<ReplacedFile>(c.path, std::string(1 << 20, 'n')));
            const ReplacedFile* failed = ReplaceTogether(files);
            const bool inPlace = failed == files[1].get() && failed->failure().stage == FileWriteFailure::Writing;
            return inPlace ? failed->failure().error : 254;
        });
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.error) << std::strerror(WEXITSTATUS(status));
        EXPECT_EQ(Read(folder / "renamed.txt"), "old renamed");
        EXPECT_EQ(Read(folder / "linked.link"), "old linked");
        EXPECT_EQ(Names(folder.path), (std::vector<std::string>{"linked.link", "linked.txt", "renamed.txt"}));
    }
}

// On a full disk there is no room for the copy of the old text: the write
// in place does not begin, the failure says why, and the file keeps its old
// text with no empty copy beside it.
TEST_F(ReplacedFileTest, AFullDiskRefusesAWriteInPlaceItCannotCopy)
{
    if (!folder.mountSmallDisk("16k"))
        GTEST_SKIP() << "cannot mount a small file system here";
    Write(folder / "report.txt", "the old, longer report");
    fs::create_hard_link(folder / "report.txt", folder / "report.link");
    folder.fill();

    const FileWriteFailure failure = FailureOf(folder / "report.txt", "new");
    EXPECT_EQ(failure.stage, FileWriteFailure::Writing);
    EXPECT_EQ(failure.reason(), CopyRefused("report.txt", folder.path, ENOSPC));
    EXPECT_EQ(Read(folder / "report.link"), "the old, longer report");
    EXPECT_EQ(Names(folder.path), (std::vector<std::string>{"pad", "report.link", "report.txt"}));
}

// A file system that makes no file without a name and cannot rename without
// replacing (an older NFS or FUSE one: RENAME_NOREPLACE refused with EINVAL,
// or a system without renameat2, ENOSYS, which the C library may hand on as
// it is): each way of writing goes on, and no file named unfinished stays.
TEST_F(ReplacedFileTest, AFileSystemWithoutUnnamedFilesOrSafeRenamesIsWrittenEachWay)
{
    for (const int error : {EINVAL, ENOSYS}) {
        SCOPED_TRACE(std::strerror(error));
        const TempFolder place;
        const int status = RunWithFailingCall(SYS_renameat2, error, [&] {
            return MakeNoFileWithoutAName() ? WriteEachWay(place.path) : 125;
        });
        if (status == kNoCallFilter)
            GTEST_SKIP() << "cannot make a system call fail here";
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    }
}

// A file system that answers as exFAT and FAT do through FUSE: no links, no
// rename flags, no file without a name, nothing allocated ahead, and on FAT
// no owner or mode given. A report is made and written over, and three
// files written over old ones, with nothing else left. FAT's refusals are no
// reason to write a report in place whose mode a new file has as made
// (0600); one whose mode a new file cannot be given (0644 here, where the
// file system keeps it) is written in place, its old text copied first.
TEST_F(ReplacedFileTest, AFileSystemWithoutLinksOrOwnersReplacesEachFile)
{
    for (const bool fat : {false, true}) {
        SCOPED_TRACE(fat ? "FAT" : "exFAT");
        const TempFolder place, three;
        Write(place / "own.txt", "the old report");
        Write(place / "shared.txt", "the old report");
        ASSERT_EQ(::chmod((place / "own.txt").c_str(), 0600), 0);
        ASSERT_EQ(::chmod((place / "shared.txt").c_str(), 0644), 0);
        const auto inode = [&](const char* name) { return Status(place / name).st_ino; };
        const ino_t own = inode("own.txt"), shared = inode("shared.txt");
        WriteOld(three, false);
        const int status = RunInChild([&] {
            if (!MakeNoLinksOrExchange(fat))
                return 125;
            FileWriteFailure failure;
            for (const char* name : {"new.txt", "new.txt", "own.txt", "shared.txt"})
                if (!ReplaceFile(place / name, "the new report", &failure)) {
                    std::fprintf(stderr, "%s: %s\n", name, failure.reason().c_str());
                    return 1;
                }
            return ReplaceAll(three) == 0 ? 0 : 2;
        });
        ASSERT_TRUE(WIFEXITED(status)) << "wait status " << status;
        if (WEXITSTATUS(status) == 125)
            GTEST_SKIP() << "cannot make a system call fail here";
        ASSERT_EQ(WEXITSTATUS(status), 0);
        for (const char* name : {"new.txt", "own.txt", "shared.txt"})
            EXPECT_EQ(Read(place / name), "the new report") << name;
        EXPECT_NE(inode("own.txt"), own);
        EXPECT_EQ(inode("shared.txt") == shared, fat);
        EXPECT_EQ(Status(place / "shared.txt").st_mode & 07777, 0644u);
        EXPECT_EQ(Names(place.path), (std::vector<std::string>{"new.txt", "own.txt", "shared.txt"}));
        ExpectAll(three, "new");
    }
}
