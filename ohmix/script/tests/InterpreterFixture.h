/*
 * Provides the fixture for the interpreter tests. The interpreter starts once per process, and
 * each test begins with an empty global scope and a recording sink whose text run returns. Lookups
 * read the global scope directly and mark the test failed when a name is missing or has the wrong
 * type.
 */
#ifndef OHMIX_INTERPRETER_FIXTURE_H
#define OHMIX_INTERPRETER_FIXTURE_H

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "ConsoleOutput.h"
#include "Data.h"
#include "DataFactory.h"
#include "Interpreter.h"
#include "InterpreterTables.h"
#include "Node.h"

// Runs console commands against the one interpreter of the test process and
// records the console text. The interpreter starts once; each test begins
// with an empty global scope.
class InterpreterTest : public ::testing::Test {
protected:
    // Collects every console write, so run can return what one command printed.
    struct RecordingSink : ConsoleSink {
        std::string text;
        void write(const std::string& t) override { text += t; }
    };

    static void SetUpTestSuite()
    {
        // The guard is static, so a derived suite such as ScannerTest does not start the
        // interpreter again.
        static bool started = false;
        if (!started) {
            InitInterpreter();
            started = true;
        }
    }

    void SetUp() override
    {
        // Each global value is deleted before the map is cleared. Function definitions are left in
        // place.
        for (auto& entry : GlobalScope())
            delete entry.second;
        GlobalScope().clear();
        InstallConsoleSink(&sink_);
    }

    // Uninstalled so the sink, a member of this fixture, receives no writes after the test.
    void TearDown() override { InstallConsoleSink(nullptr); }

    // Runs one command (a "\n" is appended) and returns the console text it wrote.
    std::string run(const std::string& command)
    {
        // Cleared first, so the result holds only this command's output.
        sink_.text.clear();
        RunConsoleCommand(command + "\n");
        return sink_.text;
    }

    Data* variable(const std::string& name)
    {
        auto it = GlobalScope().find(name);
        return it == GlobalScope().end() ? nullptr : it->second;
    }

    double number(const std::string& name)
    {
        Data* v = variable(name);
        EXPECT_TRUE(v && v->type == RealType) << name << " is not a number";
        // NaN on failure makes any later equality check fail too.
        return v && v->type == RealType ? static_cast<Real*>(v)->value : std::nan("");
    }

    TNT::Matrix<double> matrix(const std::string& name)
    {
        Data* v = variable(name);
        EXPECT_TRUE(v && v->type == MatrixType) << name << " is not a matrix";
        return v && v->type == MatrixType ? static_cast<Matrix*>(v)->value : TNT::Matrix<double>();
    }

    std::string text(const std::string& name)
    {
        Data* v = variable(name);
        EXPECT_TRUE(v && v->type == StringType) << name << " is not a string";
        return v && v->type == StringType ? static_cast<String*>(v)->value : std::string();
    }

    // Matrix rows written as "a b; c d".
    static std::string rows(const TNT::Matrix<double>& m)
    {
        std::string s;
        // TNT matrices are indexed from 1.
        for (int i = 1; i <= m.num_rows(); ++i) {
            if (i > 1)
                s += "; ";
            for (int j = 1; j <= m.num_cols(); ++j) {
                if (j > 1)
                    s += " ";
                char buffer[32];
                // %g prints 0.25 as 0.25 and infinity as inf.
                std::snprintf(buffer, sizeof buffer, "%g", m(i, j));
                s += buffer;
            }
        }
        return s;
    }

    RecordingSink sink_;
};

#endif
