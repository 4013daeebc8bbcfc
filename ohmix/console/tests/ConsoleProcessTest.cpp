#include "ProcessSetUp.h"

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QThread>

#include "ConsoleKeys.h"
#include "FileSystemFixtures.h"
#include "OtherThreads.h"
#include "TestData.h"
#include "ThreeBusDrawing.h"
#include "TracedChild.h"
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

// Export > PTI23 over old files in the console program, a thread of Qt's
// running beside the window's: SIGTERM or SIGHUP sent to the process as the
// second or the third file is renamed in, the old files kept by links or by
// copies, is taken by another thread (one that sleeps; Qt's leave it to
// that one) and ends the program by the signal once all three files are
// new, with nothing beside them.
TEST(ConsoleProcessTest, ASignalDuringTheCaseExportEndsTheConsoleOnceAllFilesAreNew)
{
    const struct {
        int signal;
        const char* renamed; // the file whose rename the signal comes at
        bool copied;         // no link to keep the old files: their texts copied
    } cases[] = {
        {SIGTERM, "x.dmd", false},
        {SIGHUP, "x.sup", false},
        {SIGHUP, "x.dmd", true},
        {SIGTERM, "x.sup", true},
    };
    const std::vector<std::string> names = {"x.dmd", "x.raw", "x.sup"};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << strsignal(c.signal) << " at " << c.renamed
                                        << (c.copied ? ", copied" : ", linked"));
        if (c.copied)
            RequireCallFilters();
        const TempFolder folder;
        const TempFolder temporary; // the editor's settings
        for (const std::string& name : names)
            Write(folder / name, "old " + name);
        TracedChild console([&] {
            ::alarm(60); // ends a console that hangs, which the test then reports
            if (c.copied && !MakeNoLinksOrExchange())
                return 2;
            DefaultInterrupts();
            LeaveInterruptsToSleepingThreads(); // so Qt's threads do
            StartSleepingThread();
            ::setenv("TMPDIR", temporary.path.c_str(), 1);
            int argc = 1;
            char name[] = "ohmix";
            char* argv[] = {name, nullptr};
            QApplication application(argc, argv);
            SetUpConsoleProcess();
            QThread worker;
            worker.start();
            netEditMainWindow window;
            window.show();
            ThreeBuses editor;
            editor.dialogs.fileNames << QString::fromStdString(folder / "x");
            editor.dialogs.choices << 0 << 0 << 0; // "&Yes" to each overwrite question
            LeaveInterruptsToSleepingThreads(false); // a kept signal comes here as the last hold ends
            editor.trigger("fileSaveCaseAction");
            worker.quit();
            worker.wait();
            return editor.status().startsWith("Case Data Saved") ? 0 : 1;
        });
        if (!console.traced())
            GTEST_SKIP() << "cannot trace a child here";
        const bool sent = console.stopAt([&](const SystemCall& call) {
            return (call.number == SYS_renameat || call.number == SYS_renameat2) && call.text(3) == c.renamed;
        });
        ASSERT_TRUE(sent) << "wait status " << console.wait();
        TakenByASleepingThread(console.pid(), c.signal, [&] { return console.hasEnded(); });
        const int status = console.wait();
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << "wait status " << status;
        for (const std::string& name : names) {
            const std::string text = Read(folder / name);
            EXPECT_FALSE(text.empty() || text == "old " + name) << name << ": " << text;
        }
        EXPECT_EQ(Names(folder.path), names);
    }
}
