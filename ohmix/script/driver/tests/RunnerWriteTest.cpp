#include "RunnerProcess.h"

#include <csignal>
#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include "FileSystemFixtures.h"
#include "LockHolder.h"
#include "TestData.h"

using namespace fixtures;

namespace {

const std::string kOld = "the old report\n";

// A folder holding report.txt with its old text, and a script in another
// folder that prints the IEEE 14-bus case over it (some 5 kB), then `after`.
struct ReportRun {
    TempFolder work;
    TempFolder reports;
    TempFolder scratch;
    std::string report = reports / "report.txt";

    explicit ReportRun(const std::string& after = "")
    {
        Write(report, kOld);
        Write(work / "report.ohmi", "SSNet(\"n\", \"" + TestDataFile("ieee14.raw") + "\", \"\", \"\");\n"
                                    "SSNetPrint(\"n\", \"" + report + "\");\n" + after);
    }
    RunnerRun run(RunnerOptions options) const
    {
        options.arguments = {"report.ohmi"};
        return RunRunner(work.path, scratch.path, options);
    }
};

// Whether the report's new text is being written under a name that says
// it is unfinished ("report.txt.XXXXXX.partial", made where the file
// system makes no file without a name) and holds some of it.
bool UnfinishedWritten(const std::string& folder)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().filename().string().rfind("report.txt.", 0) == 0 && entry.path().extension() == ".partial" &&
            entry.file_size(error) > 0)
            return true;
    return false;
}

// What a descriptor gives until its end.
std::string ReadToEnd(int fd)
{
    std::string text;
    char block[4096];
    for (ssize_t got; (got = ::read(fd, block, sizeof block)) > 0;)
        text.append(block, std::size_t(got));
    return text;
}

} // namespace

// Past the limit on file sizes (ulimit -f) the report is a failed write, not
// the end of ohmix-run: the script goes on, and the report keeps its text
// with nothing left beside it.
TEST(RunnerWriteTest, AReportPastTheFileSizeLimitIsAFailedWrite)
{
    const ReportRun report("printf(\"after\\n\");\n");
    RunnerOptions options;
    options.prepare = [] {
        struct rlimit size {};
        if (::getrlimit(RLIMIT_FSIZE, &size) != 0)
            return false;
        size.rlim_cur = 4096;
        return ::setrlimit(RLIMIT_FSIZE, &size) == 0;
    };
    const RunnerRun run = report.run(options);
    ASSERT_TRUE(run.prepared);
    EXPECT_TRUE(run.exited(1)) << "wait status " << run.status;
    EXPECT_EQ(run.out, "after\n");
    EXPECT_EQ(run.err, "Line 2: SSNetPrint() failed to write " + report.report + ": " + std::strerror(EFBIG) + ": \n");
    EXPECT_EQ(Read(report.report), kOld);
    EXPECT_EQ(Names(report.reports.path), std::vector<std::string>{"report.txt"});
}

// A report that another process holds locked (a reader's shared lock) all
// through the wait: ohmix-run says it waits, fails the write, goes on with
// the script and exits 1; the report keeps its text with nothing beside it.
TEST(RunnerWriteTest, AReportLockedByAnotherProcessIsAFailedWrite)
{
    const ReportRun report("printf(\"after\\n\");\n");
    std::filesystem::create_hard_link(report.report, report.reports / "report.link");
    LockHolder holder(report.report, LOCK_SH);
    ASSERT_TRUE(holder.holds());
    const RunnerRun run = report.run({});
    holder.letGo();
    EXPECT_TRUE(run.exited(1)) << "wait status " << run.status;
    EXPECT_EQ(run.out, "after\n");
    EXPECT_EQ(run.err, "waiting for " + report.report + ": it is locked by another process\n"
                       "Line 2: SSNetPrint() failed to write " + report.report +
                           ": it is locked by another process: \n");
    EXPECT_EQ(Read(report.report), kOld);
    EXPECT_EQ(Names(report.reports.path), (std::vector<std::string>{"report.link", "report.txt"}));
}

