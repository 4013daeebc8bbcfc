#include "ReplacedFile.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sys/syscall.h>
#include <sys/wait.h>

#include "FileSystemFixtures.h"

using namespace fixtures;
namespace fs = std::filesystem;

namespace {

// What a child returns where it cannot take /proc away.
constexpr int kProcStays = 124; // not 125, which RunWithFailingCall keeps for itself

constexpr WithoutProc kWays[] = {WithoutProc::Namespace, WithoutProc::Seam};

extern "C" void Kill(int) { ::raise(SIGKILL); }

} // namespace

// Without /proc, a new file, a file renamed over and one written in place
// are each written, with nothing left beside them, on a file system that
// renames without replacing and on one that cannot (RENAME_NOREPLACE
// refused with EINVAL, or renameat2 not there at all).
TEST(ReplacedFileWithoutProcTest, EveryWayOfWritingGoesOn)
{
    for (const WithoutProc way : kWays)
        for (const int noReplace : {0, EINVAL, ENOSYS}) {
            SCOPED_TRACE(testing::Message() << NameOf(way) << ", renameat2 " << (noReplace ? std::strerror(noReplace) : "given"));
            const TempFolder folder;
            const auto work = [&] { return HideProc(way) ? WriteEachWay(folder.path) : kProcStays; };
            const int status = noReplace ? RunWithFailingCall(SYS_renameat2, noReplace, work)
                                         : RunWithFileSizeLimit(RLIM_INFINITY, nullptr, work);
            if (status == kNoCallFilter)
                GTEST_SKIP() << "cannot make a system call fail here";
            ASSERT_TRUE(WIFEXITED(status)) << "wait status " << status;
            if (WEXITSTATUS(status) == kProcStays) {
                ASSERT_EQ(way, WithoutProc::Namespace) << "the seam is always there";
                continue; // not privileged here: the seam stands for it
            }
            EXPECT_EQ(WEXITSTATUS(status), 0);
        }
}

// A stand-in for the folder of descriptor links whose links all lead to
// another file on the same disk (a decoy): no file is named through them,
// so each way of writing puts its text where it belongs, and the decoy
// keeps its text and its one name.
TEST(ReplacedFileWithoutProcTest, LinksThatLeadToAnotherFileAreNotFollowed)
{
    const TempFolder folder, links;
    Write(links / "decoy", "the decoy's text");
    fs::create_directory(links / "fd");
    for (int fd = 0; fd < 256; ++fd)
        fs::create_symlink(links / "decoy", links / ("fd/" + std::to_string(fd)));
    const int status = RunWithFileSizeLimit(RLIM_INFINITY, nullptr, [&] {
        DescriptorLinks() = links / "fd";
        return WriteEachWay(folder.path);
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    EXPECT_EQ(Read(links / "decoy"), "the decoy's text");
    EXPECT_EQ(fs::hard_link_count(links / "decoy"), 1u);
}

// Without /proc, a write in place killed in the middle of its new text
// leaves the whole old text in its copy beside the file.
TEST(ReplacedFileWithoutProcTest, AWriteInPlaceKilledKeepsTheOldTextBesideTheFile)
{
    const std::string old = "the old report\n";
    for (const WithoutProc way : kWays) {
        SCOPED_TRACE(NameOf(way));
        const TempFolder folder;
        Write(folder / "report.txt", old);
        fs::create_hard_link(folder / "report.txt", folder / "link");
        // Past the limit the writer is killed, as by kill -9.
        const int status = RunWithFileSizeLimit(64 * 1024, Kill, [&] {
            if (!HideProc(way))
                return kProcStays;
            ReplaceFile(folder / "report.txt", std::string(1 << 20, 'n'));
            return 0;
        });
        if (WIFEXITED(status) && WEXITSTATUS(status) == kProcStays && way == WithoutProc::Namespace)
            continue;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "wait status " << status;
        EXPECT_NE(Read(folder / "report.txt"), old);
        const std::vector<std::string> names = Names(folder.path);
        ASSERT_EQ(names.size(), 3u);
        EXPECT_EQ(names[2].size(), std::strlen("report.txt.old-XXXXXX")) << names[2];
        EXPECT_EQ(names[2].rfind("report.txt.old-", 0), 0u) << names[2];
        EXPECT_EQ(Read(folder / names[2]), old);
    }
}
