#include "ReplacedFile.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FileSystemFixtures.h"
#include "SingleThreadedFork.h"
#include "SiblingFile.h"

using namespace fixtures;
namespace fs = std::filesystem;

namespace {

// The copy of the old text beside `name` ("name.old-XXXXXX") while a write
// in place is staged; empty when there is none.
std::string CopyOf(const std::string& folder, const std::string& name)
{
    for (const std::string& entry : Names(folder))
        if (entry.rfind(name + ".old-", 0) == 0)
            return folder + "/" + entry;
    return std::string();
}

// `path` with another name, so that it is written in place.
void Link(const std::string& path) { fs::create_hard_link(path, path + ".link"); }

// What a write cut short while copying leaves beside `name` in `folder`:
// a hidden copy named as the writer names it; its name.
std::string LeaveHiddenCopy(const std::string& folder, const std::string& name)
{
    const int fd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    SiblingFile copy;
    const int written = copy.create(fd, name, ".", ".old-");
    const std::string made = copy.name();
    if (written >= 0)
        ::close(written);
    copy.release();
    ::close(fd);
    return made;
}

} // namespace

// The copy has the file's mode from the start, not the writer's 0600.
TEST(ReplacedFileOldCopyTest, TheCopyHasTheFilesMode)
{
    for (const mode_t mode : {0640, 0604}) {
        SCOPED_TRACE(mode);
        const TempFolder folder;
        const std::string path = folder / "report.txt";
        Write(path, "the old report");
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        Link(path);
        ReplacedFile file(path, "the new report");
        ASSERT_TRUE(file.stage());
        const std::string copy = CopyOf(folder.path, "report.txt");
        ASSERT_FALSE(copy.empty());
        struct stat status {};
        ASSERT_EQ(::stat(copy.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, mode);
        EXPECT_EQ(Read(copy), "the old report");
        EXPECT_TRUE(file.commit());
    }
}

// Root writing another user's report: the copy is that user's, so that it
// can read the old text a write cut short leaves there.
TEST(ReplacedFileOldCopyTest, RootGivesTheCopyToTheFilesOwner)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may write another user's file";
    const TempFolder folder;
    const std::string path = folder / "report.txt";
    Write(path, "the old report");
    ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    Link(path);
    ReplacedFile file(path, "the new report");
    ASSERT_TRUE(file.stage());
    struct stat status {};
    ASSERT_EQ(::stat(CopyOf(folder.path, "report.txt").c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, kNobody);
    EXPECT_EQ(status.st_gid, kNobody);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_TRUE(file.commit());
}

// Runs `work` as user nobody with the supplementary `groups`, in a child
// process; what it returned, -1 when the child could not be made so.
int RunAsNobody(const std::vector<gid_t>& groups, const std::function<int()>& work)
{
    const pid_t child = ForkSingleThreaded();
    if (child < 0)
        return -1;
    if (child == 0) {
        if (::setgroups(groups.size(), groups.data()) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            ::_exit(255);
        ::_exit(work());
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A user writing a file of root's keeps the copy its own, with the file's
// group where the user belongs to it; where not, the file's group bits are
// left off, so that the user's own group gains nothing, and a set-user-ID
// bit never makes the user's copy run as the user.
TEST(ReplacedFileOldCopyTest, AUserGivesTheCopyTheFilesGroupWhereItMay)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root's file and another user";
    constexpr gid_t kShared = 4242;
    const struct {
        gid_t group;                // the file's
        std::vector<gid_t> member;  // the user's supplementary groups
        mode_t mode;
        gid_t copyGroup;
        mode_t copyMode;
    } cases[] = {
        {0, {}, 0666, kNobody, 0606},
        {0, {}, 04666, kNobody, 0606},  // no set-user-ID copy of the user's own
        {kShared, {kShared}, 0660, kShared, 0660},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        const TempFolder folder;
        ASSERT_EQ(::chmod(folder.path.c_str(), 0777), 0);
        const std::string path = folder / "report.txt";
        Write(path, "the old report");
        ASSERT_EQ(::chown(path.c_str(), 0, c.group), 0);
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        Link(path);
        const int result = RunAsNobody(c.member, [&] {
            ReplacedFile file(path, "the new report");
            if (!file.stage())
                return 1;
            struct stat status {};
            if (::stat(CopyOf(folder.path, "report.txt").c_str(), &status) != 0)
                return 2;
            if (status.st_uid != kNobody || status.st_gid != c.copyGroup)
                return 3;
            if ((status.st_mode & 07777) != c.copyMode)
                return 4;
            return file.commit() ? 0 : 5;
        });
        EXPECT_EQ(result, 0);
        EXPECT_EQ(Read(path), "the new report");
    }
}

// A write in place removes the hidden copies that earlier writes of that
// file left, also where its name was cut to make theirs, and nothing else:
// visible copies are the user's, and names of other files or of other
// patterns stay.
TEST(ReplacedFileOldCopyTest, AWriteInPlaceRemovesTheHiddenCopiesOfItsFile)
{
    const std::string longName(250, 'r');
    for (const std::string& name : {std::string("report.txt"), longName}) {
        SCOPED_TRACE(name.size());
        const TempFolder folder;
        const std::string path = folder / name;
        Write(path, "the old report");
        Link(path);
        std::vector<std::string> removed = {LeaveHiddenCopy(folder.path, name)};
        LeaveHiddenCopy(folder.path, "other.txt");
        if (name != longName) {
            removed.push_back(".report.txt.old-AbC123");
            for (const char* kept : {"report.txt.old-AbC123",    // visible
                                     ".other.txt.old-AbC123",    // another file's
                                     ".report.txt.old-AbC12",    // five characters
                                     ".report.txt.old-AbC1234",  // seven
                                     ".report.txt.old-AbC12-",   // not a letter or digit
                                     ".report.txt.AbC123",       // a temporary file's
                                     ".report.txt.link.old-AbC123"}) // the other name's
                Write(folder / kept, "a partial copy");
            fs::create_directory(folder / ".report.txt.old-Dir123");
            fs::create_symlink("report.txt", folder / ".report.txt.old-Lnk123");
        }
        for (const std::string& copy : removed)
            Write(folder / copy, "a partial copy");
        std::vector<std::string> expected;
        for (const std::string& entry : Names(folder.path))
            if (std::find(removed.begin(), removed.end(), entry) == removed.end())
                expected.push_back(entry);

        ASSERT_TRUE(ReplaceFile(path, "the new report"));
        EXPECT_EQ(Names(folder.path), expected);
        EXPECT_EQ(Read(path), "the new report");
    }
}
