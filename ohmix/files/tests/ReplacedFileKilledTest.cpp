#include "ReplacedFile.h"

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include "FileSystemFixtures.h"
#include "ThreeFiles.h"
#include "TracedChild.h"

using namespace fixtures;
namespace fs = std::filesystem;

namespace {

std::string Lines(const char* line, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += std::to_string(i) + line;
    return text;
}

// Longer than the new text, so that a write in place cut short tears it.
const std::string kOld = Lines(" of the old report\n", 200);
const std::string kNew = Lines(" of the new\n", 20);

bool EndsWith(const std::string& name, const std::string& end)
{
    return name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
}

// What a writer of report.txt killed at one of its calls left in `folder`:
// every name of it checked, and whether the report was torn.
struct Leftovers {
    bool copy = false;    // a whole copy of the old text beside the report
    bool partial = false; // a file named unfinished
    bool staged = false;  // the whole new text under its temporary name
    std::string report;
};

Leftovers Look(const TempFolder& folder, bool linked)
{
    Leftovers left;
    for (const std::string& name : Names(folder.path)) {
        if (name == "report.txt" || (linked && name == "link"))
            continue;
        if (EndsWith(name, ".partial") && name.rfind("report.txt.", 0) == 0) {
            left.partial = true;
            continue;
        }
        if (name.rfind(".report.txt.", 0) == 0 && name.size() == std::string(".report.txt.").size() + 6) {
            EXPECT_EQ(Read(folder / name), kNew) << name << " is not the whole new text";
            left.staged = true;
            continue;
        }
        const bool copy = name.rfind("report.txt.old-", 0) == 0 && name.size() == std::string("report.txt.old-").size() + 6;
        EXPECT_TRUE(copy) << "left " << name;
        EXPECT_EQ(Read(folder / name), kOld) << name << " is not a whole copy";
        left.copy = true;
    }
    left.report = Read(folder / "report.txt");
    return left;
}

} // namespace

// A writer killed (SIGKILL) before any one of its system calls, by rename
// and in place, on a file system that makes files without a name and on
// one that does not: the report is old or new, or torn with a whole copy of
// its old text beside it. Nothing else of the writer's has a name but a
// file named unfinished, where no file can be made without one, and the
// whole new text under its temporary name at the one point between its
// link and its rename. A write by rename never leaves a copy. The next
// write takes all that off but the copy of an old text the report no longer
// holds.
TEST(ReplacedFileKilledTest, AWriterKilledAtAnyCallLeavesNoUnfinishedName)
{
    for (const bool linked : {false, true})
        for (const bool withoutAName : {true, false}) {
            SCOPED_TRACE(std::string(linked ? "in place" : "by rename") + (withoutAName ? "" : ", no O_TMPFILE"));
            const bool unnamed = withoutAName && WritersMakeUnnamedFiles();
            if (!withoutAName)
                RequireCallFilters();
            bool tornSeen = false, partialSeen = false;
            int stagedSeen = 0;
            for (int call = 1;; ++call) {
                SCOPED_TRACE(testing::Message() << "killed at call " << call);
                const TempFolder folder;
                Write(folder / "report.txt", kOld);
                if (linked)
                    fs::create_hard_link(folder / "report.txt", folder / "link");
                const auto write = [&](const std::string& text) {
                    if (!withoutAName && !MakeNoFileWithoutAName())
                        return 125;
                    return ReplaceFile(folder / "report.txt", text) ? 0 : 1;
                };
                TracedChild writer([&] { return write(kNew); });
                if (!writer.traced())
                    GTEST_SKIP() << "cannot trace a child here";
                int seen = 0;
                const bool stopped = writer.stopAt([&](const SystemCall&) { return ++seen == call; });
                if (stopped)
                    ::kill(writer.pid(), SIGKILL);
                const int status = writer.wait();
                const Leftovers left = Look(folder, linked);
                EXPECT_FALSE(left.partial && unnamed);
                EXPECT_FALSE(left.copy && !linked);
                const bool torn = left.report != kOld && left.report != kNew;
                EXPECT_TRUE(!torn || left.copy) << "torn without a copy";
                tornSeen |= torn;
                partialSeen |= left.partial;
                stagedSeen += left.staged;
                const int again = RunInChild([&] { return write("the next report"); });
                EXPECT_TRUE(WIFEXITED(again) && WEXITSTATUS(again) == 0) << "the next write's wait status " << again;
                EXPECT_EQ(Read(folder / "report.txt"), "the next report");
                std::vector<std::string> names{"report.txt"};
                if (linked)
                    names.push_back("link");
                const std::vector<std::string> after = Names(folder.path);
                const bool copyKept = after.size() == names.size() + 1;
                EXPECT_TRUE(!copyKept || (left.copy && left.report != kOld)) << "a copy of the text the report held stays";
                EXPECT_EQ(after.size(), names.size() + copyKept) << "left " << testing::PrintToString(after);
                if (!stopped) {
                    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
                    EXPECT_EQ(left.report, kNew);
                    EXPECT_FALSE(left.copy || left.partial || left.staged);
                    break;
                }
            }
            // The test reached the points that matter.
            EXPECT_EQ(tornSeen, linked);
            EXPECT_EQ(partialSeen, !unnamed);
            EXPECT_EQ(stagedSeen, !linked && unnamed);
        }
}

