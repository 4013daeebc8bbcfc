#include "ReplacedFile.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <linux/capability.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "AttributeFixtures.h"
#include "FileSystemFixtures.h"
#include "LockHolder.h"
#include "SingleThreadedFork.h"
#include "TracedChild.h"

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

mode_t ModeOf(const std::string& path)
{
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

// Whether a writer is about to write into a hidden copy of an old text.
bool FillsAHiddenCopy(const SystemCall& call)
{
    if (call.number != SYS_write)
        return false;
    const std::string name = fs::path(call.descriptorPath(0)).filename().string();
    return name.rfind(".", 0) == 0 && name.find(".old-") != std::string::npos;
}

// The name in `after` that is not in `before`; empty when none is.
std::string NewName(const std::vector<std::string>& before, const std::vector<std::string>& after)
{
    for (const std::string& name : after)
        if (std::find(before.begin(), before.end(), name) == before.end())
            return name;
    return std::string();
}

// What a writer of `name` in `folder` (a file written in place) killed
// while it copies the old text leaves: its hidden copy, named; empty where
// the test may not trace a child.
std::string LeaveLeftover(const TempFolder& folder, const std::string& name)
{
    const std::vector<std::string> before = Names(folder.path);
    TracedChild writer([&] { return ReplaceFile(folder / name, "the new report") ? 0 : 1; });
    if (!writer.stopAt(FillsAHiddenCopy))
        return std::string();
    ::kill(writer.pid(), SIGKILL);
    writer.wait();
    return NewName(before, Names(folder.path));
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

// Runs `work` in a child process without the capability `capability`
// (root that may not give a file away, for CAP_CHOWN); what it returned,
// -1 when the child could not be made so.
int RunWithoutCapability(int capability, const std::function<int()>& work)
{
    const pid_t child = ForkSingleThreaded();
    if (child < 0)
        return -1;
    if (child == 0) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
        if (::syscall(SYS_capget, &header, data) != 0)
            ::_exit(255);
        const std::uint32_t bit = 1u << (capability % 32);
        data[capability / 32].effective &= ~bit;
        data[capability / 32].permitted &= ~bit;
        if (::syscall(SYS_capset, &header, data) != 0)
            ::_exit(255);
        ::_exit(work());
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The owner, group and mode of the copy `ReplacedFile` stages for `path`:
// 0 when they are `owner`, `group` and `mode` and the write then goes in,
// else the step that failed.
int StageAndCheckTheCopy(const std::string& path, uid_t owner, gid_t group, mode_t mode)
{
    ReplacedFile file(path, "the new report");
    if (!file.stage())
        return 1;
    struct stat status {};
    const std::string folder = fs::path(path).parent_path().string();
    if (::stat(CopyOf(folder, fs::path(path).filename().string()).c_str(), &status) != 0)
        return 2;
    if (status.st_uid != owner || status.st_gid != group)
        return 3;
    if ((status.st_mode & 07777) != mode)
        return 4;
    return file.commit() ? 0 : 5;
}

} // namespace

// The copy has the file's mode from the start, not the writer's 0600, its
// set-ID and sticky bits too (which the system takes off a file as it is
// written by a writer that is not root).
TEST(ReplacedFileOldCopyTest, TheCopyHasTheFilesMode)
{
    std::vector<mode_t> modes = {0640, 0604};
    if (::geteuid() == 0)
        modes.push_back(07754);
    for (const mode_t mode : modes) {
        SCOPED_TRACE(testing::Message() << std::oct << mode);
        const TempFolder folder;
        const std::string path = folder / "report.txt";
        Write(path, "the old report");
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        ASSERT_EQ(ModeOf(path), mode) << "the system does not take the mode";
        Link(path);
        ReplacedFile file(path, "the new report");
        ASSERT_TRUE(file.stage());
        const std::string copy = CopyOf(folder.path, "report.txt");
        ASSERT_FALSE(copy.empty());
        EXPECT_EQ(ModeOf(copy), mode);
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
    EXPECT_EQ(StageAndCheckTheCopy(path, kNobody, kNobody, 0640), 0);
}

// A user writing a file of root's keeps the copy its own, never set-ID,
// with the file's group where the user belongs to it; where not, its group
// and others both get what the file gave both, so that a member of the
// file's group whom the file denies (0606) is denied the copy too.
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
        {0, {}, 0606, kNobody, 0600},
        {0, {}, 0646, kNobody, 0644},
        {0, {}, 04666, kNobody, 0666},
        {kShared, {kShared}, 02660, kShared, 0660},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::oct << c.mode);
        const TempFolder folder;
        ASSERT_EQ(::chmod(folder.path.c_str(), 0777), 0);
        const std::string path = folder / "report.txt";
        Write(path, "the old report");
        ASSERT_EQ(::chown(path.c_str(), 0, c.group), 0);
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        Link(path);
        EXPECT_EQ(RunAsNobody(c.member, [&] { return StageAndCheckTheCopy(path, kNobody, c.copyGroup, c.copyMode); }),
                  0);
        EXPECT_EQ(Read(path), "the new report");
    }
}

