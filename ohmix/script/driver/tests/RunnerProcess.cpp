#include "RunnerProcess.h"

#include <csignal>

#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FileSystemFixtures.h"
#include "SingleThreadedFork.h"

using fixtures::Read;

namespace {

// What the child tells through its pipe when it stops short of ohmix-run.
enum ChildFailure : char { NotPrepared = 'p', NotStarted = 'x' };

[[noreturn]] void FailInChild(int pipe, ChildFailure failure)
{
    const char code = failure;
    (void)!::write(pipe, &code, 1);
    ::_exit(127);
}

// In the child: sets up as RunRunner says and becomes ohmix-run; on failure
// reports through `pipe`, which closes unwritten when ohmix-run starts.
[[noreturn]] void StartRunner(const std::string& folder, const RunnerOptions& options, int out, int err,
                              int pipe)
{
    const int input = options.input >= 0 ? options.input : ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (input < 0 || ::dup2(input, 0) < 0 || ::dup2(options.output >= 0 ? options.output : out, 1) < 0 || ::dup2(err, 2) < 0 ||
        ::chdir(folder.c_str()) != 0)
        FailInChild(pipe, NotStarted);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGXFSZ})
        std::signal(signal, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if (options.prepare && !options.prepare())
        FailInChild(pipe, NotPrepared);
    if (options.readyToInterrupt && ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
        FailInChild(pipe, NotPrepared);

    std::vector<char*> argv{const_cast<char*>(OHMIX_RUN)};
    for (const std::string& argument : options.arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execv(OHMIX_RUN, argv.data());
    FailInChild(pipe, NotStarted);
}

// The wait status of `child` once it has ended; -1 when it cannot be had.
int WaitForEnd(pid_t child)
{
    int status = 0;
    return ::waitpid(child, &status, 0) == child ? status : -1;
}

// Follows the traced child from system call to system call until `ready`
// holds, then sends it `signal` and lets it go on untraced (`sent`); the
// child's wait status once it has ended.
int InterruptWhenReady(pid_t child, const std::function<bool()>& ready, int signal, bool& sent)
{
    int status = 0;
    // Stopped after the exec, then at each entry to and exit from a call.
    if (::waitpid(child, &status, 0) != child || !WIFSTOPPED(status) ||
        ::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL) != 0) {
        ::kill(child, SIGKILL);
        return WaitForEnd(child);
    }
    long forward = 0; // a signal meant for the child, passed on
    for (;;) {
        if (::ptrace(PTRACE_SYSCALL, child, nullptr, forward) != 0) {
            ::kill(child, SIGKILL);
            return WaitForEnd(child);
        }
        if (::waitpid(child, &status, 0) != child)
            return -1;
        if (!WIFSTOPPED(status))
            return status;
        forward = WSTOPSIG(status) == (SIGTRAP | 0x80) ? 0 : WSTOPSIG(status);
        if (forward == 0 && ready())
            break;
    }
    // Pending while the child stands still, delivered as it goes on.
    ::kill(child, signal);
    ::ptrace(PTRACE_DETACH, child, nullptr, nullptr);
    sent = true;
    return WaitForEnd(child);
}

} // namespace

bool RunnerRun::exited(int code) const { return status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == code; }

bool RunnerRun::endedBy(int signal) const { return status >= 0 && WIFSIGNALED(status) && WTERMSIG(status) == signal; }

RunnerRun RunRunner(const std::string& folder, const std::string& scratch, const RunnerOptions& options)
{
    RunnerRun run;
    const std::string outPath = scratch + "/out";
    const std::string errPath = scratch + "/err";
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    int pipe[2] = {-1, -1};
    if (out < 0 || err < 0 || ::pipe2(pipe, O_CLOEXEC) != 0) {
        for (const int fd : {out, err})
            if (fd >= 0)
                ::close(fd);
        return run;
    }

    const pid_t child = ForkSingleThreaded();
    if (child == 0)
        StartRunner(folder, options, out, err, pipe[1]);
    ::close(pipe[1]);
    ::close(out);
    ::close(err);
    char failure = 0;
    const bool stoppedShort = child > 0 && ::read(pipe[0], &failure, 1) == 1;
    ::close(pipe[0]);
    if (child < 0)
        return run;

    if (stoppedShort) {
        WaitForEnd(child);
        run.prepared = failure != NotPrepared;
        return run;
    }
    run.status = options.readyToInterrupt
                     ? InterruptWhenReady(child, options.readyToInterrupt, options.interrupt, run.interrupted)
                     : WaitForEnd(child);
    run.out = Read(outPath);
    run.err = Read(errPath);
    return run;
}
