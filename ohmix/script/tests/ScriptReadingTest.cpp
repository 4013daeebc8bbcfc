#include "FailingReads.h"
#include "FileReadBuffer.h"
#include "FileSystemFixtures.h"
#include "InterpreterFixture.h"
#include "ScriptReader.h"
#include "TestFolder.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <new>
#include <sstream>
#include <streambuf>

#include <sys/stat.h>

namespace {

// Lowers the text limit while it lives.
class TextLimit {
public:
    explicit TextLimit(std::size_t limit) : previous_(ScriptTextLimit) { ScriptTextLimit = limit; }
    ~TextLimit() { ScriptTextLimit = previous_; }

private:
    std::size_t previous_;
};

// Serves `text`, then fails as an allocation would when the input is longer
// than memory allows.
class ExhaustedBuffer : public std::streambuf {
public:
    explicit ExhaustedBuffer(std::string text) : text_(std::move(text))
    {
        setg(text_.data(), text_.data(), text_.data() + text_.size());
    }

protected:
    int_type underflow() override { throw std::bad_alloc(); }

private:
    std::string text_;
};

struct ReadCase {
    const char* script;
    std::size_t limit;
    const char* failure;  // "" when the whole script is read
    const char* assigned; // the variables set, in order of their names
};

const ReadCase ReadCases[] = {
    {"a = 1;\nb = 22222222222222222222;\nc = 3;\n", 16, "line 2: more than 16 characters", "a"},
    // Continued lines are one command, bounded together.
    {"a = 1 + \\\n2 + \\\n3 + 4 + 5 + 6;\nb = 2;\n", 16, "line 3: more than 16 characters", ""},
    {"a = 1 + \\\n2;\n\n   \nb = 2;", 16, "", "a b"},
    // A byte-order mark starting the input is no character of the script.
    {"\xef\xbb\xbf" "a = 1;\n", 16, "", "a"},
    // A lone CR ends a line as a LF or a CRLF does; a CR and then a CRLF
    // are two line ends.
    {"a = 1;\rb = 2;\rc = 3;", 16, "", "a b c"},
    {"a = 1 + \\\r\n2;\r\n\r\r\nb = 2;\r\n", 16, "", "a b"},
    {"a = 1 + \\\r2;\rb = 22222222222222222222;\r", 16, "line 3: more than 16 characters", "a"},
};

// The variables of a, b and c that are set, in order of their names.
std::string Assigned(const std::function<Data*(const char*)>& variable)
{
    std::string assigned;
    for (const char* name : {"a", "b", "c"})
        if (variable(name))
            assigned += std::string(assigned.empty() ? "" : " ") + name;
    return assigned;
}

TEST_F(InterpreterTest, ScriptLinesAreReadWithinTheTextLimit)
{
    for (const ReadCase& c : ReadCases) {
        SetUp();
        const TextLimit limit(c.limit);
        std::istringstream in(c.script);
        const ScriptLinesEnd end = RunScriptLines(in);
        EXPECT_EQ(end.failure, c.failure) << c.script;
        EXPECT_FALSE(end.inputFailed) << c.script;
        EXPECT_EQ(Assigned([this](const char* name) { return variable(name); }), c.assigned) << c.script;
    }
}

struct FailedReadCase {
    const char* script;
    std::size_t bytes;    // read before the read that fails
    const char* line;     // the line the failure cuts short
    const char* assigned;
};

const FailedReadCase FailedReadCases[] = {
    // The lines read whole have run; the line the failure cuts short has not.
    {"a = 1;\nb = 2;\nc = 3;\n", 10, "line 2", "a"},
    {"a = 1;\nb = 2;\nc = 3;\n", 7, "line 2", "a"},
    {"a = 1;\nb = 2;\nc = 3;\n", 0, "line 1", ""},
    // A last line without its line end is whole only when the file ends
    // there, not when the read after it fails.
    {"a = 1;\nb = 2;", 13, "line 2", "a"},
    // A command whose continuation the failure cuts short does not run.
    {"a = 1;\nb = 1 + \\\n2;\nc = 3;\n", 17, "line 3", "a"},
};

// A script whose read fails part-way: reading stops with the system's
// reason, as a failed input.
TEST_F(InterpreterTest, AFailedReadStopsTheScriptBeforeTheLineItCutShort)
{
    const fixtures::TempFolder folder;
    for (const FailedReadCase& c : FailedReadCases) {
        SetUp();
        const std::string file = folder / "script.ohmi";
        fixtures::Write(file, c.script);
        FileReadBuffer buffer;
        ASSERT_TRUE(buffer.open(file));
        std::istream in(&buffer);
        const FailingReads failing(c.bytes);
        const ScriptLinesEnd end = RunScriptLines(in);
        EXPECT_EQ(end.failure, std::string(c.line) + ": " + std::strerror(EIO)) << c.script << " " << c.bytes;
        EXPECT_TRUE(end.inputFailed) << c.script << " " << c.bytes;
        EXPECT_EQ(Assigned([this](const char* name) { return variable(name); }), c.assigned)
            << c.script << " " << c.bytes;
    }
}

// A read the system interrupts is taken again: no failure.
TEST_F(InterpreterTest, AnInterruptedReadIsTakenAgain)
{
    const fixtures::TempFolder folder;
    const std::string file = folder / "script.ohmi";
    fixtures::Write(file, "a = 1;\nb = 2;\nc = 3;\n");
    FileReadBuffer buffer;
    ASSERT_TRUE(buffer.open(file));
    std::istream in(&buffer);
    const FailingReads interrupted(10, EINTR);
    EXPECT_EQ(RunScriptLines(in).failure, "");
    EXPECT_EQ(Assigned([this](const char* name) { return variable(name); }), "a b c");
}

TEST_F(InterpreterTest, RunningOutOfMemoryWhileReadingStopsTheScript)
{
    ExhaustedBuffer buffer("a = 1;\nb = 2");
    std::istream in(&buffer);
    EXPECT_EQ(RunScriptLines(in).failure, "line 2: out of memory");
    EXPECT_EQ(number("a"), 1);
    EXPECT_EQ(variable("b"), nullptr);
}

// An included file that cannot be read whole runs none of its lines; the
// including script goes on and the failure is an error.
TEST_F(InterpreterTest, AnIncludedFilePastTheLimitIsRefused)
{
    const TestFolder folder;
    const std::filesystem::path file = folder / "long-include.ohmi";
    std::ofstream(file) << "a = 1;\nb = 22222222222222222222;\n";
    const int errors = ConsoleErrorCount();
    {
        const TextLimit limit(20);
        const std::string console = run("#include \"" + file.string() + "\"\nc = 3;");
        EXPECT_EQ(console, "Could not read: " + file.string() + ", line 2: more than 20 characters\nohmix> ohmix> ");
    }
    std::filesystem::remove(file);
    EXPECT_EQ(ConsoleErrorCount(), errors + 1);
    EXPECT_EQ(variable("a"), nullptr);
    EXPECT_EQ(number("c"), 3);
}

} // namespace

