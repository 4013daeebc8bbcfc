#include "RunnerProcess.h"

#include <cerrno>
#include <cstring>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include "FailingStream.h"
#include "FileSystemFixtures.h"

using namespace fixtures;

namespace {

// A socket that gives `bytes` and then fails with ECONNRESET: its peer went
// with data of its own unread. -1 when it cannot be made.
int ResetAfter(const std::string& bytes)
{
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0)
        return -1;
    const bool written = ::write(pair[1], "x", 1) == 1
                         && ::write(pair[0], bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    ::close(pair[0]);
    if (!written) {
        ::close(pair[1]);
        return -1;
    }
    return pair[1];
}

// Whether ResetAfter's socket fails so here, once its bytes are read.
bool ResetFailsAfterTheBytes()
{
    const int socket = ResetAfter("ab");
    char bytes[4];
    const bool fails = socket >= 0 && ::read(socket, bytes, sizeof bytes) == 2
                       && ::read(socket, bytes, sizeof bytes) < 0 && errno == ECONNRESET;
    if (socket >= 0)
        ::close(socket);
    return fails;
}

} // namespace

// A script file whose read fails is named with the system's reason and
// nothing of it runs: status 2, as for one that cannot be opened.
TEST(RunnerReadTest, AScriptWhoseReadFailsIsNamedWithTheReason)
{
    const std::string unreadable = RegularFileThatFailsToRead();
    if (unreadable.empty())
        GTEST_SKIP() << "/proc/self/mem reads here";
    const TempFolder folder;
    const TempFolder scratch;
    RunnerOptions options;
    options.arguments = {unreadable};
    const RunnerRun run = RunRunner(folder.path, scratch.path, options);
    EXPECT_TRUE(run.exited(2)) << "wait status " << run.status;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "ohmix-run: cannot read " + unreadable + ", line 1: " + std::strerror(EIO) + "\n");
}

// Standard input failing part-way: the lines read whole have run, the last
// one, which the failure cut short of its end, has not; status 2.
TEST(RunnerReadTest, StandardInputFailingPartWayStopsBeforeTheLineItCutShort)
{
    if (!ResetFailsAfterTheBytes())
        GTEST_SKIP() << "a reset socket reads to its end here";
    const TempFolder folder;
    const TempFolder scratch;
    RunnerOptions options;
    options.input = ResetAfter("printf(\"one\\n\");\nprintf(\"two\\n\");");
    ASSERT_GE(options.input, 0);
    const RunnerRun run = RunRunner(folder.path, scratch.path, options);
    ::close(options.input);
    EXPECT_TRUE(run.exited(2)) << "wait status " << run.status;
    EXPECT_EQ(run.out, "one\n");
    EXPECT_EQ(run.err, std::string("ohmix-run: cannot read standard input, line 2: ") + std::strerror(ECONNRESET) + "\n");
}

// An #include whose file cannot be read is an error of its line: the
// script goes on and ends with status 1.
TEST(RunnerReadTest, AnIncludeWhoseReadFailsIsALineError)
{
    const std::string unreadable = RegularFileThatFailsToRead();
    if (unreadable.empty())
        GTEST_SKIP() << "/proc/self/mem reads here";
    const TempFolder folder;
    const TempFolder scratch;
    Write(folder / "include.ohmi", "#include \"" + unreadable + "\"\nprintf(\"after\\n\");\n");
    RunnerOptions options;
    options.arguments = {"include.ohmi"};
    const RunnerRun run = RunRunner(folder.path, scratch.path, options);
    EXPECT_TRUE(run.exited(1)) << "wait status " << run.status;
    EXPECT_EQ(run.out, "after\n");
    EXPECT_EQ(run.err, "Could not read: " + unreadable + ", line 1: " + std::strerror(EIO) + "\n");
}
