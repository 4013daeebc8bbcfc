// Assignments take over the values the right side made and copy the values
// it only reads. Two built-ins of the test show which value a variable
// holds: made() returns a new 1 x 2 matrix [1 1], twice() one such matrix as
// both of its results.

#include "InterpreterFixture.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<Data*> Made;  // every value the two built-ins returned, in order

Data* MadeBuiltin(std::vector<Data*>&, std::vector<Data*>& results)
{
    results.clear();
    Made.push_back(NewMatrix(TNT::Matrix<double>(1, 2, 1.0), ""));
    results.push_back(Made.back());
    return Made.back();
}

Data* TwiceBuiltin(std::vector<Data*>& arguments, std::vector<Data*>& results)
{
    MadeBuiltin(arguments, results);
    results.push_back(Made.back());
    return Made.back();
}

class AssignmentTest : public InterpreterTest {
protected:
    void SetUp() override
    {
        InterpreterTest::SetUp();
        BuiltinTable["made"] = MadeBuiltin;
        BuiltinTable["twice"] = TwiceBuiltin;
        Made.clear();
    }

    void TearDown() override
    {
        BuiltinTable.erase("made");
        BuiltinTable.erase("twice");
        InterpreterTest::TearDown();
    }

    static bool Queued(const Data* v)
    {
        return std::find(TemporaryValues.begin(), TemporaryValues.end(), v) != TemporaryValues.end();
    }
};

TEST_F(AssignmentTest, AVariableTakesOverWhatTheRightSideMade)
{
    const int values = DataCount;
    run("a = made();");
    ASSERT_EQ(Made.size(), 1u);
    EXPECT_EQ(variable("a"), Made[0]);
    EXPECT_EQ(variable("a")->name, "a");
    EXPECT_FALSE(Queued(Made[0]));
    EXPECT_EQ(DataCount, values + 1);

    // The old value goes with the statement; the new one is taken over too.
    run("a = made(); a(1, 2) = 5;");
    EXPECT_EQ(variable("a"), Made[1]);
    EXPECT_EQ(rows(matrix("a")), "1 5");
    EXPECT_EQ(DataCount, values + 1);

    // A computed value with its elements: the result of an operation.
    run("b = a * 2;");
    EXPECT_EQ(rows(matrix("b")), "2 10");
    EXPECT_EQ(DataCount, values + 2);
}

TEST_F(AssignmentTest, WhatTheRightSideOnlyReadsIsCopied)
{
    run("a = made(); b = a; b(1, 1) = 5;");
    EXPECT_NE(variable("b"), variable("a"));
    EXPECT_EQ(rows(matrix("a")), "1 1");
    EXPECT_EQ(rows(matrix("b")), "5 1");

    // The parse tree's constants serve every pass of a loop and every call.
    run("i = 0; while (i < 3) { k = [1, 2]; k(1, 1) = k(1, 1) + 1; i = i + 1; }");
    EXPECT_EQ(rows(matrix("k")), "2 2");
    run("function [y] = literal() { y = [1, 2]; y(1, 1) = y(1, 1) + 1; }");
    run("p = literal(); q = literal();");
    EXPECT_EQ(rows(matrix("q")), "2 2");
    run("function [y] = id(x) { y = x; }");
    run("c = id(a); c(1, 1) = 7;");
    EXPECT_EQ(rows(matrix("a")), "1 1");
}

TEST_F(AssignmentTest, AFunctionsResultIsTakenOverAtEveryLevel)
{
    run("function [y] = inner() { y = made(); }");
    run("function [y] = outer() { y = inner(); }");
    run("function [y] = direct() { return made(); }");
    run("a = outer(); b = direct();");
    ASSERT_EQ(Made.size(), 2u);
    EXPECT_EQ(variable("a"), Made[0]);
    EXPECT_EQ(variable("b"), Made[1]);

    // A function's own variable is copied inside it, as any variable is.
    run("function [y] = own() { m = made(); y = m; m(1, 1) = 4; }");
    run("c = own();");
    EXPECT_EQ(rows(matrix("c")), "1 1");
}

TEST_F(AssignmentTest, AValueAssignedTwiceIsTakenOverOnceThenCopied)
{
    run("function [y] = both() { [p, q] = twice(); p(1, 1) = 3; y = q; }");
    run("r = 0;");
    const int values = DataCount;
    run("[p, q] = twice(); p(1, 1) = 3;");
    EXPECT_EQ(variable("p"), Made[0]);
    EXPECT_EQ(rows(matrix("q")), "1 1");
    EXPECT_EQ(DataCount, values + 2);

    // Inside a function the first variable holds the value while still
    // queued: the second must copy it all the same.
    run("r = both();");
    EXPECT_EQ(rows(matrix("r")), "1 1");
    EXPECT_EQ(DataCount, values + 2);
}

TEST_F(AssignmentTest, LoopsAndCallsLeaveOnlyTheirVariables)
{
    run("function [y] = step(x) { y = x + 1; n = 0; while (n < 3) { y = y + 1; n = n + 1; } }");
    run("s = 0; t = 0;");
    const int values = DataCount;
    const char* commands[] = {
        "for (i = 1; i <= 5; i = i + 1) { s = s + i; t = step(t); }",
        "i = 0; while (i < 3) { [s] = twice(); t = made() + s; i = i + 1; }",
        "s = step(made()); t = 1 +;",
        "s = made(); t = s + \"a\";",
    };
    for (const char* c : commands) {
        run(c);
        run("s = 0; t = 0; i = 0;");
        EXPECT_EQ(DataCount, values + 1) << c;  // s, t and i
        EXPECT_TRUE(TemporaryValues.empty()) << c;
    }
}

} // namespace