// Root that may not give files away (no CAP_CHOWN), though it may set any
// set-ID bit (CAP_FSETID), writing another user's file: the copy is its
// own, and so never set-user-ID or set-group-ID.
TEST(ReplacedFileOldCopyTest, ACopyWhoseOwnerCannotBeGivenIsNeverSetID)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root and another user's file";
    const struct {
        gid_t group; // the file's
        mode_t mode;
        mode_t copyMode;
    } cases[] = {{0, 06754, 0754}, {kNobody, 06755, 0755}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::oct << c.mode);
        const TempFolder folder;
        const std::string path = folder / "report.txt";
        Write(path, "the old report");
        ASSERT_EQ(::chown(path.c_str(), kNobody, c.group), 0);
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        Link(path);
        EXPECT_EQ(RunWithoutCapability(CAP_CHOWN, [&] { return StageAndCheckTheCopy(path, 0, 0, c.copyMode); }), 0);
        EXPECT_EQ(Read(path), "the new report");
    }
}

// A report whose ACL denies a user, written in place and cut short, by a
// kill or by a failure that keeps the old text from going back: the copy
// that holds the old text has the ACL, and the denied user is denied it.
TEST(ReplacedFileOldCopyTest, TheCopyDeniesWhomTheFilesAclDenies)
{
    std::string old;
    while (old.size() < 4096)
        old += "line " + std::to_string(old.size()) + " of the old report\n";
    for (const bool killed : {true, false}) {
        SCOPED_TRACE(killed ? "killed" : "failed twice");
        const TempFolder folder;
        const std::string path = folder / "report.txt";
        Write(path, old);
        ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
        const std::string acl = AclDenying(kNobody);
        if (!SetAttribute(path, "system.posix_acl_access", acl))
            GTEST_SKIP() << "no ACL here: " << std::strerror(errno);
        Link(path);

        // Past 1 KiB a write fails, or the writer is killed (SIGXFSZ).
        const int status = RunWithFileSizeLimit(RLIM_INFINITY, killed ? +[](int) { ::raise(SIGKILL); } : nullptr, [&] {
            ReplacedFile file(path, std::string(8192, 'n'));
            if (!file.stage() || !file.inPlace() || !SetFileSizeLimit(1024))
                return 1;
            return file.commit() ? 2 : 0;
        });
        if (killed)
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "wait status " << status;
        else
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
        const std::string copy = CopyOf(folder.path, "report.txt");
        ASSERT_FALSE(copy.empty());
        EXPECT_EQ(Read(copy), old);
        EXPECT_EQ(Attribute(copy, "system.posix_acl_access"), acl);
        if (::geteuid() == 0) {
            const int denied = RunUnprivileged([&] { return ::open(copy.c_str(), O_RDONLY) < 0 ? errno : 0; });
            EXPECT_EQ(denied, EACCES) << std::strerror(denied);
        }
    }
}

// An attribute the writer may not give (a security. one root set on the
// user's file) keeps the copy from what the file holds: only its owner
// gets access to it.
TEST(ReplacedFileOldCopyTest, AnAttributeTheWriterCannotGiveLeavesTheCopyToItsOwnerAlone)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may set the attribute";
    const TempFolder folder;
    const std::string path = folder / "report.txt";
    Write(path, "the old report");
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    Link(path);
    ASSERT_TRUE(GiveToUnprivileged(folder.path));
    ASSERT_TRUE(GiveToUnprivileged(path));
    if (!SetAttribute(path, "security.ohmix", "label"))
        GTEST_SKIP() << "no security attributes here: " << std::strerror(errno);
    EXPECT_EQ(RunUnprivileged([&] { return StageAndCheckTheCopy(path, kNobody, kNobody, 0600); }), 0);
    EXPECT_EQ(Read(path), "the new report");
}

