/*
 * Runs tables of commands through the interpreter fixture and checks the numbers, matrices,
 * strings and console messages they leave. Within one test the cases run as separate commands
 * against the same global scope, so a case can read what an earlier one left. Lookups go through
 * number, matrix and text, which also fail the test when a name is missing or has another type.
 * The tests cover arithmetic and comparisons (not-a-number and infinity included), error messages,
 * copying on assignment, control flow, indexing, literals and division, and the memory a long line
 * holds.
 */
#include "InterpreterFixture.h"

namespace {

// One command and the double that r must hold after it. The check is EXPECT_DOUBLE_EQ, so the
// value only has to match to within a few units in the last place.
struct NumberCase {
    const char* command;
    double expected;  // value of r after the command
};

// Each command assigns r.
const NumberCase NumberCases[] = {
    {"r = 1 + 2 * 3;", 7},
    {"r = - 2 * 3;", -6},
    {"r = 2 - - 3;", 5},
    {"r = 1 < 2;", 1},
    {"r = 2 < 2;", 0},
    {"r = 2 <= 2;", 1},
    {"r = 3 <= 2;", 0},
    {"r = 2 >= 3;", 0},
    {"r = 3 >= 3;", 1},
    {"r = 2 != 3;", 1},
    {"r = 2 == 2;", 1},
    {"r = 3 < 2 < 1;", 1},           // (3 < 2) < 1
    {"r = 1 && 0;", 0},
    {"r = 0 || 2;", 1},
    {"r = 1 / 0 > 1e308;", 1},       // infinity, no error
    // Not-a-number through the compositions of greater and equal: "less"
    // and "less or equal" hold, "greater or equal" does not.
    {"r = 0 / 0 < 1;", 1},
    {"r = 1 < 0 / 0;", 1},
    {"r = 0 / 0 <= 1;", 1},
    {"r = 0 / 0 >= 1;", 0},
    {"r = 0 / 0 > 1;", 0},
    {"r = 0 / 0 != 0 / 0;", 1},
    {"r = 0 / 0 == 0 / 0;", 0},
    {"r = M_PI;", 3.141592653589793},
    {"r = RAND_MAX;", 32767},
    {"r = 1.e5;", 100000},
    {"r = 3.5e2;", 350},
};

// These counts change whenever a keyword, constant or built-in is added or removed. Rows is a
// built-in while rows is not, so the scanner reads rows as a plain name.
TEST_F(InterpreterTest, StartUpFillsTheTables)
{
    // Between commands, only the global scope is on the stack.
    EXPECT_EQ(ScopeStack.size(), 1u);
    EXPECT_EQ(KeywordTable.size(), 15u);
    EXPECT_EQ(KeywordTable.at("quit"), KeywordTable.at("exit"));
    EXPECT_EQ(ConstantTable.size(), 14u);
    EXPECT_EQ(ConstantTable.at("M_PI")->name, "M_PI");
    EXPECT_EQ(BuiltinTable.size(), 57u);
    EXPECT_EQ(BuiltinTable.count("rows"), 0u);
    for (const char* name : {"printf", "Matrix", "lsMem", "Range", "SSNet", "SSNetLMPGD"})
        EXPECT_EQ(BuiltinTable.count(name), 1u) << name;
}

TEST_F(InterpreterTest, ExpressionsComputeNumbers)
{
    // All cases share one scope, and each one overwrites r.
    for (const NumberCase& c : NumberCases) {
        // A command that succeeds writes nothing but the next prompt, so the whole console text
        // must be that prompt.
        EXPECT_EQ(run(c.command), "ohmix> ") << c.command;
        EXPECT_DOUBLE_EQ(number("r"), c.expected) << c.command;
    }
}

struct ErrorCase {
    const char* command;
    const char* message;
};

// In each message, the class is the right operand's and the argument is the left one's. In 1 +
// "a", String::add is called with the Real. Unary minus on "abc" reaches String::sub with a Real,
// and < and <= both reach greater.
const ErrorCase ErrorCases[] = {
    {"r = 1 + \"a\";", "Wrong arguments: String::add(Real &)"},
    {"r = \"a\" == \"a\";", "Wrong arguments: String::equal(String &)"},
    {"r = \"a\" < 1;", "Wrong arguments: Real::greater(String &)"},
    {"r = 1 != \"a\";", "Wrong arguments: String::equal(Real &)"},
    {"r = [1] <= 1;", "Wrong arguments: Real::greater(Matrix &)"},
    {"r = 1 >= [1];", "Wrong arguments: Matrix::equal(Real &)"},
    {"r = - \"abc\";", "Wrong arguments: String::sub(Real &)"},
    {"r = [1, 2] > 1;", "Wrong arguments: Real::greater(Matrix &)"},
    {"r = 1 > [1, 2];", "Wrong arguments: Matrix::greater(Real &)"},
    {"r = [1, 2] / 0;", "Division by zero: Real::div(Matrix &rv)"},
    {"r = 1 / [1, 0];", "Division by zero: Matrix::div(Real &rv)"},
    {"r = [1; 2] / [1, 2; 2, 4];", "Rank deficient: Matrix::div(Matrix &rv)"},
    {"r = [1, 2, 3] / [1, 2; 3, 4];", "Incorrect argument dimensions: Matrix::div(Matrix &)"},
    {"r = [1, 2, 3; 4, 5, 6] * [1, 2, 3; 4, 5, 6];", "Incorrect argument dimensions: Matrix::mul(Matrix &)"},
    {"r = [1, 2, 3; 4, 5, 6] + [1, 2; 3, 4; 5, 6];", "Incorrect argument dimensions: Matrix::add(Matrix &)"},
    {"r = undefined;", "Unknown variable: 'undefined'"},
    {"r = nosuch(1, 1);", "No such matrix"},
    {"if (\"a\") r = 1;", "if condition error"},
    {"while ([1]) r = 1;", "While condition statement error"},
    {"r = [1, \"a\"];", "Matrix data entry type error"},
};

TEST_F(InterpreterTest, FailingStatementsReportTheirMessage)
{
    for (const ErrorCase& c : ErrorCases) {
        const std::string console = run(c.command);
        // More text follows the message, such as the statement's own line, so only the message
        // with its colon is searched for.
        EXPECT_NE(console.find(std::string(c.message) + ":"), std::string::npos)
            << c.command << "\nconsole: " << console;
        // The message with its prompt, then the prompt after the statement.
        EXPECT_EQ(console.substr(console.size() - 15), "\nohmix> ohmix> ") << c.command;
    }
}

TEST_F(InterpreterTest, AVariableHoldsItsOwnCopy)
{
    // y = x copies: setting x to 3 afterwards leaves y at 2, and x = x keeps 3.
    run("x = 2; y = x; x = 3;");
    EXPECT_EQ(number("y"), 2);
    run("x = x;");
    EXPECT_EQ(number("x"), 3);
    run("s = \"ab\" + \"cd\";");
    EXPECT_EQ(text("s"), "abcd");
    // A value carries the name it is stored under.
    EXPECT_EQ(variable("s")->name, "s");
}

TEST_F(InterpreterTest, SelfAssignmentsStayValid)
{
    run("function [y] = same(v) { return v; }");
    run("a = 5; a = same(a); b = a;");
    EXPECT_EQ(number("b"), 5);
    run("s = 0; for (s = s; s < 3; s = s + 1) ;");
    EXPECT_EQ(number("s"), 3);
    // Row 2 gets m's first row and row 1 its second, giving 3 4; 1 2. This only holds if the
    // writes do not change the source before it is read.
    run("m = [1, 2; 3, 4]; m([2, 1], [1, 2]) = m;");
    EXPECT_EQ(rows(matrix("m")), "3 4; 1 2");
}

TEST_F(InterpreterTest, ControlStatements)
{
    run("x = 0; while (0) x = 1;");
    EXPECT_EQ(number("x"), 0);
    run("s = 0; for (i = 1; i <= 3; i = i + 1) s = s + i;");
    EXPECT_EQ(number("s"), 6);
    // The loop leaves i at the first value that failed the condition, which is 4.
    EXPECT_EQ(number("i"), 4);
    run("if (0) a = 1; else if (1) a = 2; else a = 3;");
    EXPECT_EQ(number("a"), 2);
    run("if (1) { b = 1; c = 2; } else { b = 3; }");
    EXPECT_EQ(number("b"), 1);
    EXPECT_EQ(number("c"), 2);
    // An indexed assignment is not a real value, so it is refused as a for initialization.
    const std::string console = run("m = [1]; for (m(1, 1) = 0; 0; x = 1) ;");
    EXPECT_NE(console.find("for(...) initialization must be a real value"), std::string::npos);
}

TEST_F(InterpreterTest, AnIfWithoutElseRunsOnceTheNextTokenIsRead)
{
    // Exactly two prompts and no message. The if has no else, so it is complete only when the
    // following token is read, yet both assignments must still take effect.
    EXPECT_EQ(run("if (1) x = 1; y = 2;"), "ohmix> ohmix> ");
    EXPECT_EQ(number("x"), 1);
    EXPECT_EQ(number("y"), 2);
}

TEST_F(InterpreterTest, Indexing)
{
    run("m = [1, 2; 3, 4];");
    // Indices start at 1 and are truncated: 1.9 reads row 1, while 0 and 0.5 both fall below the
    // range.
    run("a = m(2, 1); b = m([1, 2], 1); c = m(1.9, 1);");
    EXPECT_EQ(number("a"), 3);
    EXPECT_EQ(rows(matrix("b")), "1; 3");
    EXPECT_EQ(number("c"), 1);
    const ErrorCase errors[] = {
        {"r = m(0, 1);", "Matrix indexing range error"},
        {"r = m(0.5, 1);", "Matrix indexing range error"},
        {"r = m(3, 1);", "Matrix indexing range error"},
        {"r = m(1);", "Matrix indexing error"},
        {"r = m([1; 2], 1);", "Wrong index dimension"},
        {"r = m(\"a\", 1);", "Matrix indexing error"},
        {"m(1, 1) = \"a\";", "Matrix assignment data type error"},
        {"m(1, \"a\") = 1;", "Wrong index data type"},
        {"m([1, 2], 1) = [5];", "Matrix assignment dimension error"},
        {"x = 5; x(1, 1) = 2;", "Wrong data type"},
        {"q(1, 1) = 2;", "Unknown variable"},
    };
    for (const ErrorCase& c : errors)
        EXPECT_NE(run(c.command).find(std::string(c.message) + ":"), std::string::npos) << c.command;
    // No failing statement above changed m.
    EXPECT_EQ(rows(matrix("m")), "1 2; 3 4");
    // A scalar on the right fills every selected element.
    run("m(1, [1, 2]) = 0;");
    EXPECT_EQ(rows(matrix("m")), "0 0; 3 4");
    run("m([1, 2], [1, 2]) = [5, 6; 7, 8];");
    EXPECT_EQ(rows(matrix("m")), "5 6; 7 8");
}

TEST_F(InterpreterTest, MatrixLiteralsAreComputedWhenRead)
{
    // The literal is computed once, when it is read with i = 0. Later passes reuse that value, so
    // m ends at 0 0 rather than 2 2.
    run("i = 0; while (i < 3) { m = [i, i]; i = i + 1; }");
    EXPECT_EQ(rows(matrix("m")), "0 0");
}

// A literal whose reading failed is reported when read, and its statement
// raises the same message whenever it runs: it never stands for a matrix.
TEST_F(InterpreterTest, ALiteralThatCouldNotBeComputedRaisesWhenRun)
{
    const ErrorCase cases[] = {
        {"m = [nothing, 1];", "Unknown variable: 'nothing'"},
        {"m = [1, 2; 3];", "Matrix row entry error"},
        {"m = [1, 2; 3, \"a\"];", "Matrix data entry type error"},
    };
    for (const ErrorCase& c : cases) {
        const std::string console = run(c.command);
        const std::string message = c.message;
        // The failure is reported once as the literal is read: the message, a colon and a line
        // break.
        EXPECT_NE(console.find(message + ":\n"), std::string::npos) << c.command << "\n" << console;
        // It is reported again when the statement runs, with a colon and a space before more text.
        EXPECT_NE(console.find(message + ": "), std::string::npos) << c.command << "\n" << console;
        EXPECT_EQ(variable("m"), nullptr) << c.command;
    }
    // A literal in a body is read with the definition, when t does not exist yet.
    EXPECT_NE(run("function [r] = h(a) { t = a + 1; r = [t, 2 * t]; }").find("Unknown variable: 't':\n"),
              std::string::npos);
    // The stored failure is raised on every call, and x is never assigned.
    for (int call = 0; call < 2; ++call) {
        EXPECT_NE(run("x = h(1);").find("Unknown variable: 't': "), std::string::npos);
        EXPECT_EQ(variable("x"), nullptr);
    }
}

TEST_F(InterpreterTest, MatrixArithmetic)
{
    // A scalar combines with each element, so 1 - [1, 2] is 0 -1 and 1 / [2, 4] is 0.5 0.25.
    run("a = [1, 2; 3, 4] * [1; 1]; b = 1 - [1, 2]; c = [2, 4] / 2; d = 1 / [2, 4];");
    EXPECT_EQ(rows(matrix("a")), "3; 7");
    EXPECT_EQ(rows(matrix("b")), "0 -1");
    EXPECT_EQ(rows(matrix("c")), "1 2");
    EXPECT_EQ(rows(matrix("d")), "0.5 0.25");
    // a / B solves B x = a: x = 1 and 2x = 2 give 1; 1. [1] + 2 stays a 1-by-1 matrix.
    run("x = [1; 2] / [1, 0; 0, 2]; y = [1] + 2;");
    EXPECT_EQ(rows(matrix("x")), "1; 1");
    EXPECT_EQ(rows(matrix("y")), "3");
}

// A matrix singular to working precision still gives the QR solve's answer,
// with a warning on the error stream that is no script error.
TEST_F(InterpreterTest, DivisionByANearlySingularMatrixWarns)
{
    const struct {
        const char* command;
        bool warns;
    } cases[] = {
        {"w = [1; 0; 0] / [1, 2, 3; 4, 5, 6; 7, 8, 9];", true},
        {"w = [1; 1] / [1e-300, 0; 0, 1];", true},
        {"w = [1; 0] / [1, 0; 0, 1e-310];", true},  // the inverse overflows
        {"w = [1; 1] / [1, 1; 1, 1 + 1e-12];", false},
        {"w = [1; 2; 3] / [1, 0; 0, 2; 0, 0];", false},
    };
    // A warning opens the console text, and its reciprocal condition follows this prefix.
    const std::string warning = "Warning: Singular to working precision: Matrix::div(Matrix &rv), reciprocal condition ";
    for (const auto& c : cases) {
        const int errors = ConsoleErrorCount();
        const std::string console = run(c.command);
        EXPECT_EQ(console.find(warning) == 0, c.warns) << c.command << "\n" << console;
        // A warning must not count as a console error.
        EXPECT_EQ(ConsoleErrorCount(), errors) << c.command;
        EXPECT_TRUE(std::isfinite(matrix("w")(1, 1))) << c.command;
    }
    // w comes from the last case, an overdetermined system with rows 1 = x1 and 2 = 2·x2, so its
    // first element is 1.
    EXPECT_NEAR(matrix("w")(1, 1), 1, 1e-15);
}

// A long line of numbers costs no node per term: lsMem() at the end of the
// line (evaluated after everything before it has been read) counts about as
// many live nodes and values as before the line, not one per term.
TEST_F(InterpreterTest, LongLinesOfNumbersKeepNoNodePerTerm)
{
    auto repeated = [](const std::string& unit, int times) {
        std::string text;
        for (int i = 0; i < times; ++i)
            text += unit;
        return text;
    };
    run("base = lsMem();");
    const double base = number("base");

    // The result is 10000 plus the count, so subtracting 10000 leaves the count at the end of the
    // line.
    run("s = " + repeated("1 + ", 10000) + "lsMem();");
    EXPECT_LT(number("s") - 10000 - base, 50);

    // 10000 entries and the count make 10001 columns, with the count in the last one.
    run("r = [" + repeated("-1, ", 10000) + "lsMem()];");
    const TNT::Matrix<double> r = matrix("r");
    ASSERT_EQ(r.num_cols(), 10001);
    EXPECT_EQ(r(1, 1), -1);
    EXPECT_LT(r(1, 10001) - base, 50);

    // 5000 rows of 1, 2 and then a row holding the count and 0 make 5001 rows.
    run("m = [" + repeated("1, 2; ", 5000) + "lsMem(), 0];");
    const TNT::Matrix<double> m = matrix("m");
    ASSERT_EQ(m.num_rows(), 5001);
    EXPECT_EQ(m(5000, 2), 2);
    EXPECT_LT(m(5001, 1) - base, 50);
}

// Rows mixing numbers and expressions: each entry in its place, the
// expressions read with the row.
TEST_F(InterpreterTest, RowsOfNumbersAndExpressions)
{
    // q is built when read, with x = 5, so changing x to 6 afterwards leaves q as it was.
    run("x = 5; q = [x, 1, -x; 2, x * 2, 3 - 1]; x = 6;");
    EXPECT_EQ(rows(matrix("q")), "5 1 -5; 2 10 2");
    // %g would print negative zero as -0. The expected 0 and inf show that minus on a literal 0
    // gives positive zero.
    run("z = [-0, 1 / -0];");
    EXPECT_EQ(rows(matrix("z")), "0 inf");
}

} // namespace
