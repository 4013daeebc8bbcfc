#include "InterpreterFixture.h"
#include "ScriptReader.h"
#include "TestFolder.h"

#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <streambuf>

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

TEST_F(InterpreterTest, ScriptLinesAreReadWithinTheTextLimit)
{
    for (const ReadCase& c : ReadCases) {
        SetUp();
        const TextLimit limit(c.limit);
        std::istringstream in(c.script);
        EXPECT_EQ(RunScriptLines(in), c.failure) << c.script;
        std::string assigned;
        for (const char* name : {"a", "b", "c"})
            if (variable(name))
                assigned += std::string(assigned.empty() ? "" : " ") + name;
        EXPECT_EQ(assigned, c.assigned) << c.script;
    }
}

TEST_F(InterpreterTest, RunningOutOfMemoryWhileReadingStopsTheScript)
{
    ExhaustedBuffer buffer("a = 1;\nb = 2");
    std::istream in(&buffer);
    EXPECT_EQ(RunScriptLines(in), "line 2: out of memory");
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
        EXPECT_EQ(console, "Could not read: " + file.string() + ", line 2: more than 20 characters\nohmix> ");
    }
    std::filesystem::remove(file);
    EXPECT_EQ(ConsoleErrorCount(), errors + 1);
    EXPECT_EQ(variable("a"), nullptr);
    EXPECT_EQ(number("c"), 3);
}

} // namespace