// The next write in place of a file removes the hidden copy that a writer
// of it killed while copying left, and nothing else: not a file that merely
// has such a name, nor a copy of another name, another owner or another
// file, nor one another writer holds.
TEST(ReplacedFileOldCopyTest, AWriteInPlaceRemovesOnlyTheCopiesItsKilledWritersLeft)
{
    const TempFolder folder;
    const std::string path = folder / "report.txt";
    Write(path, "the old report");
    Link(path);
    Write(folder / "other.txt", "the other report");
    fs::create_hard_link(folder / "other.txt", folder / ".report.txt.old-AAAAAA");
    std::vector<std::string> kept = {"report.txt", "report.txt.link", "other.txt", ".report.txt.old-AAAAAA"};
    // Each kept as it is made: the writers that leave the others clean up.
    kept.push_back(LeaveLeftover(folder, "report.txt"));
    if (kept.back().empty())
        GTEST_SKIP() << "cannot trace a child here";
    fs::create_hard_link(folder / kept.back(), folder / "linked");
    kept.push_back("linked");
    if (::geteuid() == 0) {
        kept.push_back(LeaveLeftover(folder, "report.txt"));
        ASSERT_EQ(::chown((folder / kept.back()).c_str(), kNobody, kNobody), 0);
    }
    kept.push_back(LeaveLeftover(folder, "report.txt"));
    const LockHolder holder(folder / kept.back(), LOCK_EX);
    ASSERT_TRUE(holder.holds());
    fs::rename(folder / LeaveLeftover(folder, "other.txt"), folder / ".report.txt.old-Other1");
    for (const char* name : {".report.txt.old-backup",       // the user's own
                             "report.txt.old-AbC123",        // visible
                             ".other.txt.old-AbC123",        // another file's
                             ".report.txt.old-AbC12",        // five characters
                             ".report.txt.old-AbC1234",      // seven
                             ".report.txt.old-AbC12-",       // not a letter or digit
                             ".report.txt.AbC123",           // a temporary file's
                             ".report.txt.link.old-AbC123"}) // the other name's
        Write(folder / name, "a copy");
    fs::create_directory(folder / ".report.txt.old-Dir123");
    fs::create_symlink("report.txt", folder / ".report.txt.old-Lnk123");
    ASSERT_EQ(::mkfifo((folder / ".report.txt.old-Fifo12").c_str(), 0600), 0);
    for (const std::string& name : Names(folder.path))
        if (std::find(kept.begin(), kept.end(), name) == kept.end())
            kept.push_back(name);
    std::sort(kept.begin(), kept.end());
    ASSERT_FALSE(LeaveLeftover(folder, "report.txt").empty());

    ASSERT_TRUE(ReplaceFile(path, "the new report"));
    EXPECT_EQ(Names(folder.path), kept);
    EXPECT_EQ(Read(path), "the new report");
}

// Where no lock on the file was had, a write removes no copy: on a file
// system that gives no lock, and for a pipe, which is written as it stands.
TEST(ReplacedFileOldCopyTest, AWriteWithoutTheFilesLockRemovesNoCopy)
{
    for (const bool pipe : {false, true}) {
        SCOPED_TRACE(pipe ? "a pipe" : "no lock");
        const TempFolder folder;
        const std::string path = folder / "report.txt";
        Write(path, "the old report");
        Link(path);
        if (LeaveLeftover(folder, "report.txt").empty())
            GTEST_SKIP() << "cannot trace a child here";
        int status = 0;
        if (pipe) {
            fs::remove(path);
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
            // A reader, so that the writer does not wait for one.
            const int reader = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
            ASSERT_GE(reader, 0);
            EXPECT_TRUE(ReplaceFile(path, "the new report"));
            ::close(reader);
        } else {
            status = RunWithFailingCall(SYS_flock, ENOLCK, [&] { return ReplaceFile(path, "the new report") ? 0 : 1; });
            if (status == kNoCallFilter)
                GTEST_SKIP() << "cannot make a system call fail here";
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
            EXPECT_EQ(Read(path), "the new report");
        }
        EXPECT_EQ(Names(folder.path).size(), 3u);
    }
}

