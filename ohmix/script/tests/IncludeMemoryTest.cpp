// Running out of memory inside an included file or while reading a raw case.
// This test program replaces
// the global operator new with one that refuses to let the live memory grow
// past a budget while one is set, so that no test needs gigabytes.

#include "InterpreterFixture.h"
#include "TestFolder.h"

#include <malloc.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>

namespace {

// The test's own folder, for the files it writes.
const TestFolder& Scratch()
{
    static const TestFolder folder;
    return folder;
}

// Bytes the live allocations may grow by while a budget is set; 0: no limit.
std::size_t Budget = 0;
std::ptrdiff_t Grown = 0;

// Sets a budget while it lives.
class MemoryBudget {
public:
    explicit MemoryBudget(std::size_t bytes)
    {
        Grown = 0;
        Budget = bytes;
    }
    ~MemoryBudget() { Budget = 0; }
};

} // namespace

void* operator new(std::size_t size)
{
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr)
        throw std::bad_alloc();
    const auto bytes = static_cast<std::ptrdiff_t>(malloc_usable_size(p));
    if (Budget != 0 && Grown + bytes > static_cast<std::ptrdiff_t>(Budget)) {
        std::free(p);
        throw std::bad_alloc();
    }
    Grown += bytes;
    return p;
}

void operator delete(void* p) noexcept
{
    if (p == nullptr)
        return;
    Grown -= static_cast<std::ptrdiff_t>(malloc_usable_size(p));
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    operator delete(p);
}

// The array forms too: a sanitizer's runtime serves them itself otherwise.
void* operator new[](std::size_t size)
{
    return operator new(size);
}

void operator delete[](void* p) noexcept
{
    operator delete(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    operator delete(p);
}

namespace {

const std::size_t LineSize = 4000000;

// A file of `before` and then one line: a string constant of LineSize
// characters. Reading it whole holds less than three times its size at the
// peak (a string doubling its room); scanning the constant holds at least
// four (the text, the characters read ahead, the token and its contents).
std::filesystem::path LongStringFile(const std::string& before)
{
    const std::filesystem::path file = Scratch() / "long-string.ohmi";
    std::ofstream(file) << before << "a = \"" << std::string(LineSize, 'x') << "\";\n";
    return file;
}

// Out of memory while the included file is read, or while its text is
// scanned: either way the message names the file, the line holding the long
// constant, and says so; the file's statements are given up and the
// including script goes on.
TEST_F(InterpreterTest, RunningOutOfMemoryInAnIncludedFileNamesTheFile)
{
    const struct {
        std::string before; // the file's lines before the long one
        std::size_t budget;
        std::string beforeName, afterName; // the message around the file's name
    } cases[] = {
        {"", LineSize / 2, "Could not read: ", ", line 1: out of memory\n"},
        {"", LineSize / 2 * 7, "File: ", " Line 1: out of memory\n"},
        {"b = 1;\n", LineSize / 2, "Could not read: ", ", line 2: out of memory\n"},
        {"b = 1;\n", LineSize / 2 * 7, "File: ", " Line 2: out of memory\n"},
    };
    for (const auto& c : cases) {
        SetUp();
        const std::filesystem::path file = LongStringFile(c.before);
        const std::string expected = c.beforeName + file.string() + c.afterName;
        const int errors = ConsoleErrorCount();
        std::string console;
        {
            const MemoryBudget budget(c.budget);
            console = run("#include \"" + file.string() + "\"\nc = 3;");
        }
        std::filesystem::remove(file);
        EXPECT_EQ(console.substr(0, expected.size()), expected) << c.budget << " " << c.before;
        EXPECT_EQ(ConsoleErrorCount(), errors + 1) << c.budget << " " << c.before;
        EXPECT_EQ(variable("a"), nullptr) << c.budget << " " << c.before;
        EXPECT_EQ(number("c"), 3) << c.budget << " " << c.before;
    }
}

std::filesystem::path TempFile(const std::string& stem, const std::string& text)
{
    const std::filesystem::path file = Scratch() / stem;
    std::ofstream(file) << text;
    return file;
}

// A statement of an included file that runs out of memory: the message names
// the file and its line, and the file's later statements still run.
TEST_F(InterpreterTest, AStatementOutOfMemoryInAnIncludedFileNamesTheFile)
{
    const std::filesystem::path file
        = TempFile("ohmix-large-matrix.ohmi", "b = 1;\nm = Matrix(1000, 1000, 1);\nc = 3;\n");
    const int errors = ConsoleErrorCount();
    std::string console;
    {
        const MemoryBudget budget(LineSize / 2);
        console = run("#include \"" + file.string() + "\"");
    }
    std::filesystem::remove(file);
    EXPECT_EQ(console, "File: " + file.string() + " Line 2: out of memory\nohmix> ");
    EXPECT_EQ(ConsoleErrorCount(), errors + 1);
    EXPECT_EQ(variable("m"), nullptr);
    EXPECT_EQ(number("c"), 3);
}

// A raw case line too long for memory: the network's message names the case
// and the line, and says so.
TEST_F(InterpreterTest, ARawCaseLineOutOfMemoryNamesTheCaseAndLine)
{
    const struct {
        const char* name;
        std::string text;
        long line;
    } cases[] = {
        {"title", "0 100\n" + std::string(LineSize, 'x') + "\n", 2},
        {"record", "0 100\nT\nT\n1 3 0 0 0 0 1 1 0 1\n" + std::string(LineSize, ' ') + "\n", 5},
    };
    for (const auto& c : cases) {
        SetUp();
        const std::filesystem::path file = TempFile("ohmix-long-line.raw", c.text);
        std::string console;
        {
            const MemoryBudget budget(LineSize / 2);
            console = run("SSNet(\"n\", \"" + file.string() + "\", \"\", \"\");");
        }
        std::filesystem::remove(file);
        const std::string expected = ": File: " + file.string() + " line: " + std::to_string(c.line)
                                     + " out of memory: ";
        EXPECT_NE(console.find(expected), std::string::npos) << c.name << ": " << console.substr(0, 200);
        EXPECT_EQ(variable("n"), nullptr) << c.name;
    }
}

} // namespace
