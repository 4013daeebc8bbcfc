#include "InterruptCleanup.h"
#include "ReplacedFile.h"

#include <csignal>
#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include "FileSystemFixtures.h"

using namespace fixtures;
namespace fs = std::filesystem;

namespace {

// The signal a child sends itself when a write reaches its limit on file
// sizes: in the middle of writing a file, at a point the test knows.
volatile std::sig_atomic_t Interruption = SIGTERM;
extern "C" void Interrupt(int) { ::raise(Interruption); }

constexpr rlim_t kLimit = 64 * 1024;
const std::string kOld = "the old report\n";
const std::string kNew(1 << 20, 'n'); // past the limit

// The signal that ended a child, 0 when it ended by itself.
int EndingSignal(int status) { return WIFSIGNALED(status) ? WTERMSIG(status) : 0; }

// Replaces `path` with a text past the limit in a child process that
// removes its temporary files when interrupted, and that sends itself
// `signal` in the middle of the write; the signal that ended it.
int InterruptedReplacement(const std::string& path, int signal)
{
    Interruption = signal;
    return EndingSignal(RunWithFileSizeLimit(kLimit, Interrupt, [&] {
        RemoveTemporariesOnInterrupt();
        ReplaceFile(path, kNew);
        return 0;
    }));
}

std::string Repeated(const std::string& text, int times)
{
    std::string repeated;
    for (int i = 0; i < times; ++i)
        repeated += text;
    return repeated;
}

} // namespace

// A replacement cut short in its temporary file: the handler removes it,
// and the program ends by the signal.
TEST(ReplacedFileInterruptTest, AnInterruptedReplacementLeavesTheOldFileAndNoTemporary)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        TempFolder folder;
        Write(folder / "report.txt", kOld);
        EXPECT_EQ(InterruptedReplacement(folder / "report.txt", signal), signal);
        EXPECT_EQ(Read(folder / "report.txt"), kOld);
        EXPECT_EQ(Names(folder.path), std::vector<std::string>{"report.txt"});
    }
}

// Written in place (the file has another name), a text cut short leaves the
// file holding neither: the copy of the old text beside it stays, whether the
// program was killed or interrupted. Where the file's name leaves no room,
// the copy's name is cut, to whole characters.
TEST(ReplacedFileInterruptTest, AWriteInPlaceCutShortKeepsTheOldTextBesideTheFile)
{
    const std::string longest = "r" + Repeated("\xC3\xA9", 127); // 255 bytes
    const struct {
        int signal;
        std::string name;
    } cases[] = {{SIGKILL, "report.txt"}, {SIGTERM, "report.txt"}, {SIGINT, longest}, {SIGHUP, "report.txt"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(strsignal(c.signal));
        TempFolder folder;
        Write(folder / c.name, kOld);
        fs::create_hard_link(folder / c.name, folder / "link");
        EXPECT_EQ(InterruptedReplacement(folder / c.name, c.signal), c.signal);
        EXPECT_NE(Read(folder / c.name), kOld);

        const std::vector<std::string> names = Names(folder.path);
        ASSERT_EQ(names.size(), 3u);
        std::string copy;
        for (const std::string& name : names)
            if (name != "link" && name != c.name)
                copy = name;
        const std::size_t tail = copy.rfind(".old-");
        ASSERT_NE(tail, std::string::npos) << copy;
        EXPECT_EQ(copy.size(), tail + std::strlen(".old-XXXXXX"));
        EXPECT_EQ(copy.compare(0, tail, c.name, 0, tail), 0) << copy;
        EXPECT_TRUE(tail == c.name.size() || (static_cast<unsigned char>(c.name[tail]) & 0xC0) != 0x80)
            << "cut inside a character";
        EXPECT_EQ(Read(folder / copy), kOld);
    }
}

// Interrupted after staging, before the commit: the file is as it was and
// nothing made for it stays, the copy of an old text written in place alike.
TEST(ReplacedFileInterruptTest, AnInterruptionBeforeTheCommitLeavesOnlyTheOldFile)
{
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "in place" : "renamed");
        TempFolder folder;
        Write(folder / "report.txt", kOld);
        if (linked)
            fs::create_hard_link(folder / "report.txt", folder / "link");
        const int status = RunWithFileSizeLimit(RLIM_INFINITY, nullptr, [&] {
            RemoveTemporariesOnInterrupt();
            ReplacedFile file(folder / "report.txt", kNew);
            if (!file.stage() || file.inPlace() != linked || Names(folder.path).size() != 2u + linked)
                return 1;
            ::raise(SIGTERM);
            return 0;
        });
        EXPECT_EQ(EndingSignal(status), SIGTERM) << "exit status " << WEXITSTATUS(status);
        EXPECT_EQ(Read(folder / "report.txt"), kOld);
        EXPECT_EQ(Names(folder.path).size(), 1u + linked);
    }
}

// Run with hangups ignored (nohup), the program goes on ignoring them.
TEST(ReplacedFileInterruptTest, AnIgnoredSignalStaysIgnored)
{
    const int status = RunWithFileSizeLimit(RLIM_INFINITY, nullptr, [] {
        ::signal(SIGHUP, SIG_IGN);
        RemoveTemporariesOnInterrupt();
        ::raise(SIGHUP);
        return 7;
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 7);
}