// Two names as long as the folder takes, alike but for their last byte,
// written at once: the copy of the one whose writer is still copying stays
// while the other is written; killed there, that writer leaves its copy to
// the next write of its own file alone.
TEST(ReplacedFileOldCopyTest, TwoLongNamesWrittenAtOnceKeepEachTheirCopy)
{
    const TempFolder folder;
    const std::size_t limit = std::size_t(::pathconf(folder.path.c_str(), _PC_NAME_MAX));
    const std::string first = std::string(limit - 1, 'r') + "1", second = std::string(limit - 1, 'r') + "2";
    for (const std::string& name : {first, second}) {
        Write(folder / name, "the old report");
        fs::create_hard_link(folder / name, folder / (name == first ? "first" : "second"));
    }
    const std::vector<std::string> names = Names(folder.path);
    {
        TracedChild writer([&] { return ReplaceFile(folder / first, "the new first") ? 0 : 1; });
        if (!writer.stopAt(FillsAHiddenCopy))
            GTEST_SKIP() << "cannot trace a child here";
        const std::string copy = NewName(names, Names(folder.path));
        ASSERT_FALSE(copy.empty());
        ASSERT_TRUE(ReplaceFile(folder / second, "the new second"));
        EXPECT_TRUE(fs::exists(folder / copy)) << "the copy being filled was removed";
        const int status = writer.wait();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    }
    EXPECT_EQ(Read(folder / first), "the new first");
    EXPECT_EQ(Read(folder / second), "the new second");
    EXPECT_EQ(Names(folder.path), names);

    const std::string leftover = LeaveLeftover(folder, first);
    ASSERT_FALSE(leftover.empty());
    ASSERT_TRUE(ReplaceFile(folder / second, "the newer second"));
    EXPECT_TRUE(fs::exists(folder / leftover));
    ASSERT_TRUE(ReplaceFile(folder / first, "the newer first"));
    EXPECT_EQ(Names(folder.path), names);
}

// A writer still copying while its file is replaced under it (renamed over
// by another program, the new file with another name too): the next write
// in place of the new file, which has its own lock, leaves that copy.
TEST(ReplacedFileOldCopyTest, ACopyAnotherWriterFillsStaysThoughItsFileIsReplaced)
{
    const TempFolder folder;
    const std::string path = folder / "report.txt";
    Write(path, "the old report");
    Link(path);
    const std::vector<std::string> names = Names(folder.path);
    TracedChild writer([&] { return ReplaceFile(path, "the first writer's") ? 0 : 1; });
    if (!writer.stopAt(FillsAHiddenCopy))
        GTEST_SKIP() << "cannot trace a child here";
    const std::string copy = NewName(names, Names(folder.path));
    ASSERT_FALSE(copy.empty());
    Write(folder / "saved", "another program's");
    fs::rename(folder / "saved", path);
    fs::create_hard_link(path, folder / "saved.link");

    ASSERT_TRUE(ReplaceFile(path, "the second writer's"));
    EXPECT_TRUE(fs::exists(folder / copy)) << "the copy being filled was removed";
    const int status = writer.wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    EXPECT_EQ(Read(folder / "report.txt.link"), "the first writer's");
}

// A file put in a leftover's place while the clean-up looks at the
// leftover is not removed in its stead.
TEST(ReplacedFileOldCopyTest, AFileThatTakesALeftoversNameMeanwhileStays)
{
    const TempFolder folder;
    const std::string path = folder / "report.txt";
    Write(path, "the old report");
    Link(path);
    const std::string leftover = LeaveLeftover(folder, "report.txt");
    if (leftover.empty())
        GTEST_SKIP() << "cannot trace a child here";
    TracedChild writer([&] { return ReplaceFile(path, "the new report") ? 0 : 1; });
    ASSERT_TRUE(writer.stopAt([&](const SystemCall& call) {
        return call.number == SYS_flock && fs::path(call.descriptorPath(0)).filename() == leftover;
    }));
    Write(folder / "mine", "a file of the user's");
    fs::rename(folder / "mine", folder / leftover);
    const int status = writer.wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    EXPECT_EQ(Read(folder / leftover), "a file of the user's");
}
