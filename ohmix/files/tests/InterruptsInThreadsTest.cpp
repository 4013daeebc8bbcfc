#include "ReplacedFile.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FileSystemFixtures.h"
#include "OtherThreads.h"
#include "SingleThreadedFork.h"
#include "TracedChild.h"

using namespace fixtures;
namespace fs = std::filesystem;

namespace {

void Mark(int marks, const char* text) { (void)!::write(marks, text, std::strlen(text)); }

// Sends `signal` to this process and waits until another thread has taken it.
void SendToTheProcess(int signal)
{
    TakenByASleepingThread(::getpid(), signal, [] { return false; });
}

// A thread that holds the interrupts from its start until it is told to let
// them go.
class HoldingThread {
public:
    HoldingThread()
    {
        if (::pipe2(go_, O_CLOEXEC) != 0 || ::pipe2(holding_, O_CLOEXEC) != 0)
            ::_exit(120);
        std::thread([this] {
            const InterruptsHeld held;
            char byte = 0;
            (void)!::write(holding_[1], "", 1);
            (void)!::read(go_[0], &byte, 1);
        }).detach();
        char byte = 0;
        (void)!::read(holding_[0], &byte, 1);
    }
    void letGo() { (void)!::write(go_[1], "", 1); }

private:
    int go_[2];
    int holding_[2];
};

std::atomic<bool> Handled{false};
int HandlerMarks = -1;
extern "C" void ProgramsOwnHandler(int)
{
    Mark(HandlerMarks, "handled;");
    Handled = true;
}

// How a child ended: the marks it wrote, and the signal that ended it (0
// where it exited with status 0, -1 for any other exit).
struct Ending {
    std::string marks;
    int signal;
};

// Runs `scenario` in a child process, with the interrupts at their default
// action, which writes its marks to the descriptor it is given.
Ending RunChild(const std::function<void(int marks)>& scenario)
{
    int marks[2];
    if (::pipe2(marks, O_CLOEXEC) != 0)
        return {"no pipe", -1};
    const pid_t child = ForkSingleThreaded();
    if (child == 0) {
        ::alarm(60); // ends a child that waits for good
        ::close(marks[0]);
        DefaultInterrupts();
        scenario(marks[1]);
        ::_exit(0);
    }
    ::close(marks[1]);
    Ending ending{"", -1};
    char block[256];
    for (ssize_t got; (got = ::read(marks[0], block, sizeof block)) > 0;)
        ending.marks.append(block, std::size_t(got));
    ::close(marks[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) == child)
        ending.signal = WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status) == 0 ? 0 : -1;
    return ending;
}

const char* const kFiles[] = {"a", "b", "c"};

} // namespace

