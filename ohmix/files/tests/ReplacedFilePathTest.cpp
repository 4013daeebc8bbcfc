#include "ReplacedFile.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FileSystemFixtures.h"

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
        ReplacedFile file(path, "newest");
        ASSERT_TRUE(file.stage()) << file.failure().reason();
        EXPECT_TRUE(file.inPlace());
        EXPECT_EQ(Names(deep).size(), 3u) << "no copy of the old text";
        ASSERT_TRUE(file.commit()) << file.failure().reason();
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
