#include "ReplacedFile.h"

#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include "FileSystemFixtures.h"

using namespace fixtures;
namespace fs = std::filesystem;

namespace {

// What a child returns where it cannot take /proc away.
constexpr int kProcStays = 125;

constexpr WithoutProc kWays[] = {WithoutProc::Namespace, WithoutProc::Seam};

extern "C" void Kill(int) { ::raise(SIGKILL); }

} // namespace

// Without /proc, a new file, a file renamed over and one written in place
// are each written, with nothing left beside them.
TEST(ReplacedFileWithoutProcTest, EveryWayOfWritingGoesOn)
{
    for (const WithoutProc way : kWays) {
        SCOPED_TRACE(NameOf(way));
        const TempFolder folder;
        const int status = RunWithFileSizeLimit(RLIM_INFINITY, nullptr, [&] {
            return HideProc(way) ? WriteEachWay(folder.path) : kProcStays;
        });
        ASSERT_TRUE(WIFEXITED(status)) << "wait status " << status;
        if (WEXITSTATUS(status) == kProcStays) {
            ASSERT_EQ(way, WithoutProc::Namespace) << "the seam is always there";
            continue; // not privileged here: the seam stands for it
        }
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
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
