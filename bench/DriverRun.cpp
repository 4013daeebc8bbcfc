/*
 * Runs a driver executable on a script in a forked child with standard output dropped. Wall time
 * comes from the parent's steady clock; processor time and peak memory come from the rusage that
 * wait4 returns for that child.
 */
#include "DriverRun.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

DriverRun RunDriver(const std::string& driver, const std::string& script, const std::string& errorFile)
{
    DriverRun run;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("fork");
        return run;
    }
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        const int errors = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(null, STDOUT_FILENO);
        // If the error file cannot be opened, standard error goes to /dev/null as well.
        dup2(errors < 0 ? null : errors, STDERR_FILENO);
        execl(driver.c_str(), driver.c_str(), script.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails; the parent then sees Status 127.
        std::_Exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    run.WallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.CpuSeconds = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec
                     + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    run.PeakMB = usage.ru_maxrss / 1024.0;
    run.Exited = WIFEXITED(status);
    run.Status = run.Exited ? WEXITSTATUS(status) : -1;
    return run;
}

bool ReadDriverOption(const char* argument, std::string& driver)
{
    // 9 is the length of "--driver="; whatever follows, even nothing, becomes the path.
    if (std::strncmp(argument, "--driver=", 9) != 0)
        return false;
    driver = argument + 9;
    return true;
}