// A signal another thread takes while one holds waits for every hold of
// every thread to end, nested or not, as does one sent to the holding
// thread itself; the program then ends by it, or runs the handler it had
// set before, before the last hold's end returns (where the thread that
// ends it blocks the signal, another thread takes it), and one it ignores
// stays ignored. Of two signals in a hold the first is the one that comes;
// a kept signal comes once, at the last hold's end, not at every end.
TEST(InterruptsInThreadsTest, ASignalWaitsForTheLastHoldOfAnyThread)
{
    const struct {
        const char* name;
        std::function<void(int marks)> scenario;
        std::string marks;
        int endedBy; // 0: the child went on to its end
    } cases[] = {
        {"one hold", [](int marks) {
             RemoveTemporariesOnInterrupt();
             StartSleepingThread();
             {
                 const InterruptsHeld held;
                 SendToTheProcess(SIGTERM);
                 Mark(marks, "taken;");
             }
             Mark(marks, "after;");
         }, "taken;", SIGTERM},
        {"nested holds", [](int marks) {
             RemoveTemporariesOnInterrupt();
             StartSleepingThread();
             {
                 const InterruptsHeld outer;
                 {
                     const InterruptsHeld inner;
                     SendToTheProcess(SIGINT);
                 }
                 Mark(marks, "inner over;");
             }
             Mark(marks, "after;");
         }, "inner over;", SIGINT},
        {"two signals in one hold", [](int marks) {
             RemoveTemporariesOnInterrupt();
             StartSleepingThread();
             {
                 const InterruptsHeld held;
                 SendToTheProcess(SIGHUP);
                 SendToTheProcess(SIGINT);
                 Mark(marks, "held;");
             }
             Mark(marks, "after;");
         }, "held;", SIGHUP},
        {"two threads hold", [](int marks) {
             RemoveTemporariesOnInterrupt();
             StartSleepingThread();
             HoldingThread other;
             {
                 const InterruptsHeld held;
                 SendToTheProcess(SIGHUP);
             }
             Mark(marks, "first over;");
             other.letGo();
             for (;;)
                 ::pause();
         }, "first over;", SIGHUP},
        {"sent to the holding thread", [](int marks) {
             RemoveTemporariesOnInterrupt();
             HoldingThread other;
             {
                 const InterruptsHeld held;
                 ::raise(SIGTERM);
                 Mark(marks, "raised;");
             }
             Mark(marks, "own hold over;");
             other.letGo();
             for (;;)
                 ::pause();
         }, "raised;own hold over;", SIGTERM},
        {"the program's own handler", [](int marks) {
             HandlerMarks = marks;
             ::signal(SIGTERM, ProgramsOwnHandler);
             RemoveTemporariesOnInterrupt();
             StartSleepingThread();
             {
                 const InterruptsHeld held;
                 SendToTheProcess(SIGTERM);
                 Mark(marks, "held;");
             }
             Mark(marks, Handled ? "after;" : "not yet handled;");
         }, "held;handled;after;", 0},
        {"holds of two threads ending in turn", [](int marks) {
             // The first hold's thread blocks SIGTERM: a signal sent again
             // as that hold ends would come at the second's end as well.
             HandlerMarks = marks;
             ::signal(SIGTERM, ProgramsOwnHandler);
             RemoveTemporariesOnInterrupt();
             sigset_t term;
             sigemptyset(&term);
             sigaddset(&term, SIGTERM);
             ::pthread_sigmask(SIG_BLOCK, &term, nullptr);
             int holding[2], go[2];
             if (::pipe2(holding, O_CLOEXEC) != 0 || ::pipe2(go, O_CLOEXEC) != 0)
                 return;
             std::optional<InterruptsHeld> first(std::in_place);
             std::thread second([&] {
                 sigset_t none;
                 sigemptyset(&none);
                 ::sigsuspend(&none); // takes SIGTERM, kept for the first hold
                 ::pthread_sigmask(SIG_UNBLOCK, &term, nullptr);
                 const InterruptsHeld held;
                 char byte = 0;
                 (void)!::write(holding[1], "", 1);
                 (void)!::read(go[0], &byte, 1);
             });
             ::kill(::getpid(), SIGTERM);
             char byte = 0;
             (void)!::read(holding[0], &byte, 1);
             first.reset();
             (void)!::write(go[1], "", 1);
             second.join();
             Mark(marks, "after;");
         }, "handled;after;", 0},
        {"ended by a thread that blocks them", [](int marks) {
             RemoveTemporariesOnInterrupt();
             StartSleepingThread();
             sigset_t term;
             sigemptyset(&term);
             sigaddset(&term, SIGTERM);
             ::pthread_sigmask(SIG_BLOCK, &term, nullptr);
             {
                 const InterruptsHeld held;
                 SendToTheProcess(SIGTERM);
                 Mark(marks, "held;");
             }
             for (;;)
                 ::pause();
         }, "held;", SIGTERM},
        {"ignored", [](int marks) {
             ::signal(SIGHUP, SIG_IGN);
             RemoveTemporariesOnInterrupt();
             StartSleepingThread();
             {
                 const InterruptsHeld held;
                 ::kill(::getpid(), SIGHUP);
                 Mark(marks, "held;");
             }
             ::kill(::getpid(), SIGHUP);
             Mark(marks, "after;");
         }, "held;after;", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Ending ending = RunChild(c.scenario);
        EXPECT_EQ(ending.marks, c.marks);
        EXPECT_EQ(ending.signal, c.endedBy);
    }
}

// A child forked while another thread holds starts with only the holds of
// the thread that forked: a signal ends it at once, or as the hold it was
// forked in ends.
TEST(InterruptsInThreadsTest, AForkedChildHoldsOnlyWhatItsForkingThreadHeld)
{
    const Ending ending = RunChild([](int marks) {
        RemoveTemporariesOnInterrupt();
        HoldingThread other;
        for (const bool inAHold : {false, true}) {
            pid_t child = -1;
            {
                std::optional<InterruptsHeld> held;
                if (inAHold)
                    held.emplace();
                child = ::fork(); // the child makes only async-signal-safe calls
                if (child == 0)
                    ::kill(::getpid(), SIGTERM);
            }
            if (child == 0)
                ::_exit(0); // the signal kept
            int status = 0;
            const bool ended = ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM;
            Mark(marks, ended ? "ended;" : "kept;");
        }
        other.letGo();
    });
    EXPECT_EQ(ending.marks, "ended;ended;");
    EXPECT_EQ(ending.signal, 0);
}

// A hold that begins while a signal is ending the program waits for that
// end: nothing held begins (the end here held up in the handler's last
// step, as it removes what it must).
TEST(InterruptsInThreadsTest, AHoldBegunAsTheProgramEndsWaitsForTheEnd)
{
    int ending[2];
    ASSERT_EQ(::pipe2(ending, O_CLOEXEC), 0);
    static int EndingMarks;
    EndingMarks = ending[1];
    TracedChild writer([] {
        DefaultInterrupts();
        CatchInterrupts([] {
            Mark(EndingMarks, "ending;");
            for (;;)
                ::pause();
        });
        StartSleepingThread();
        ::syscall(SYS_getppid); // held here as the signal comes
        const InterruptsHeld held;
        ::syscall(SYS_getppid); // a hold begun
        return 0;
    });
    ::close(ending[1]);
    if (!writer.traced())
        GTEST_SKIP() << "cannot trace a child here";
    ASSERT_TRUE(writer.stopAt([](const SystemCall& call) { return call.number == SYS_getppid; }));
    ::kill(writer.pid(), SIGTERM); // to the sleeping thread: this one is held
    char mark[8] = {};
    ASSERT_EQ(::read(ending[0], mark, sizeof mark), ssize_t(std::strlen("ending;")));
    ::close(ending[0]);
    SystemCall next{};
    ASSERT_TRUE(writer.stopAt([&](const SystemCall& call) {
        next = call;
        return call.number == SYS_getppid || call.number == SYS_pause || call.number == SYS_rt_sigsuspend;
    }));
    EXPECT_NE(next.number, static_cast<unsigned long long>(SYS_getppid)) << "a hold began as the program ended";
}

// A signal sent to a program of several threads at any step of the commit
// of files replaced together (their old files kept by links, by copies,
// or written in place), or of one file's rename over the old: another
// thread takes it, and the program ends by it once all are new, with no old
// text beside them.
TEST(InterruptsInThreadsTest, ASignalAnotherThreadTakesWaitsForTheCommitAtEachStep)
{
    const struct {
        const char* name;
        bool linked;       // so written in place
        bool refuseLinks;  // no links or exchange: old texts kept by copies
        bool together;
    } modes[] = {
        {"kept by links", false, false, true},
        {"kept by copies", false, true, true},
        {"written in place", true, false, true},
        {"one file", false, false, false},
    };
    const int interrupts[] = {SIGTERM, SIGHUP, SIGINT};
    const auto isStep = [](const SystemCall& call) {
        for (const long number : {SYS_linkat, SYS_renameat, SYS_renameat2, SYS_unlinkat, SYS_pwrite64, SYS_ftruncate})
            if (call.number == static_cast<unsigned long long>(number))
                return true;
        return false;
    };
    for (const auto& mode : modes)
        for (int step = 1;; ++step) {
            SCOPED_TRACE(testing::Message() << mode.name << ", step " << step);
            if (mode.refuseLinks)
                RequireCallFilters();
            const TempFolder folder;
            std::vector<std::string> names;
            for (const char* name : kFiles) {
                Write(folder / name, std::string("old ") + name);
                names.push_back(name);
                if (mode.linked) {
                    fs::create_hard_link(folder / name, folder / (std::string(name) + ".link"));
                    names.push_back(std::string(name) + ".link");
                }
                if (!mode.together)
                    break;
            }
            std::sort(names.begin(), names.end());
            TracedChild writer([&] {
                if (mode.refuseLinks && !MakeNoLinksOrExchange())
                    return 2;
                DefaultInterrupts();
                RemoveTemporariesOnInterrupt();
                StartSleepingThread();
                std::vector<std::unique_ptr<ReplacedFile>> files;
                for (const std::string& name : names)
                    if (name.find('.') == std::string::npos)
                        files.push_back(std::make_unique<ReplacedFile>(folder / name, "new " + name));
                return int(mode.together ? ReplaceTogether(files) != nullptr : !ReplaceFile(folder / "a", "new a"));
            });
            if (!writer.traced())
                GTEST_SKIP() << "cannot trace a child here";
            const int signal = interrupts[step % 3];
            SystemCall held{};
            bool sent = false;
            for (int calls = 0; writer.stopAt([&](const SystemCall& call) { return isStep(held = call); });) {
                if (++calls == step) {
                    sent = true;
                    if (!TakenByASleepingThread(writer.pid(), signal, [&] { return writer.hasEnded(); }))
                        break;
                }
                if (sent)
                    break;
            }
            const int status = writer.wait();
            if (sent) {
                EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "wait status " << status;
            } else {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
                EXPECT_GT(step, 1) << "no step of the commit was reached";
            }
            for (const std::string& name : names)
                EXPECT_EQ(Read(folder / name), "new " + name.substr(0, name.find('.')));
            EXPECT_EQ(Names(folder.path), names);
            if (!sent || HasFailure())
                break;
        }
}
