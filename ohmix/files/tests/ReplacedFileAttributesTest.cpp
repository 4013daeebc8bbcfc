#include "ReplacedFile.h"

#include <cerrno>
#include <cstring>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>

#include "AttributeFixtures.h"
#include "FileSystemFixtures.h"

using namespace fixtures;

namespace {

ino_t Inode(const std::string& path)
{
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_ino;
}

} // namespace

// A report whose ACL denies a user, and that carries an attribute of its
// user's, is replaced with both: the denied user is denied the new text.
TEST(ReplacedFileAttributesTest, AReplacedFileKeepsItsAclAndExtendedAttributes)
{
    const TempFolder folder;
    const std::string path = folder / "report.txt";
    Write(path, "the old report");
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    const std::string acl = AclDenying(kNobody);
    if (!SetAttribute(path, "system.posix_acl_access", acl) || !SetAttribute(path, "user.origin", "ohmix"))
        GTEST_SKIP() << "no ACL or user attributes here: " << std::strerror(errno);

    ASSERT_TRUE(ReplaceFile(path, "the new report"));
    EXPECT_EQ(Read(path), "the new report");
    EXPECT_EQ(Attribute(path, "system.posix_acl_access"), acl);
    EXPECT_EQ(Attribute(path, "user.origin"), "ohmix");
    EXPECT_EQ(Names(folder.path), std::vector<std::string>{"report.txt"});
    if (::geteuid() == 0) {
        const int denied = RunUnprivileged([&] { return ::open(path.c_str(), O_RDONLY) < 0 ? errno : 0; });
        EXPECT_EQ(denied, EACCES) << std::strerror(denied);
    }
}

// A security. attribute only root may set cannot be given to a temporary
// file by its user: the file is written in place and keeps it.
TEST(ReplacedFileAttributesTest, AnAttributeTheUserMayNotGiveHasTheFileWrittenInPlace)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may set the attribute";
    const TempFolder folder;
    const std::string path = folder / "report.txt";
    Write(path, "the old report");
    ASSERT_TRUE(GiveToUnprivileged(folder.path));
    ASSERT_TRUE(GiveToUnprivileged(path));
    if (!SetAttribute(path, "security.ohmix", "label"))
        GTEST_SKIP() << "no security attributes here: " << std::strerror(errno);
    const ino_t inode = Inode(path);

    const int result = RunUnprivileged([&] {
        FileWriteFailure failure;
        return ReplaceFile(path, "the new report", &failure) ? 0 : failure.error;
    });
    ASSERT_EQ(result, 0) << std::strerror(result);
    EXPECT_EQ(Read(path), "the new report");
    EXPECT_EQ(Inode(path), inode);
    EXPECT_EQ(Attribute(path, "security.ohmix"), "label");
    EXPECT_EQ(Names(folder.path), std::vector<std::string>{"report.txt"});
}

// A new file in a folder with a default ACL takes that ACL: a replaced
// file that had none comes out with none, its mode alone saying who may
// read it.
TEST(ReplacedFileAttributesTest, AFileWithoutAnAclTakesNoneFromItsFolder)
{
    const TempFolder folder;
    const std::string path = folder / "report.txt";
    Write(path, "the old report");
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    if (!SetAttribute(folder.path, "system.posix_acl_default", AclDenying(kNobody)))
        GTEST_SKIP() << "no ACL here: " << std::strerror(errno);
    const std::string none = "(" + std::string(std::strerror(ENODATA)) + ")";
    ASSERT_EQ(Attribute(path, "system.posix_acl_access"), none);
    Write(folder / "new.txt", "a new file");
    ASSERT_NE(Attribute(folder / "new.txt", "system.posix_acl_access"), none) << "the folder's ACL is not inherited";
    ASSERT_EQ(::unlink((folder / "new.txt").c_str()), 0);

    const ino_t inode = Inode(path);
    ASSERT_TRUE(ReplaceFile(path, "the new report"));
    EXPECT_EQ(Read(path), "the new report");
    EXPECT_NE(Inode(path), inode);
    EXPECT_EQ(Attribute(path, "system.posix_acl_access"), none);
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0644u);
    EXPECT_EQ(Names(folder.path), std::vector<std::string>{"report.txt"});
}

// A step of the replacement that the system refuses changes how the file
// is written, never what it holds or its mode:
// - a file system that keeps no extended attributes (listing them fails with
//   ENOTSUP) has none to lose: the file is renamed over;
// - a mode the system refuses to give the new file (fchmod fails) would leave
//   it the writer's alone (0600): the file is written in place instead.
TEST(ReplacedFileAttributesTest, ARefusedStepOfTheReplacementKeepsTextAndMode)
{
    const struct {
        const char* what;
        long call;
        int error;
        bool inPlace;
    } cases[] = {{"no extended attributes", SYS_flistxattr, ENOTSUP, false},
                 {"a mode that cannot be given", SYS_fchmod, EPERM, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TempFolder folder;
        const std::string path = folder / "report.txt";
        Write(path, "the old report");
        ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
        const ino_t inode = Inode(path);

        const int status = RunWithFailingCall(c.call, c.error, [&] {
            FileWriteFailure failure;
            return ReplaceFile(path, "the new report", &failure) ? 0 : failure.error;
        });
        if (status == kNoCallFilter)
            GTEST_SKIP() << "cannot make a system call fail here";
        ASSERT_TRUE(WIFEXITED(status)) << "wait status " << status;
        ASSERT_EQ(WEXITSTATUS(status), 0) << std::strerror(WEXITSTATUS(status));
        EXPECT_EQ(Read(path), "the new report");
        EXPECT_EQ(Inode(path) == inode, c.inPlace);
        struct stat replaced {};
        ASSERT_EQ(::stat(path.c_str(), &replaced), 0);
        EXPECT_EQ(replaced.st_mode & 07777, 0644u);
        EXPECT_EQ(Names(folder.path), std::vector<std::string>{"report.txt"});
    }
}