// A 700,000-byte report with a second name, on a file system of 1 MiB that
// has no room for a copy of its old text: the write in place does not
// begin, the failure says why, and the report keeps its old text with no
// copy beside it.
TEST(RunnerWriteTest, AReportWrittenInPlaceWithoutRoomForItsCopyIsAFailedWrite)
{
    ReportRun report("printf(\"after\\n\");\n");
    if (!report.reports.mountSmallDisk("1m"))
        GTEST_SKIP() << "cannot mount a small file system here";
    std::string old;
    while (old.size() < 700000)
        old += "line " + std::to_string(old.size()) + " of the old report\n";
    Write(report.report, old);
    std::filesystem::create_hard_link(report.report, report.reports / "report.link");
    const RunnerRun run = report.run({});
    EXPECT_TRUE(run.exited(1)) << "wait status " << run.status;
    EXPECT_EQ(run.out, "after\n");
    EXPECT_EQ(run.err, "Line 2: SSNetPrint() failed to write " + report.report + ": " +
                           CopyRefused("report.txt", report.reports.path, ENOSPC) + ": \n");
    EXPECT_EQ(Read(report.report), old);
    EXPECT_EQ(Names(report.reports.path), (std::vector<std::string>{"report.link", "report.txt"}));
}

// SIGINT, SIGTERM or SIGHUP in the middle of writing the report, on a file
// system that makes no file without a name (its unfinished file partly
// written, not yet renamed): ohmix-run removes the unfinished file and ends
// by the signal, the report keeping its old text.
TEST(RunnerWriteTest, AnInterruptedReportLeavesTheOldFileAndNothingBeside)
{
    RequireCallFilters();
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        const ReportRun report;
        RunnerOptions options;
        options.prepare = MakeNoFileWithoutAName;
        options.readyToInterrupt = [&] { return UnfinishedWritten(report.reports.path); };
        options.interrupt = signal;
        const RunnerRun run = report.run(options);
        if (!run.prepared)
            GTEST_SKIP() << "cannot trace ohmix-run";
        ASSERT_TRUE(run.interrupted) << "no unfinished file seen; wait status " << run.status << "\n" << run.err;
        EXPECT_TRUE(run.endedBy(signal)) << "wait status " << run.status << "\n" << run.err;
        EXPECT_EQ(Read(report.report), kOld);
        EXPECT_EQ(Names(report.reports.path), std::vector<std::string>{"report.txt"});
    }
}

// A report to /dev/stdout between two printed lines, with standard output a
// file (">"), a file appended to (">>") or a pipe: the report comes between
// the lines, in the file that was there, after what it held.
TEST(RunnerWriteTest, AReportToStandardOutputComesInOrderWithTheScriptsOutput)
{
    const TempFolder work, outputs, scratch;
    Write(work / "stdout.ohmi", "SSNet(\"n\", \"" + TestDataFile("ieee14.raw") + "\", \"\", \"\");\n"
                                "printf(\"before\\n\");\n"
                                "SSNetPrint(\"n\", \"/dev/stdout\");\n"
                                "printf(\"after\\n\");\n"
                                "SSNetPrint(\"n\", \"report.txt\");\n");
    const std::string out = outputs / "out.txt";
    Write(out, "");
    const struct {
        const char* name;
        int flags; // -1 for a pipe
        std::string held;
    } targets[] = {{"a file", O_TRUNC, "stale\n"}, {"a file appended to", O_APPEND, "earlier\n"}, {"a pipe", -1, ""}};
    for (const auto& target : targets) {
        SCOPED_TRACE(target.name);
        int ends[2] = {-1, -1};
        if (target.flags < 0) {
            ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
        } else {
            Write(out, target.held);
            ends[1] = ::open(out.c_str(), O_WRONLY | O_CLOEXEC | target.flags);
            ASSERT_GE(ends[1], 0);
        }
        RunnerOptions options;
        options.arguments = {"stdout.ohmi"};
        options.output = ends[1];
        const RunnerRun run = RunRunner(work.path, scratch.path, options);
        ::close(ends[1]);
        const std::string written = target.flags < 0 ? ReadToEnd(ends[0]) : Read(out);
        if (ends[0] >= 0)
            ::close(ends[0]);
        EXPECT_TRUE(run.exited(0)) << "wait status " << run.status << "\n" << run.err;
        EXPECT_EQ(run.err, "");
        const std::string report = Read(work / "report.txt");
        EXPECT_FALSE(report.empty());
        EXPECT_EQ(written, (target.flags == O_APPEND ? target.held : "") + "before\n" + report + "after\n");
        EXPECT_EQ(Names(outputs.path), std::vector<std::string>{"out.txt"});
    }
}
