#include "ReplacedFile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FileSystemFixtures.h"
#include "TracedChild.h"

using namespace fixtures;
namespace fs = std::filesystem;

namespace {

ino_t Inode(const std::string& path)
{
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_ino;
}

} // namespace

// Paths of 4,088 to 4,094 bytes, as long as the system takes: a new file,
// one renamed over and one written in place (with the copy of its old text
// beside it) are written, though a name made beside them makes a longer
// path.
TEST(ReplacedFilePathTest, AFileIsWrittenWhereverTheSystemTakesItsPath)
{
    const TempFolder folder;
    std::string deep = folder.path;
    while (deep.size() < 3900)
        deep += "/" + std::string(std::min<std::size_t>(250, 3900 - deep.size() - 1), 'd');
    ASSERT_TRUE(fs::create_directories(deep));

    for (std::size_t length = PATH_MAX - 8; length < PATH_MAX - 1; ++length) {
        SCOPED_TRACE(length);
        const std::string path = deep + "/" + std::string(length - deep.size() - 1, 'r');
        ASSERT_EQ(path.size(), length);
        FileWriteFailure failure;
        ASSERT_TRUE(ReplaceFile(path, "new", &failure)) << failure.reason();
        const ino_t inode = Inode(path);
        ASSERT_TRUE(ReplaceFile(path, "newer", &failure)) << failure.reason();
        EXPECT_NE(Inode(path), inode);

        fs::create_hard_link(path, deep + "/link");
        TracedChild writer([&] { return ReplaceFile(path, "newest") ? 0 : 1; });
        // Held as the new text goes in, where it can be.
        if (writer.stopAt([&](const SystemCall& call) {
                return call.number == SYS_pwrite64 && call.isOn(0, path);
            })) {
            EXPECT_EQ(Names(deep).size(), 3u) << "no copy of the old text";
        }
        const int status = writer.wait();
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
        EXPECT_EQ(Read(deep + "/link"), "newest");
        fs::remove(path);
        fs::remove(deep + "/link");
        EXPECT_TRUE(Names(deep).empty());
    }
}

// A chain of 40 symbolic links is followed to the file it ends at, as the
// system follows it; one of 41 is refused with the system's reason.
TEST(ReplacedFilePathTest, AChainOfLinksIsFollowedAsFarAsTheSystemFollowsOne)
{
    const TempFolder folder;
    Write(folder / "report.txt", "old");
    std::string previous = "report.txt";
    for (int link = 1; link <= 41; ++link) {
        const std::string name = "link" + std::to_string(link);
        fs::create_symlink(previous, folder / name);
        previous = name;
    }
    const int opened = ::open((folder / "link40").c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_GE(opened, 0) << "the system follows 40 links";
    ::close(opened);
    EXPECT_LT(::open((folder / "link41").c_str(), O_RDONLY | O_CLOEXEC), 0);
    EXPECT_EQ(errno, ELOOP);

    FileWriteFailure failure;
    ASSERT_TRUE(ReplaceFile(folder / "link40", "new", &failure)) << failure.reason();
    EXPECT_EQ(Read(folder / "report.txt"), "new");
    EXPECT_TRUE(fs::is_symlink(folder / "link40"));

    EXPECT_FALSE(ReplaceFile(folder / "link41", "newer", &failure));
    EXPECT_EQ(failure.stage, FileWriteFailure::Opening);
    EXPECT_EQ(failure.reason(), std::strerror(ELOOP));
    EXPECT_EQ(Read(folder / "report.txt"), "new");
    EXPECT_EQ(Names(folder.path).size(), 42u);
}

// A report reached through a symbolic link, its old text kept in a copy
// that a failed write in place cannot put back (the limit on file sizes
// lowered after its stage): the failure names the copy by a path that
// leads to it from where the writer stands, for a relative link, an
// absolute one and a relative path alike.
TEST(ReplacedFilePathTest, TheCopyOfAnOldTextIsNamedByAPathThatLeadsToIt)
{
    const TempFolder folder;
    fs::create_directory(folder / "a");
    fs::create_directory(folder / "b");
    std::string old;
    while (old.size() < 64 * 1024)
        old += "line " + std::to_string(old.size()) + " of the old report\n";
    Write(folder / "b/report.txt", old);
    fs::create_hard_link(folder / "b/report.txt", folder / "b/report.link");
    fs::create_symlink("../b/report.txt", folder / "a/relative.txt");
    fs::create_symlink(folder / "b/report.txt", folder / "a/absolute.txt");

    const std::string paths[] = {folder / "a/relative.txt", folder / "a/absolute.txt", "a/relative.txt"};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const int status = RunWithFileSizeLimit(RLIM_INFINITY, nullptr, [&] {
            if (::chdir(folder.path.c_str()) != 0)
                return 4;
            ReplacedFile file(path, std::string(128 * 1024, 'n'));
            if (!file.stage() || !file.inPlace())
                return 3;
            if (!SetFileSizeLimit(1024))
                return 4;
            if (file.commit())
                return 1;
            const std::string& kept = file.failure().keptIn;
            if (Read(kept) == old && kept.rfind("report.txt.old-") != std::string::npos)
                return 0;
            std::fprintf(stderr, "kept in \"%s\"\n", kept.c_str());
            return 2;
        });
        ASSERT_TRUE(WIFEXITED(status)) << "wait status " << status;
        EXPECT_EQ(WEXITSTATUS(status), 0);
        const std::vector<std::string> names = Names(folder / "b");
        ASSERT_EQ(names.size(), 3u);
        const std::string copy = folder / ("b/" + names[2]);
        EXPECT_EQ(Read(copy), old) << copy;
        fs::remove(copy);
        Write(folder / "b/report.txt", old);
    }
}

// A path that ends in a slash names a folder: a folder is refused as one,
// a file or nothing there as the system refuses them, and nothing is made.
TEST(ReplacedFilePathTest, APathEndingInASlashNamesAFolder)
{
    const TempFolder folder;
    fs::create_directory(folder / "sub");
    Write(folder / "report.txt", "old");
    const struct {
        const char* name;
        int error;
    } cases[] = {{"sub/", EISDIR}, {"report.txt/", ENOTDIR}, {"missing/", ENOENT}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FileWriteFailure failure;
        EXPECT_FALSE(ReplaceFile(folder / c.name, "new", &failure));
        EXPECT_EQ(failure.stage, FileWriteFailure::Opening);
        EXPECT_EQ(failure.reason(), std::strerror(c.error));
    }
    EXPECT_EQ(Read(folder / "report.txt"), "old");
    EXPECT_EQ(Names(folder.path), (std::vector<std::string>{"report.txt", "sub"}));
    EXPECT_TRUE(Names(folder / "sub").empty());
}
