#include "ReplacedFile.h"

#include <algorithm>
#include <cerrno>
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sys/syscall.h>
#include <sys/wait.h>

#include "FileSystemFixtures.h"
#include "ThreeFiles.h"
#include "TracedChild.h"

using namespace fixtures;

namespace {

// How the old texts are kept: by second names of the old files, by copies
// where the file system gives none (as exFAT), or, for a file written in
// place, by the copy every write in place makes.
struct Keeping {
    const char* name;
    bool noLinks;
    std::vector<std::string> linked;
};

const Keeping kKeepings[] = {
    {"second names", false, {}},
    {"copies, no links or exchange", true, {}},
    {"a written in place", false, {"a"}},
    {"a written in place, no links or exchange", true, {"a"}},
};

// A child replacing a, b and c in `folder` as `keeping` says, its reason
// written to `reason`.
int Writer(const Keeping& keeping, const TempFolder& folder, const std::string& reason)
{
    if (keeping.noLinks && !MakeNoLinksOrExchange())
        return 125;
    return ReplaceAll(folder, reason);
}

// The rename that names the copy of `name`'s old text, made unfinished.
bool NamesCopy(const SystemCall& call, const std::string& name)
{
    return IsRename(call) && call.text(1).rfind(name + ".old-", 0) == 0 && call.text(3).rfind(name + ".old-", 0) == 0;
}

// Whether the descriptor `call` writes through is open on a copy of
// `name`'s old text in `folder`.
bool IsOnCopyOf(const SystemCall& call, const TempFolder& folder, const std::string& name)
{
    for (const std::string& entry : Names(folder.path))
        if (entry.rfind(name + ".old-", 0) == 0 && call.isOn(0, folder / entry))
            return true;
    return false;
}

} // namespace

// Where no old file can keep a second name, each old text is kept whole by
// a copy before any file is replaced: a failure at any file's step, before
// or after others went in, ends all three old, and the failure says why;
// with none, all three are new and no copy stays.
TEST(FilesReplacedTogetherUndoTest, WithoutLinksOneFailureEndsAllOld)
{
    const struct {
        const char* name;
        std::function<bool(const TempFolder&, const SystemCall&)> fails; // with EIO
        const char* failed;                           // its file, empty for none
    } cases[] = {
        {"b's rename", [](auto&, auto& call) { return RenamesNewTextOver(call, "b"); }, "b"},
        {"c's rename", [](auto&, auto& call) { return RenamesNewTextOver(call, "c"); }, "c"},
        {"the naming of b's copy", [](auto&, auto& call) { return NamesCopy(call, "b"); }, "b"},
        {"the writing of c's copy", [](auto& folder, auto& call) { return call.number == SYS_write && IsOnCopyOf(call, folder, "c"); },
         "c"},
        {"nothing", [](auto&, auto&) { return false; }, ""},
    };
    RequireCallFilters();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TempFolder folder, scratch;
        WriteOld(folder, false);
        TracedChild writer([&] { return Writer(kKeepings[1], folder, scratch / "reason"); });
        if (!writer.traced())
            GTEST_SKIP() << "cannot trace a child here";
        while (writer.stopAt([&](const SystemCall& call) { return c.fails(folder, call); }))
            if (!writer.failHeldCall(EIO))
                GTEST_SKIP() << "cannot make a call fail here";
        const int status = writer.wait();
        ASSERT_TRUE(WIFEXITED(status)) << "wait status " << status;
        ASSERT_NE(WEXITSTATUS(status), 125) << "cannot refuse links here";
        const int failed = WEXITSTATUS(status);
        EXPECT_EQ(failed == 0 ? "" : failed <= 3 ? kFiles[failed - 1] : "?", std::string(c.failed)) << failed;
        ExpectAll(folder, *c.failed ? "old" : "new", false);
        const bool copying = std::string(c.name).find("copy") != std::string::npos;
        if (*c.failed) {
            EXPECT_EQ(Read(scratch / "reason"), copying ? CopyRefused(c.failed, folder.path, EIO) : std::strerror(EIO));
        }
    }
}

// c's rename fails, and then a call of the undo fails too, for each call in
// turn: whatever could not be put back keeps its old text where it was
// kept, under "x.old-XXXXXX", and the failure names it ("Input/output
// error; the old text is kept in .../a.old-XXXXXX"); the closing clean-up
// leaves it.
TEST(FilesReplacedTogetherUndoTest, AFailureAtAnyStepOfTheUndoKeepsWhatItWasToPutBack)
{
    for (const Keeping& keeping : kKeepings) {
        SCOPED_TRACE(keeping.name);
        if (keeping.noLinks)
            RequireCallFilters();
        int keptSeen = 0;
        for (int step = 1;; ++step) {
            SCOPED_TRACE(testing::Message() << "the undo's call " << step << " fails");
            const TempFolder folder, scratch;
            WriteOld(folder, keeping.linked);
            TracedChild writer([&] { return Writer(keeping, folder, scratch / "reason"); });
            if (!writer.traced())
                GTEST_SKIP() << "cannot trace a child here";
            int since = 0; // the calls since c's rename failed, from 1
            bool ended = false, undoFailed = false;
            while (writer.stopAt([&](const SystemCall& call) {
                ended = IsTheEnd(call);
                if (ended || since > 0)
                    return ended || ++since == step + 1;
                return RenamesNewTextOver(call, "c");
            })) {
                if (ended)
                    break;
                if (!writer.failHeldCall(EIO))
                    GTEST_SKIP() << "cannot make a call fail here";
                undoFailed = since > 0;
                since = std::max(since, 1);
            }
            const int status = writer.wait();
            ASSERT_TRUE(WIFEXITED(status)) << "wait status " << status;
            ASSERT_NE(WEXITSTATUS(status), 125) << "cannot refuse links here";
            EXPECT_EQ(WEXITSTATUS(status), 3);
            const std::string reason = Read(scratch / "reason");
            EXPECT_EQ(reason.rfind(std::strerror(EIO), 0), 0u) << reason;
            // The new text of c that went nowhere may stay named unfinished.
            const Outcome outcome = ExpectOldTextsKept(folder, keeping.linked, keeping.noLinks, &reason);
            EXPECT_LT(outcome.fresh, 3);
            keptSeen += outcome.changed;
            if (!undoFailed)
                break; // past the undo's last call
        }
        EXPECT_GT(keptSeen, 0) << "no failure of the undo kept an old text";
    }
}
