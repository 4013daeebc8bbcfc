/*
 * Checks where ConsoleOut, ConsoleErr and ConsoleWrite send text while a recording sink is
 * installed, and which errors ConsoleErrorCount counts.
 */
#include "ConsoleOutput.h"

#include <gtest/gtest.h>
#include <iostream>
#include <sstream>

namespace {
struct RecordingSink : ConsoleSink {
    std::string text;
    void write(const std::string& t) override { text += t; }
};

struct ConsoleOutputTest : ::testing::Test {
    RecordingSink sink;
    void SetUp() override { InstallConsoleSink(&sink); }
    // The sink is removed after each test, so later tests write to the real streams.
    void TearDown() override { InstallConsoleSink(nullptr); }
};
}

TEST_F(ConsoleOutputTest, StandardStreamsReachTheConsole)
{
    ConsoleOut("a", std::cout);
    ConsoleOut("b", std::cerr);
    ConsoleErr("c", std::cerr);
    // An error aimed at std::cout still reaches the sink, as does ConsoleWrite.
    ConsoleErr("d", std::cout);
    ConsoleWrite("e");
    EXPECT_EQ(sink.text, "abcde");
}

TEST_F(ConsoleOutputTest, OtherStreamsReceiveTheTextDirectly)
{
    std::ostringstream file;
    ConsoleOut("x", file);
    ConsoleErr("y", file);
    EXPECT_EQ(file.str(), "xy");
    EXPECT_EQ(sink.text, "");
}

TEST_F(ConsoleOutputTest, OnlyNonEmptyErrorsForTheConsoleAreCounted)
{
    std::ostringstream file;
    // The count is process-wide and never reset, so only its change is checked. The empty text and
    // the file error add nothing, and the two errors below add two.
    const int before = ConsoleErrorCount();
    ConsoleOut("out", std::cout);
    ConsoleOut("out", std::cerr);
    ConsoleErr("", std::cerr);
    ConsoleErr("to a file", file);
    EXPECT_EQ(ConsoleErrorCount(), before);
    ConsoleErr("one", std::cerr);
    ConsoleErr("two", std::cout);
    EXPECT_EQ(ConsoleErrorCount(), before + 2);
}
