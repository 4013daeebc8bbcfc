#ifndef OHMIX_SCRIPT_DRIVER_TESTS_RUNNERPROCESS_H
#define OHMIX_SCRIPT_DRIVER_TESTS_RUNNERPROCESS_H

// The real ohmix-run, run as a child process by the tests of the batch
// runner: its exit, its standard output and standard error.

#include <functional>
#include <string>
#include <vector>

struct RunnerRun {
    int status = -1; // the wait status; -1 when the child could not be run
    std::string out;
    std::string err;
    bool prepared = true; // false when `prepare` refused in the child
    bool interrupted = false; // whether `interrupt` was sent (see below)

    bool exited(int code) const;
    bool endedBy(int signal) const;
};

struct RunnerOptions {
    std::vector<std::string> arguments;
    // Run in the child before ohmix-run starts (a limit, another user);
    // false when it could not be done, for the test to skip.
    std::function<bool()> prepare;
    // When set, the child is traced and stopped at every system call until
    // `readyToInterrupt` holds, then sent `interrupt` and let go: a point in
    // the run the test chooses, whatever the speed of the machine.
    std::function<bool()> readyToInterrupt;
    int interrupt = 0;
    // A descriptor to give as standard input in place of an empty one.
    int input = -1;
    // A descriptor to give as standard output in place of the file read
    // into RunnerRun::out, which then stays empty.
    int output = -1;
};

// Runs ohmix-run in `folder` with standard input empty (or `input`), SIGINT, SIGTERM,
// SIGHUP and SIGXFSZ at their default actions and no signal blocked, as a
// shell started without nohup would run it. Output goes to files in
// `scratch` (a folder of its own, so `folder` holds only what the script
// makes).
RunnerRun RunRunner(const std::string& folder, const std::string& scratch, const RunnerOptions& options);

#endif