namespace {

// An included file whose read fails, wherever in it, runs none of its
// lines: the message names the file, the line and the system's reason, and
// the including command goes on, the failure counted as its error.
TEST_F(InterpreterTest, AnIncludedFileWhoseReadFailsRunsNothing)
{
    const fixtures::TempFolder folder;
    const std::string file = folder / "lib.ohmi";
    fixtures::Write(file, "a = 1;\nb = 2;");
    const struct {
        std::size_t bytes;
        const char* line;
    } cases[] = {{0, "line 1"}, {10, "line 2"}, {13, "line 2"}};
    for (const auto& c : cases) {
        SetUp();
        const int errors = ConsoleErrorCount();
        std::string console;
        {
            const FailingReads failing(c.bytes);
            console = run("#include \"" + file + "\"\nc = 3;");
        }
        EXPECT_EQ(console, "Could not read: " + file + ", " + c.line + ": " + std::strerror(EIO) + "\nohmix> ohmix> ")
            << c.bytes;
        EXPECT_EQ(ConsoleErrorCount(), errors + 1) << c.bytes;
        EXPECT_EQ(Assigned([this](const char* name) { return variable(name); }), "c") << c.bytes;
    }
}

} // namespace

namespace {

// An included file its user may not read says why, as the missing file, the
// folder and the device of the include script do; the including command
// goes on. As root the include runs as a user without privileges.
TEST_F(InterpreterTest, AnIncludedFileThatMayNotBeReadSaysWhy)
{
    const fixtures::TempFolder folder;
    const std::string file = folder / "private.ohmi";
    fixtures::Write(file, "a = 1;");
    ASSERT_EQ(::chmod(file.c_str(), 0), 0);
    const int shown = fixtures::RunUnprivileged([&] {
        const std::string console = run("#include \"" + file + "\"\nc = 3;");
        const std::string expected =
            "Could not open: " + file + " for reading: " + std::strerror(EACCES) + "\nohmix> ohmix> ";
        if (console != expected || variable("a") || !variable("c")) {
            std::cerr << console;
            return 1;
        }
        return 0;
    });
    EXPECT_EQ(shown, 0);
}

} // namespace
