#include "ReplacedFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>

#include "FileSystemFixtures.h"

using namespace fixtures;
namespace fs = std::filesystem;

namespace {

const std::string kOld = "the old report\n";

// The exit status of a child that ended by itself, -1 else.
int ExitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

} // namespace

// With SIGXFSZ ignored, a text past the limit on file sizes fails with
// "File too large", renamed or written in place: the file keeps its old
// text whole and nothing is left beside it.
TEST(ReplacedFileSizeLimitTest, ATextPastTheSizeLimitLeavesTheFileAsItWas)
{
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "in place" : "renamed");
        const TempFolder folder;
        const std::string path = folder / "report.txt";
        Write(path, kOld);
        if (linked)
            fs::create_hard_link(path, folder / "report.link");
        const std::vector<std::string> names = Names(folder.path);

        const int status =
            RunWithFileSizeLimit(64 * 1024, nullptr, [&] { return ReplacePastTheSizeLimit(path, linked); });
        EXPECT_EQ(ExitCode(status), 0);
        EXPECT_EQ(Read(path), kOld);
        EXPECT_EQ(Names(folder.path), names);
    }
}

// A 64 KiB report written in place under a limit of 1 KiB set after its
// stage: neither the new text nor the old one goes back in whole, so the
// copy of the old text stays, and the failure says where it is.
TEST(ReplacedFileSizeLimitTest, AnOldTextThatCannotBePutBackStaysInItsCopyAndTheFailureNamesIt)
{
    const TempFolder folder;
    const std::string path = folder / "report.txt";
    std::string old;
    while (old.size() < 64 * 1024)
        old += "line " + std::to_string(old.size()) + " of the old report\n";
    Write(path, old);
    fs::create_hard_link(path, folder / "report.link");

    const int status = RunWithFileSizeLimit(RLIM_INFINITY, nullptr, [&] {
        ReplacedFile file(path, std::string(128 * 1024, 'n'));
        if (!file.stage() || !file.inPlace())
            return 3;
        if (!SetFileSizeLimit(1024))
            return 4;
        if (file.commit())
            return 1;
        for (const std::string& name : Names(folder.path))
            if (name.rfind("report.txt.old-", 0) == 0)
                return file.failure().reason() ==
                               std::strerror(EFBIG) + std::string("; the old text is kept in ") + (folder / name)
                           ? 0
                           : 2;
        return 5;
    });
    EXPECT_EQ(ExitCode(status), 0);
    const std::vector<std::string> names = Names(folder.path);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[2].rfind("report.txt.old-", 0), 0u) << names[2];
    EXPECT_EQ(Read(folder / names[2]), old);
}
