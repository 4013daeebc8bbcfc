#include "ProcessSetUp.h"

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>

#include "ConsoleKeys.h"
#include "FileSystemFixtures.h"
#include "TestData.h"
#include "netEdit.h"
#include "netEditMainWindow.h"
#include "SingleThreadedFork.h"

using namespace fixtures;

namespace {

// In a child process, with SIGXFSZ at its default action as a shell leaves
// it: the console program's set-up, a limit of `limit` bytes on file sizes,
// and `keys` typed into a console window; the window's text goes to `out`.
[[noreturn]] void RunConsole(rlim_t limit, const QString& keys, int out)
{
    ::alarm(60);  // ends a console that hangs, which the parent then reports
    std::signal(SIGXFSZ, SIG_DFL);
    int argc = 1;
    char name[] = "ohmix";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    SetUpConsoleProcess();
    if (!SetFileSizeLimit(limit))
        ::_exit(3);
    netEditMainWindow window;
    window.show();
    netEdit* console = window.findChild<netEdit*>();
    console->setFocus();
    TypeKeys(console, keys);
    const std::string text = console->toPlainText().toStdString();
    ::_exit(::write(out, text.data(), text.size()) == ssize_t(text.size()) ? 0 : 4);
}

// The system's text for `error` in the messages' locale of the environment,
// which the console's QApplication takes.
std::string EnvironmentReason(int error)
{
    const std::string saved = std::setlocale(LC_MESSAGES, nullptr);
    std::setlocale(LC_MESSAGES, "");
    const std::string reason = std::strerror(error);
    std::setlocale(LC_MESSAGES, saved.c_str());
    return reason;
}

} // namespace

// Past the limit on file sizes (ulimit -f) a report written from the console
// is a failed write, not the end of the program: the console says so and
// gives its prompt, and the report keeps its text with nothing beside it.
TEST(ConsoleProcessTest, AReportPastTheFileSizeLimitIsAFailedWrite)
{
    const TempFolder folder;
    const std::string report = folder / "report.txt";
    Write(report, "the old report\n");
    const QString keys = QString::fromStdString("SSNet(\"n\", \"" + TestDataFile("ieee14.raw") +
                                                "\", \"\", \"\");<Ret>SSNetPrint(\"n\", \"" + report + "\");<Ret>");
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = ForkSingleThreaded();
    if (child == 0) {
        ::close(pipe[0]);
        RunConsole(4096, keys, pipe[1]);
    }
    ::close(pipe[1]);
    std::string shown;
    char block[4096];
    for (ssize_t got; (got = ::read(pipe[0], block, sizeof block)) > 0;)
        shown.append(block, std::size_t(got));
    ::close(pipe[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_FALSE(WIFSIGNALED(status)) << "ended by " << strsignal(WTERMSIG(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(shown.find("SSNetPrint() failed to write " + report + ": " + EnvironmentReason(EFBIG)), std::string::npos)
        << shown;
    EXPECT_EQ(shown.substr(shown.rfind('\n') + 1), "ohmix> ") << shown;
    EXPECT_EQ(Read(report), "the old report\n");
    EXPECT_EQ(Names(folder.path), std::vector<std::string>{"report.txt"});
}
