// ohmix-run started with a standard descriptor closed (a shell's `2>&-`):
// no file it opens takes that descriptor's number, so nothing meant for the
// closed stream (a notice, a report to /dev/stdout, printf) lands in a
// user's file; a write to the stream fails with "Bad file descriptor".

#include "RunnerProcess.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include "FileSystemFixtures.h"
#include "LockHolder.h"
#include "TestData.h"

using namespace fixtures;

namespace {

const char* const StreamNames[] = {"/dev/stdin", "/dev/stdout", "/dev/stderr"};

std::function<bool()> Closing(int fd)
{
    return [fd] { return ::close(fd) == 0; };
}

const std::string LoadIeee14 = "SSNet(\"n\", \"" + TestDataFile("ieee14.raw") + "\", \"\", \"\");\n";

// The script `text` as a file in `folder` (a folder of its own), opened to
// be given as standard input.
int ScriptInput(const TempFolder& folder, const std::string& text)
{
    const std::string path = folder / "script.ohmi";
    Write(path, text);
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

} // namespace

// With each standard descriptor closed in turn, a script opens a file of its
// own, writes a line to it, sends a report to the closed stream and prints:
// the file holds its line alone, and the report fails. (With standard input
// closed the script is a file named on the command line; else it comes on
// standard input, so the script's file is the first that ohmix-run opens.)
TEST(RunnerDescriptorsTest, AClosedStandardStreamTakesNoFileTheScriptOpens)
{
    for (int fd = 0; fd < 3; ++fd) {
        const std::string stream = StreamNames[fd];
        SCOPED_TRACE(stream);
        const TempFolder work, inputs, scratch;
        const std::string script = "fopen(\"mine.txt\", \"w\");\n"
                                   "fprintf(\"mine.txt\", \"mine\\n\");\n" + LoadIeee14 +
                                   "SSNetPrint(\"n\", \"" + stream + "\");\n"
                                   "printf(\"out\\n\");\n"
                                   "fclose(\"mine.txt\");\n";
        RunnerOptions options;
        options.prepare = Closing(fd);
        if (fd == STDIN_FILENO) {
            Write(inputs / "script.ohmi", script);
            options.arguments = {inputs / "script.ohmi"};
        } else {
            options.input = ScriptInput(inputs, script);
            ASSERT_GE(options.input, 0);
        }
        const RunnerRun run = RunRunner(work.path, scratch.path, options);
        if (options.input >= 0)
            ::close(options.input);
        ASSERT_TRUE(run.prepared);
        EXPECT_TRUE(run.exited(1)) << "wait status " << run.status << "\n" << run.err;
        EXPECT_EQ(Read(work / "mine.txt"), "mine\n");
        EXPECT_EQ(Names(work.path), std::vector<std::string>{"mine.txt"});
        EXPECT_EQ(run.out, fd == STDOUT_FILENO ? "" : "out\n");
        const std::string failed = "Cannot open file for writing: " + stream + ": " + std::strerror(EBADF);
        if (fd == STDERR_FILENO) {
            EXPECT_EQ(run.err, "");
        } else {
            EXPECT_NE(run.err.find(failed), std::string::npos) << run.err;
        }
        if (fd == STDOUT_FILENO) {
            EXPECT_NE(run.err.find("ohmix-run: write error on standard output\n"), std::string::npos) << run.err;
        }
    }
}

// A script to be read from a closed standard input cannot be read: status
// 2, as for any standard input whose read fails.
TEST(RunnerDescriptorsTest, AClosedStandardInputIsNoScript)
{
    const TempFolder work, scratch;
    RunnerOptions options;
    options.prepare = Closing(STDIN_FILENO);
    const RunnerRun run = RunRunner(work.path, scratch.path, options);
    ASSERT_TRUE(run.prepared);
    EXPECT_TRUE(run.exited(2)) << "wait status " << run.status;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, std::string("ohmix-run: cannot read standard input, line 1: ") + std::strerror(EBADF) + "\n");
}

// With standard error closed, a report written in place (a file of two
// links, named through a symbolic link) that another process holds locked
// all through the wait: the notice of the wait goes nowhere, not into the
// report, which keeps its old text when the write fails.
TEST(RunnerDescriptorsTest, WithStandardErrorClosedALockedReportKeepsItsText)
{
    const std::string old = "the old report\n";
    const TempFolder work, reports, inputs, scratch;
    const std::string report = reports / "report.txt";
    Write(report, old);
    std::filesystem::create_hard_link(report, reports / "report.link");
    std::filesystem::create_symlink(report, work / "r.txt");
    RunnerOptions options;
    options.prepare = Closing(STDERR_FILENO);
    options.input = ScriptInput(inputs, LoadIeee14 + "SSNetPrint(\"n\", \"r.txt\");\nprintf(\"after\\n\");\n");
    ASSERT_GE(options.input, 0);
    LockHolder holder(report, LOCK_SH);
    ASSERT_TRUE(holder.holds());
    const RunnerRun run = RunRunner(work.path, scratch.path, options);
    holder.letGo();
    ::close(options.input);
    ASSERT_TRUE(run.prepared);
    EXPECT_TRUE(run.exited(1)) << "wait status " << run.status;
    EXPECT_EQ(run.out, "after\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(Read(report), old);
    EXPECT_EQ(Names(reports.path), (std::vector<std::string>{"report.link", "report.txt"}));
}

// Started with standard input closed where /dev/null cannot be opened (a
// chroot without /dev; here one covered in a mount namespace of the
// child's): ohmix-run stops before it opens any file, saying why.
TEST(RunnerDescriptorsTest, ANullDeviceThatCannotBeOpenedStopsTheRunner)
{
    const TempFolder work, scratch;
    RunnerOptions options;
    options.prepare = [] {
        return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
               ::mount("tmpfs", "/dev", "tmpfs", MS_NOSUID | MS_NOEXEC, "size=4k") == 0 && ::close(STDIN_FILENO) == 0;
    };
    const RunnerRun run = RunRunner(work.path, scratch.path, options);
    if (!run.prepared)
        GTEST_SKIP() << "cannot make a mount namespace here";
    EXPECT_TRUE(run.exited(2)) << "wait status " << run.status;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, std::string("ohmix-run: cannot open /dev/null: ") + std::strerror(ENOENT) + "\n");
}
