#include "ReplacedFile.h"

#include <csignal>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/fanotify.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FileSystemFixtures.h"
#include "SingleThreadedFork.h"
#include "TracedChild.h"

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

// The length of the UTF-8 character that starts at `at`.
std::size_t CharacterAt(const std::string& text, std::size_t at)
{
    std::size_t end = at + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        ++end;
    return end - at;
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
// the copy's name is cut, to as many whole characters as fit (bytes that
// are not UTF-8 where they stand), with room left for the unfinished and
// hidden names made of it.
TEST(ReplacedFileInterruptTest, AWriteInPlaceCutShortKeepsTheOldTextBesideTheFile)
{
    const std::string longest = "r" + Repeated("\xC3\xA9", 127); // 255 bytes
    const std::string bytes(255, '\xA9');                        // no character's first
    struct Case {
        int signal;
        std::string name;
    };
    const Case cases[] = {{SIGKILL, "report.txt"}, {SIGTERM, "report.txt"}, {SIGINT, longest},
                          {SIGHUP, "report.txt"}, {SIGKILL, bytes}};
    // Names whose cut falls at each byte of a character of two, three and
    // four bytes, after `lead` letters.
    std::vector<Case> all(std::begin(cases), std::end(cases));
    for (const std::string character : {"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9D\x84\x9E"})
        for (std::size_t lead = 0; lead < character.size(); ++lead)
            all.push_back({SIGKILL, std::string(lead, 'r') + Repeated(character, int((255 - lead) / character.size()))});
    for (const Case& c : all) {
        SCOPED_TRACE(testing::Message() << strsignal(c.signal) << ", case " << &c - all.data());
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
        const std::size_t cut = copy.rfind(".old-");
        ASSERT_NE(cut, std::string::npos) << copy;
        EXPECT_EQ(copy.size(), cut + std::strlen(".old-XXXXXX"));
        EXPECT_EQ(copy.compare(0, cut, c.name, 0, cut), 0) << copy;
        EXPECT_EQ(Read(folder / copy), kOld);
        if (cut == c.name.size())
            continue;
        const std::size_t room =
            std::size_t(::pathconf(folder.path.c_str(), _PC_NAME_MAX)) - std::strlen("..old-XXXXXX.partial");
        const bool utf8 = c.name != bytes;
        const bool whole = (static_cast<unsigned char>(c.name[cut]) & 0xC0) != 0x80;
        EXPECT_TRUE(utf8 ? whole && cut <= room && cut + CharacterAt(c.name, cut) > room : cut == room)
            << "cut at " << cut << " of " << room;
    }
}

// Killed while it copies the old text, a write in place leaves no copy
// that would pass for whole: none at all, or, where the writers make no
// file without a name, one named unfinished. The file is as it was.
TEST(ReplacedFileInterruptTest, ACopyCutShortLeavesNoName)
{
    TempFolder folder;
    const std::string old(2 * kLimit, 'o');
    Write(folder / "report.txt", old);
    fs::create_hard_link(folder / "report.txt", folder / "link");
    Interruption = SIGKILL;
    const int status = RunWithFileSizeLimit(kLimit, Interrupt, [&] {
        ReplaceFile(folder / "report.txt", "new");
        return 0;
    });
    EXPECT_EQ(EndingSignal(status), SIGKILL);
    EXPECT_EQ(Read(folder / "report.txt"), old);
    std::vector<std::string> names = Names(folder.path);
    if (!WritersMakeUnnamedFiles() && names.size() == 3 && fs::path(names[2]).extension() == ".partial")
        names.pop_back();
    EXPECT_EQ(names, (std::vector<std::string>{"link", "report.txt"}));
}

// Files written in place together, interrupted as the second fails (past
// the limit on file sizes): the signal waits for the commit to end, which
// puts the first one's old text back, and no copy of an old text stays.
TEST(ReplacedFileInterruptTest, ASignalAsALaterFileFailsComesOnceTheEarlierOnesAreOldAgain)
{
    TempFolder folder;
    for (const char* name : {"case.raw", "case.dmd"}) {
        Write(folder / name, kOld);
        fs::create_hard_link(folder / name, folder / (std::string(name) + ".link"));
    }
    Interruption = SIGTERM;
    const int status = RunWithFileSizeLimit(kLimit, Interrupt, [&] {
        RemoveTemporariesOnInterrupt();
        std::vector<std::unique_ptr<ReplacedFile>> files;
        files.push_back(std::make_unique<ReplacedFile>(folder / "case.raw", "new raw"));
        files.push_back(std::make_unique<ReplacedFile>(folder / "case.dmd", kNew));
        ReplaceTogether(files);
        return 0;
    });
    EXPECT_EQ(EndingSignal(status), SIGTERM);
    EXPECT_EQ(Read(folder / "case.raw"), kOld);
    EXPECT_EQ(Read(folder / "case.dmd"), kOld);
    EXPECT_EQ(Names(folder.path).size(), 4u);
}

// Interrupted after staging, before the commit: the file is as it was and
// nothing made for it stays, the copy of an old text written in place alike,
// where the staged files have no name and where they are named unfinished.
TEST(ReplacedFileInterruptTest, AnInterruptionBeforeTheCommitLeavesOnlyTheOldFile)
{
    for (const bool linked : {false, true})
        for (const bool unnamed : {true, false}) {
            SCOPED_TRACE(std::string(linked ? "in place" : "renamed") + (unnamed ? "" : ", no O_TMPFILE"));
            if (!unnamed)
                RequireCallFilters();
            TempFolder folder;
            Write(folder / "report.txt", kOld);
            if (linked)
                fs::create_hard_link(folder / "report.txt", folder / "link");
            const int status = RunWithFileSizeLimit(RLIM_INFINITY, nullptr, [&] {
                RemoveTemporariesOnInterrupt();
                if (!unnamed && !MakeNoFileWithoutAName())
                    return 2;
                ReplacedFile file(folder / "report.txt", kNew);
                const bool partial = !unnamed || !WritersMakeUnnamedFiles();
                if (!file.stage() || file.inPlace() != linked || Names(folder.path).size() != 1u + linked + partial)
                    return 1;
                ::raise(SIGTERM);
                return 0;
            });
            EXPECT_EQ(EndingSignal(status), SIGTERM) << "exit status " << WEXITSTATUS(status);
            EXPECT_EQ(Read(folder / "report.txt"), kOld);
            EXPECT_EQ(Names(folder.path).size(), 1u + linked);
        }
}

// SIGTERM sent while an unfinished file is being made (on a file system
// that makes no file without a name; the making held up by a listener on
// the folder, which sends the signal before it lets the file's opening go
// on) reaches the program once the file is tracked: the file goes with the
// signal.
TEST(ReplacedFileInterruptTest, ASignalWhileATemporaryIsMadeRemovesItAllTheSame)
{
    RequireCallFilters();
    TempFolder folder;
    Write(folder / "report.txt", kOld);
    struct stat report {};
    ASSERT_EQ(::stat((folder / "report.txt").c_str(), &report), 0);
    const int listener = ::fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC, O_RDONLY | O_CLOEXEC);
    if (listener < 0)
        GTEST_SKIP() << "cannot hold up the opening of files here: " << std::strerror(errno);
    ASSERT_EQ(::fanotify_mark(listener, FAN_MARK_ADD, FAN_OPEN_PERM | FAN_EVENT_ON_CHILD, AT_FDCWD,
                              folder.path.c_str()),
              0)
        << std::strerror(errno);
    const pid_t child = ForkSingleThreaded();
    if (child == 0) {
        DefaultInterrupts();
        RemoveTemporariesOnInterrupt();
        if (!MakeNoFileWithoutAName())
            ::_exit(2);
        ReplaceFile(folder / "report.txt", kNew);
        ::_exit(0);
    }
    const int ended = int(::syscall(SYS_pidfd_open, child, 0));
    ASSERT_GE(ended, 0) << std::strerror(errno);

    bool sent = false;
    for (;;) {
        pollfd waiting[] = {{listener, POLLIN, 0}, {ended, POLLIN, 0}};
        ASSERT_GT(::poll(waiting, 2, -1), 0);
        if (!(waiting[0].revents & POLLIN))
            break;
        fanotify_event_metadata event {};
        ASSERT_EQ(::read(listener, &event, sizeof event), ssize_t(sizeof event));
        // The unfinished file: a file in the folder other than the report.
        struct stat opened {};
        ASSERT_EQ(::fstat(event.fd, &opened), 0);
        if (!sent && event.pid == child && S_ISREG(opened.st_mode) && opened.st_ino != report.st_ino)
            sent = ::kill(child, SIGTERM) == 0;
        const fanotify_response allow{event.fd, FAN_ALLOW};
        ASSERT_EQ(::write(listener, &allow, sizeof allow), ssize_t(sizeof allow));
        ::close(event.fd);
    }
    ::close(listener);
    ::close(ended);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(sent);
    EXPECT_EQ(EndingSignal(status), SIGTERM);
    EXPECT_EQ(Read(folder / "report.txt"), kOld);
    EXPECT_EQ(Names(folder.path), std::vector<std::string>{"report.txt"});
}

// SIGTERM as the new text is linked under its temporary name: the signal
// waits for the rename over the report, and no temporary stays.
TEST(ReplacedFileInterruptTest, ASignalBetweenTheTemporarysNameAndItsRenameLeavesNoTemporary)
{
    RequireUnnamedFiles();
    TempFolder folder;
    Write(folder / "report.txt", kOld);
    TracedChild writer([&] {
        DefaultInterrupts();
        RemoveTemporariesOnInterrupt();
        ReplaceFile(folder / "report.txt", kNew);
        return 0;
    });
    if (!writer.traced())
        GTEST_SKIP() << "cannot trace a child here";
    ASSERT_TRUE(writer.stopAt([](const SystemCall& call) {
        return call.number == SYS_linkat && call.text(3).rfind(".report.txt.", 0) == 0;
    }));
    writer.release(SIGTERM);
    EXPECT_EQ(EndingSignal(writer.wait()), SIGTERM);
    EXPECT_EQ(Read(folder / "report.txt"), kNew);
    EXPECT_EQ(Names(folder.path), std::vector<std::string>{"report.txt"});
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
