#include "InterpreterFixture.h"
#include "Scanner.h"

#include <sstream>

namespace {

class ScannerTest : public InterpreterTest {
protected:
    // The tokens of `source`, written as: C(value) for a constant, N(name),
    // B(name) for a built-in, F for a script function, the character for a
    // single-character token, the code otherwise; separated by blanks.
    std::string tokens(const std::string& source)
    {
        ohmix_scan scanner;
        scanner.load(source);
        std::ostringstream out;
        for (int t = scanner.nextToken(); t != TokenEnd; t = scanner.nextToken()) {
            if (out.tellp() > 0)
                out << " ";
            if (t == TokenConstant)
                out << "C(" << *TokenValue << ")";
            else if (t == TokenName)
                out << "N(" << *TokenValue << ")";
            else if (t == TokenBuiltin)
                out << "B(" << *TokenValue << ")";
            else if (t == TokenFuncName)
                out << "F";
            else if (t < 256)
                out << static_cast<char>(t);
            else
                out << t;
        }
        FreeTemporaries();
        return out.str();
    }
};

struct TokenCase {
    const char* source;
    const char* tokens;
};

const TokenCase TokenCases[] = {
    {"x = 3.5e2;", "N(x) = C(350) ;"},
    {"1.e5", "C(100000)"},
    {"1e", "C(1) N(e)"},
    {"1e+", "C(1) N(e) +"},
    {"2.5.3", "C(2.5) . C(3)"},
    {".5", ". C(5)"},
    {"a.b_1", "N(a.b_1)"},
    {"while While quit exit else", "260 N(While) 263 263 279"},
    {"M_PI", "C(3.14159)"},
    {"Rows rows", "B(Rows) N(rows)"},
    {">= <= == != && || & | $ [ ]", "282 283 284 285 281 280 & | $ [ ]"},
    {"a // rest\nb", "N(a) N(b)"},
    {"a /* x\n y */ b", "N(a) N(b)"},
    {"\"a\\tb\"", "C(a\tb)"},
    {"\"a\\qb\"", "C(a\\qb)"},
    {"\"a\\\\nb\"", "C(a\\\nb)"},
};

TEST_F(ScannerTest, LongestMatchTokens)
{
    for (const TokenCase& c : TokenCases)
        EXPECT_EQ(tokens(c.source), c.tokens) << c.source;
}

TEST_F(ScannerTest, ANamedConstantIsTheTablesOwnValue)
{
    ohmix_scan scanner;
    scanner.load("M_PI");
    EXPECT_EQ(scanner.nextToken(), TokenConstant);
    EXPECT_EQ(TokenValue, ConstantTable.at("M_PI"));
}

TEST_F(ScannerTest, LongTokensAndLinesAreWhole)
{
    const std::string name(300, 'a');
    EXPECT_EQ(tokens(name + " 1"), "N(" + name + ") C(1)");
    const std::string line = "s = \"" + std::string(600, 'b') + "\";";
    EXPECT_EQ(tokens(line), "N(s) = C(" + std::string(600, 'b') + ") ;");
    EXPECT_NE(run("x = 1;\ny = " + name + ";").find("Unknown variable: '" + name + "': y = " + name + ";\n"),
              std::string::npos);
}

TEST_F(ScannerTest, UnknownCharactersAreReportedAndSkipped)
{
    sink_.text.clear();
    EXPECT_EQ(tokens("! x"), "N(x)");
    EXPECT_EQ(sink_.text, "!\nLine 1: Unknown character---\nohmix> ");
    EXPECT_EQ(tokens("_a"), "N(a)");
    EXPECT_EQ(tokens("\"open x"), "N(open) N(x)");
    sink_.text.clear();
    EXPECT_EQ(tokens("a /* open"), "N(a)");
    EXPECT_EQ(sink_.text, "Line 2: end of file in comment\nohmix> ");
}

// Bytes 128 to 255 (a character pasted from a document) are unknown
// characters like any other: reported, and nothing of them written to
// standard output.
TEST_F(ScannerTest, BytesBeyondSevenBitsAreUnknownCharacters)
{
    const TokenCase cases[] = {
        {"a \xff b", "N(a) N(b)"},
        {"a = \xe2\x88\x92" "1;", "N(a) = C(1) ;"},  // a typographic minus
        {"\xef\xbb\xbfx", "N(x)"},                  // a byte-order mark inside a text
    };
    for (const TokenCase& c : cases) {
        sink_.text.clear();
        testing::internal::CaptureStdout();
        EXPECT_EQ(tokens(c.source), c.tokens) << c.source;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.source;
        std::string expected;
        for (const char byte : std::string(c.source))
            if (static_cast<unsigned char>(byte) > 127)
                expected += std::string(1, byte) + "\nLine 1: Unknown character---\nohmix> ";
        EXPECT_EQ(sink_.text, expected) << c.source;
    }
}

// A string and a comment take every byte (a Latin-1 letter from the console,
// UTF-8 from a script file); the bytes above 127 outside both are the first
// the language does not take.
TEST_F(ScannerTest, StringsAndCommentsTakeBytesBeyondSevenBits)
{
    sink_.text.clear();
    EXPECT_EQ(tokens("s = \"25\xb0" "C caf\xc3\xa9\"; // \xe9\n"), "N(s) = C(25\xb0" "C caf\xc3\xa9) ;");
    EXPECT_EQ(sink_.text, "");
    struct Case {
        const char* text;
        std::size_t outside;
    };
    const Case cases[] = {
        {"printf(\"caf\xe9\"); // \xe9\n/* \xe9\n\xe9 */ x;", std::string::npos},
        {"x = 5\xb0;", 5},
        {"\"a\xe9\" \xe9", 5},
        {"// \xe9\n\xe9", 5},
        {"/* \xe9 */ \xe9", 8},
        {"/* \xe9", std::string::npos},
        // A quote that the line ends before its closing one opens no string.
        {"\"a\xe9\n\"", 2},
        {"\"a\"\xe9\"b\"", 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ohmix_scan::firstByteOutsideStringsAndComments(c.text), c.outside) << c.text;
}

// An included file's messages give its own line, those of a text that
// starts further down a script (a command of the runner) the script's; the
// console's give the count of texts it has scanned.
TEST_F(ScannerTest, MessagesCarryTheFilesLineOrTheTextCount)
{
    // Each token read, then the message an error there gives.
    const auto expectMessages = [this](ohmix_scan& scan,
                                       std::initializer_list<std::pair<int, const char*>> steps) {
        for (const auto& step : steps) {
            EXPECT_EQ(scan.nextToken(), step.first);
            sink_.text.clear();
            scan.error("here");
            EXPECT_EQ(sink_.text, step.second);
        }
    };

    ohmix_scan included;
    included.fileName = "lib.ohmi";
    included.load("a\n/* two\nlines */ b\n\n", 1);
    expectMessages(included, {
        {TokenName, "File: lib.ohmi Line 1: here\nohmix> "},
        {TokenName, "File: lib.ohmi Line 3: here\nohmix> "},
        {TokenEnd, "File: lib.ohmi Line 4: here\nohmix> "},
    });

    ohmix_scan command;
    command.load("a +\n\n b\n", 6);
    expectMessages(command, {
        {TokenName, "Line 6: here\nohmix> "},
        {'+', "Line 6: here\nohmix> "},
        {TokenName, "Line 8: here\nohmix> "},
        {TokenEnd, "Line 8: here\nohmix> "},
    });

    ohmix_scan console;
    console.load("a\nb\n");
    while (console.nextToken() != TokenEnd) {
    }
    console.load("c\n");
    sink_.text.clear();
    console.error("Syntax error");
    EXPECT_EQ(sink_.text, "Line 2: Syntax error\nohmix> ");
    FreeTemporaries();
}

TEST_F(ScannerTest, TheCurrentLineFollowsTheLastLineBreak)
{
    EXPECT_NE(run("a = 1;\nb = c;").find("Unknown variable: 'c': b = c;\n"), std::string::npos);
}

TEST_F(ScannerTest, LoadingACommandForgetsAnEarlierStop)
{
    run("x = 1; $ y = 2; z = 3;");
    run("w = 4;");
    EXPECT_EQ(number("w"), 4);
    EXPECT_EQ(variable("y"), nullptr);
    EXPECT_EQ(variable("z"), nullptr);
}

} // namespace

namespace {

std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// A long garbage line gives a bounded number of messages: twenty, then one
// saying the rest are not shown. The next statement counts afresh.
TEST_F(ScannerTest, OneStatementShowsABoundedNumberOfMessages)
{
    const std::string shown = run(std::string(5000, '@') + " x = 1; ~ y = 2;");
    EXPECT_EQ(Count(shown, "Unknown character---"), 21u);
    EXPECT_EQ(Count(shown, "@\n"), 20u);
    EXPECT_EQ(Count(shown, "Too many errors in this statement; the rest are not shown"), 1u);
    EXPECT_EQ(number("x"), 1);
    EXPECT_EQ(number("y"), 2);
}

} // namespace
