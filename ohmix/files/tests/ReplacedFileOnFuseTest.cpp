#include "ReplacedFile.h"

#include <csignal>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include "FileSystemFixtures.h"
#include "FuseDisk.h"
#include "ThreeFiles.h"
#include "TracedChild.h"

using namespace fixtures;

namespace {

// On a real exFAT or FAT file system: a report made, and written over an
// old one, and a file named unfinished that a killed writer left taken off
// by the next write; the three files written over old ones; and a writer
// of the three killed between two of them, the next write then finding
// nothing that misleads it. Each on a file system of its own: fusefat
// itself hangs once a file renamed over is written and renamed over again.
void ExpectEachFileReplaced(FuseKind kind)
{
    {
        const FuseDisk fuse(kind);
        if (!fuse.why().empty())
            GTEST_SKIP() << fuse.why();
        const TempFolder& disk = fuse.disk;
        const std::string report = disk / "report.txt";
        FileWriteFailure failure;
        for (const char* text : {"the old report", "the new report"}) {
            ASSERT_TRUE(ReplaceFile(report, text, &failure)) << failure.reason();
            EXPECT_EQ(Read(report), text);
            EXPECT_EQ(Names(disk.path), std::vector<std::string>{"report.txt"});
        }
        Write(disk / "report.txt.Ab3dE9.partial", "unfinished");
        ASSERT_TRUE(ReplaceFile(report, "the next report", &failure)) << failure.reason();
        EXPECT_EQ(Names(disk.path), std::vector<std::string>{"report.txt"});
    }
    {
        const FuseDisk fuse(kind);
        WriteOld(fuse.disk);
        ASSERT_EQ(ReplaceAll(fuse.disk), 0);
        ExpectAll(fuse.disk, "new");
    }
    const FuseDisk fuse(kind);
    const TempFolder& disk = fuse.disk;
    WriteOld(disk);
    TracedChild writer([&] { return ReplaceAll(disk); });
    if (!writer.traced())
        GTEST_SKIP() << "cannot trace a child here";
    ASSERT_TRUE(writer.stopAt([](const SystemCall& call) { return IsRename(call) && call.text(3) == "b"; }));
    ::kill(writer.pid(), SIGKILL);
    const int status = writer.wait();
    ASSERT_TRUE(WIFSIGNALED(status)) << "wait status " << status;
    ExpectOldTextsKept(disk, {}, true);
    const std::vector<std::string> changed = Changed(disk);
    EXPECT_EQ(changed, std::vector<std::string>{"a"});
    ASSERT_EQ(ReplaceAll(disk), 0);
    ExpectRewritten(disk, {}, changed);
}

} // namespace

TEST(ReplacedFileOnFuseTest, EachFileIsReplacedOnExFat) { ExpectEachFileReplaced(FuseKind::ExFat); }

TEST(ReplacedFileOnFuseTest, EachFileIsReplacedOnFat) { ExpectEachFileReplaced(FuseKind::Fat); }
