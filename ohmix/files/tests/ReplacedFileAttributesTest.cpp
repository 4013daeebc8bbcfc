#include "ReplacedFile.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include "FileSystemFixtures.h"

using namespace fixtures;

namespace {

// An access ACL as the system stores it (what `setfacl -m u:<user>:---`
// makes of a file of mode 0644): owner rw-, `user` ---, group r--, mask
// r--, others r--.
std::string AclDenying(uid_t user)
{
    const std::uint32_t none = 0xFFFFFFFF;
    const struct {
        std::uint16_t tag, permissions;
        std::uint32_t id;
    } entries[] = {{0x01, 6, none}, {0x02, 0, user}, {0x04, 4, none}, {0x10, 4, none}, {0x20, 4, none}};
    std::string acl;
    const auto put = [&acl](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            acl += char((value >> (8 * i)) & 0xFF);
    };
    put(2, 4); // the format's version
    for (const auto& entry : entries) {
        put(entry.tag, 2);
        put(entry.permissions, 2);
        put(entry.id, 4);
    }
    return acl;
}

bool SetAttribute(const std::string& path, const char* name, const std::string& value)
{
    return ::setxattr(path.c_str(), name, value.data(), value.size(), 0) == 0;
}

std::string Attribute(const std::string& path, const char* name)
{
    char value[256];
    const ssize_t size = ::getxattr(path.c_str(), name, value, sizeof value);
    return size < 0 ? "(" + std::string(std::strerror(errno)) + ")" : std::string(value, std::size_t(size));
}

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
