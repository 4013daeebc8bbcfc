#include "RunnerProcess.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "FileSystemFixtures.h"

using namespace fixtures;

// A script file that cannot be opened is named with the system's reason,
// and nothing of it runs: status 2. A file the user may not read is tried
// as user nobody when the test runs as root.
TEST(RunnerScriptFileTest, AScriptThatCannotBeOpenedIsNamedWithTheReason)
{
    TempFolder folder;
    TempFolder scratch;
    std::filesystem::create_directory(folder / "folder.ohmi");
    Write(folder / "locked.ohmi", "printf(\"ran\\n\");\n");
    ASSERT_EQ(::chmod((folder / "locked.ohmi").c_str(), 0), 0);
    const auto asNobody = [] { return ::geteuid() != 0 || (::setgid(kNobody) == 0 && ::setuid(kNobody) == 0); };
    const struct {
        std::string script;
        std::string reason;
        std::function<bool()> prepare;
    } cases[] = {
        {"missing.ohmi", std::strerror(ENOENT), nullptr},
        {"folder.ohmi", std::strerror(EISDIR), nullptr},
        {"/dev/zero", "not a regular file", nullptr},
        {"locked.ohmi", std::strerror(EACCES), asNobody},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        RunnerOptions options;
        options.arguments = {c.script};
        options.prepare = c.prepare;
        const RunnerRun run = RunRunner(folder.path, scratch.path, options);
        if (!run.prepared)
            GTEST_SKIP() << "cannot run as a user without privileges";
        EXPECT_TRUE(run.exited(2)) << "wait status " << run.status;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "ohmix-run: cannot open " + c.script + ": " + c.reason + "\n");
    }
}