// Three files replaced together, the writer killed (SIGKILL) before any one
// of its calls: with second names for the old files, with copies where the
// file system gives none (as exFAT), and with a file written in place.
// Unless all three are new, each file that does not hold its old text has
// it whole under "x.old-XXXXXX", and every such name holds a whole old text,
// never a hidden one; a hidden name holds only a whole new text. The next
// write replaces them as if nothing were left, and takes all that off but
// the old texts of the files the killed writer changed.
TEST(ReplacedFileKilledTest, FilesReplacedTogetherKeepEachOldTextUnderItsOldName)
{
    const struct {
        const char* name;
        bool noLinks;
        std::vector<std::string> linked;
    } cases[] = {
        {"second names", false, {}},
        {"copies, no links or exchange", true, {}},
        {"a written in place", false, {"a"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.noLinks)
            RequireCallFilters();
        bool mixedSeen = false;
        for (int call = 1;; ++call) {
            SCOPED_TRACE(testing::Message() << "killed at call " << call);
            const TempFolder folder;
            WriteOld(folder, c.linked);
            TracedChild writer([&] {
                if (c.noLinks && !MakeNoLinksOrExchange())
                    return 125;
                return ReplaceAll(folder);
            });
            if (!writer.traced())
                GTEST_SKIP() << "cannot trace a child here";
            int seen = 0;
            bool ended = false;
            const bool stopped = writer.stopAt([&](const SystemCall& held) {
                ended = IsTheEnd(held);
                return ended || ++seen == call;
            });
            if (stopped && !ended)
                ::kill(writer.pid(), SIGKILL);
            const int status = writer.wait();
            if (ended) {
                ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
                ExpectAll(folder, "new", c.linked);
                break;
            }
            ASSERT_TRUE(WIFSIGNALED(status)) << "wait status " << status;
            const Outcome left = ExpectOldTextsKept(folder, c.linked, c.noLinks);
            mixedSeen |= left.changed > 0 && left.fresh < 3;
            // The next write finds nothing that misleads it.
            const std::vector<std::string> changed = Changed(folder);
            const int again = RunInChild([&] { return c.noLinks && !MakeNoLinksOrExchange() ? 125 : ReplaceAll(folder); });
            ASSERT_TRUE(WIFEXITED(again) && WEXITSTATUS(again) == 0) << "the next write's wait status " << again;
            ExpectRewritten(folder, c.linked, changed);
        }
        EXPECT_TRUE(mixedSeen) << "no kill came between two of the files";
    }
}
