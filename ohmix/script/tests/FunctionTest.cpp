/*
 * Exercises script functions through the fixture: definition, calls with arguments and several
 * outputs, return, locals, binding of calls, dropped definitions, the recursion limit, live
 * counts, reset and quit. A definition is run as its own command and stays in FunctionTable for
 * the later commands of the same test.
 */
#include "InterpreterFixture.h"

namespace {

TEST_F(InterpreterTest, DefinitionsWriteNoPromptAndCallsBindParameters)
{
    EXPECT_EQ(run("function [y] = sq(x) { y = x * x; }"), "");
    run("z = sq(3);");
    EXPECT_EQ(number("z"), 9);
    // A call with more arguments than the function has parameters is refused.
    EXPECT_NE(run("z = sq(1, 2);").find("Incorrect number of arguments to function:"), std::string::npos);
    run("function [y] = fact(n) { if (n <= 1) y = 1; else y = n * fact(n - 1); }");
    run("f = fact(5);");
    EXPECT_EQ(number("f"), 120);
}

TEST_F(InterpreterTest, OutputsReachAMultipleAssignment)
{
    run("function [a, b] = two() { a = 1; b = 2; }");
    // A single target takes the first output, so r is 1.
    run("[p, q] = two(); r = two();");
    EXPECT_EQ(number("p"), 1);
    EXPECT_EQ(number("q"), 2);
    EXPECT_EQ(number("r"), 1);
    // When there are more targets than outputs, the call fails and none of the targets is created.
    EXPECT_NE(run("[p, q, s] = two();").find("Incorrect number of return variables:"), std::string::npos);
    EXPECT_EQ(variable("s"), nullptr);
}

TEST_F(InterpreterTest, ReturnLocalsAndOutputPresets)
{
    run("function [] = noop() { }");
    run("x = noop();");
    EXPECT_EQ(number("x"), 0);
    EXPECT_EQ(ScopeStack.size(), 1u);
    // The return value reaches the single-target call z. But [w] reads the output y, which is
    // never set and stays 0, and y = 7 never runs.
    run("function [y] = f(x) { return x + 1; y = 7; }");
    run("z = f(1); [w] = f(1);");
    EXPECT_EQ(number("z"), 2);
    EXPECT_EQ(number("w"), 0);
    run("function [y] = g() { return; }");
    // A bare return leaves no value, which an if condition refuses.
    EXPECT_NE(run("if (g()) x = 1;").find("if condition error:"), std::string::npos);
    // An output that shares a parameter's name starts at 0, not at the argument's value.
    run("function [x] = k2(x) { }");
    run("k = k2(5);");
    EXPECT_EQ(number("k"), 0);
    // A function reads the global v unless v is declared local, and a local starts at 0.
    run("v = 4; function [y] = u() { y = v; }");
    run("function [y] = u2() { local v; y = v; }");
    run("a = u(); b = u2();");
    EXPECT_EQ(number("a"), 4);
    EXPECT_EQ(number("b"), 0);
    // At the top level, return is caught and reported, and the rest of the line still runs.
    EXPECT_NE(run("return 5; c = 1;").find("ReturnException caught:\n"), std::string::npos);
    EXPECT_EQ(number("c"), 1);
}

TEST_F(InterpreterTest, AssignmentsInsideAFunctionStayLocal)
{
    // An indexed assignment to a parameter is seen in the caller's a, while a plain assignment
    // inside setg leaves the global gv at 1.
    run("function [] = h(m) { m(1, 1) = 9; }");
    run("a = [1, 2]; h(a);");
    EXPECT_EQ(rows(matrix("a")), "9 2");
    run("function [] = setg() { gv = 5; }");
    run("gv = 1; setg();");
    EXPECT_EQ(number("gv"), 1);
    EXPECT_EQ(ScopeStack.size(), 1u);
}

TEST_F(InterpreterTest, ACallStaysBoundToTheDefinitionItWasReadWith)
{
    // A call is bound when it is read, so caller keeps the first definition of first, while a call
    // read after the redefinition sees the second.
    run("function [y] = first() { y = 1; }");
    run("function [y] = caller() { y = first(); }");
    run("function [y] = first() { y = 2; }");
    run("a = caller(); b = first();");
    EXPECT_EQ(number("a"), 1);
    EXPECT_EQ(number("b"), 2);
}

TEST_F(InterpreterTest, AbandonedDefinitionsAreRemoved)
{
    // The syntax error drops the definition, and the body's remaining statements run at the top
    // level.
    const std::string console = run("function [y] = broken(x) { y = x +; z = 1; }");
    EXPECT_EQ(FunctionTable.count("broken"), 0u);
    EXPECT_EQ(number("z"), 1);  // the rest of the body ran at the top level
    EXPECT_EQ(run("r = broken(1);").find("Syntax error"), std::string::npos);
    // A definition left unclosed is dropped as well.
    run("function [y] = unfinished(x) {");
    EXPECT_EQ(FunctionTable.count("unfinished"), 0u);
    run("function [] = empty() { }");
    run("run = empty();");
    EXPECT_EQ(FunctionTable.count("empty"), 1u);
}

TEST_F(InterpreterTest, EndlessRecursionIsStoppedWithAnError)
{
    run("function [y] = down(n) { y = down(n + 1); }");
    EXPECT_NE(run("r = down(1);").find("Function calls nested too deeply:"), std::string::npos);
    EXPECT_EQ(ScopeStack.size(), 1u);
    run("function [y] = depth(n) { if (n <= 0) y = 0; else y = 1 + depth(n - 1); }");
    // A depth of 900 passes here on the normal stack, though a small-stack thread refuses it.
    run("d = depth(900);");
    EXPECT_EQ(number("d"), 900);
}

TEST_F(InterpreterTest, LiveValueAndNodeCountsReturnAfterEachStatement)
{
    run("function [y] = k(x) { y = x; }");
    run("function [y] = same(v) { return v; }");
    run("m = [1, 2; 3, 4]; s = \"t\";");
    const int values = DataCount;
    const int nodes = NodeCount;
    const char* commands[] = {
        "x = k(m);", "x = same(m);", "x = k(s) + \"u\";", "m = m * 2 / 2;", "[a] = k(m);",
        "i = 0; while (i < 5) { m(1, 1) = i; i = i + 1; }", "x = [i, i; i, i];", "x = m(1, [1, 2]);",
        "x = 1 + \"a\";", "x = 3 +;", "}", "x = m(0, 0);",
    };
    // Resetting x, a and i after each command leaves exactly three values beyond the start.
    // Failing commands must leak no value or node either.
    for (const char* c : commands) {
        run(c);
        run("x = 0; a = 0; i = 0;");  // same variables as at the start
        EXPECT_EQ(DataCount, values + 3) << c;
        EXPECT_EQ(NodeCount, nodes) << c;
    }
    EXPECT_TRUE(BuiltinResults.empty());
}

// A reset gives back every variable and definition with all they hold: also
// a definition a later one replaced, one bound into a caller and one holding
// a literal that failed when read. Named constants in a body stay.
TEST_F(InterpreterTest, AResetReleasesVariablesAndDefinitions)
{
    // Resetting first makes the counts below measure only what this test adds.
    ResetInterpreter();
    const int values = DataCount;
    const int nodes = NodeCount;
    run("function [y] = f(x) { y = x * M_PI; }");
    run("function [y] = g(x) { y = f(x) + 1; }");
    run("function [y] = f(x) { y = [x, 1]; }");
    run("a = g(1); b = [1, 2; 3, 4]; s = \"t\";");
    EXPECT_NEAR(number("a"), M_PI + 1, 1e-12);
    ResetInterpreter();
    EXPECT_EQ(DataCount, values);
    EXPECT_EQ(NodeCount, nodes);
    EXPECT_TRUE(FunctionTable.empty());
    EXPECT_EQ(variable("a"), nullptr);
    // After the reset, f is no longer a function, so it can name a variable.
    run("f = 2 * M_PI;");  // a plain name again
    EXPECT_NEAR(number("f"), 2 * M_PI, 1e-12);
}

TEST_F(InterpreterTest, QuitStopsTheCommandOnceTheHandlerReturns)
{
    bool quitted = false;
    SetQuitHandler([&quitted] { quitted = true; });
    // quit acts as it is read, even under if (0), and the rest of the command does not run.
    run("x = 1; if (0) quit; y = 2;");
    EXPECT_TRUE(quitted);
    EXPECT_EQ(number("x"), 1);
    EXPECT_EQ(variable("y"), nullptr);
    run("function [y] = cut() { quit; }");
    SetQuitHandler(nullptr);
    // A body that holds quit is not kept as a definition.
    EXPECT_EQ(FunctionTable.count("cut"), 0u);
}

} // namespace
