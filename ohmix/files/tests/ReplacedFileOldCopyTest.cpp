#include "ReplacedFile.h"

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
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "AttributeFixtures.h"
#include "FileSystemFixtures.h"
#include "TracedChild.h"

using namespace fixtures;
namespace fs = std::filesystem;

namespace {

// The copy of the old text beside `name` ("name.old-XXXXXX"); empty when
// there is none.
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

// Makes this process user nobody with the supplementary `groups`.
bool BecomeNobody(const std::vector<gid_t>& groups)
{
    return ::setgroups(groups.size(), groups.data()) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
}

// Takes the capability `capability` from this process (root that may not
// give a file away, for CAP_CHOWN).
bool DropCapability(int capability)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    const std::uint32_t bit = 1u << (capability % 32);
    data[capability / 32].effective &= ~bit;
    data[capability / 32].permitted &= ~bit;
    return ::syscall(SYS_capset, &header, data) == 0;
}

// The copy of the old text a write in place of `path` shows, as the new
// text is about to go into the file, by a writer `become` makes so in a
// child process; and whether that write then went in.
struct SeenCopy {
    bool traced = false;
    bool found = false;
    struct stat status {};
    std::string text;
    bool written = false;
};

SeenCopy WatchTheCopy(const std::string& path, const std::function<bool()>& become = [] { return true; })
{
    SeenCopy seen;
    TracedChild writer([&] { return become() ? ReplaceFile(path, "the new report") ? 0 : 1 : 255; });
    seen.traced = writer.traced();
    if (writer.stopAt([&](const SystemCall& call) {
            return call.number == SYS_pwrite64 && call.isOn(0, path);
        })) {
        const std::string copy = CopyOf(fs::path(path).parent_path().string(), fs::path(path).filename().string());
        seen.found = !copy.empty() && ::stat(copy.c_str(), &seen.status) == 0;
        seen.text = Read(copy);
    }
    const int status = writer.wait();
    seen.written = WIFEXITED(status) && WEXITSTATUS(status) == 0 && Read(path) == "the new report";
    return seen;
}

// The copy `seen` is the old report's, with `owner`, `group` and `mode`,
// and the write went in.
void ExpectCopy(const SeenCopy& seen, uid_t owner, gid_t group, mode_t mode)
{
    if (!seen.traced)
        GTEST_SKIP() << "cannot trace a child here";
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(seen.text, "the old report");
    EXPECT_EQ(seen.status.st_uid, owner);
    EXPECT_EQ(seen.status.st_gid, group);
    EXPECT_EQ(seen.status.st_mode & 07777, mode) << std::oct << (seen.status.st_mode & 07777);
    EXPECT_TRUE(seen.written);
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
        ExpectCopy(WatchTheCopy(path), ::geteuid(), ::getegid(), mode);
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
    ExpectCopy(WatchTheCopy(path), kNobody, kNobody, 0640);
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
        ExpectCopy(WatchTheCopy(path, [&] { return BecomeNobody(c.member); }), kNobody, c.copyGroup, c.copyMode);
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
        ExpectCopy(WatchTheCopy(path, [] { return DropCapability(CAP_CHOWN); }), 0, 0, c.copyMode);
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
    ExpectCopy(WatchTheCopy(path, [] { return BecomeNobody({}); }), kNobody, kNobody, 0600);
}


// A copy of the old text made whole that cannot be given its name (the
// link refused): the write in place does not begin, the failure says why,
// and the file keeps its old text with nothing beside it.
TEST(ReplacedFileOldCopyTest, ACopyThatCannotBeNamedRefusesTheWrite)
{
    RequireUnnamedFiles(); // named through its link
    const TempFolder folder;
    const std::string path = folder / "report.txt";
    Write(path, "the old report");
    Link(path);
    const int status = RunWithFailingCall(SYS_linkat, EDQUOT, [&] {
        ReplacedFile file(path, "the new report");
        if (!file.stage() || !file.inPlace())
            return 2;
        const bool refused = !file.commit() && file.failure().stage == FileWriteFailure::Writing;
        return refused && file.failure().reason() == CopyRefused("report.txt", folder.path, EDQUOT) ? 0 : 1;
    });
    if (status == kNoCallFilter)
        GTEST_SKIP() << "cannot make a system call fail here";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    EXPECT_EQ(Read(path), "the old report");
    EXPECT_EQ(Names(folder.path), (std::vector<std::string>{"report.txt", "report.txt.link"}));
}
