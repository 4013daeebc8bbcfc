// Inputs that nest or chain without bound must neither overflow the stack
// nor be refused: they run on a thread with a small stack here, so a
// recursive walk of a long chain would crash the test.
#include "InterpreterFixture.h"

#include <pthread.h>

#include <functional>

namespace {

constexpr std::size_t SmallStack = 512 * 1024;

void RunOnSmallStack(std::function<void()> work)
{
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, SmallStack), 0);
    pthread_t thread;
    auto body = [](void* w) -> void* {
        (*static_cast<std::function<void()>*>(w))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, body, &work), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

std::string Repeated(const std::string& piece, int count, const std::string& separator = " ")
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += (i ? separator : "") + piece;
    return text;
}

} // namespace

TEST_F(InterpreterTest, LongChainsAndStatementListsRunOnASmallStack)
{
    const int n = 50000;
    RunOnSmallStack([&] {
        run("x = " + Repeated("1", n, " + ") + ";");
        run("c = 3 * " + Repeated("2", n, " - ") + " < 0 && 1 || 0;");
        run("k = 0; while (k < 1) { " + Repeated("k = k + 1;", n) + " }");
        run("function [r] = sum(a) { " + Repeated("r = r + a;", n) + " }");
        run("s = sum(2);");
    });
    EXPECT_EQ(number("x"), n);
    EXPECT_EQ(number("c"), 1);
    EXPECT_EQ(number("k"), n);
    EXPECT_EQ(number("s"), 2.0 * n);
}

TEST_F(InterpreterTest, RecursionIsRefusedBeforeTheStackRunsOut)
{
    run("function [y] = depth(n) { if (n <= 0) y = 0; else y = 1 + depth(n - 1); }");
    std::string refused;
    RunOnSmallStack([&] {
        refused = run("d = depth(900);");
        run("e = depth(10);");
    });
    EXPECT_NE(refused.find("Function calls nested too deeply:"), std::string::npos);
    EXPECT_EQ(variable("d"), nullptr);
    EXPECT_EQ(number("e"), 10);
    EXPECT_EQ(ScopeStack.size(), 1u);
}
