/*
 * Tests the listing built-ins by sending console text to a capturing sink and by swapping in test
 * scopes, constants and functions. SetUp and TearDown keep the installed sink and ScopeStack and
 * put them back after each test. Each call passes one Real argument, which the listings ignore,
 * and checks that there is one Real result.
 */
#include "Builtins.h"
#include "ConsoleOutput.h"
#include "DataFactory.h"
#include "InterpreterTables.h"
#include "Node.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

// Collects console text; addresses are masked so the layout can be compared.
class CapturingSink : public ConsoleSink {
public:
    void write(const std::string& text) override { this->text += text; }
    // Replacing hex addresses with ADDR lets whole lines be compared wherever the objects happen
    // to be placed.
    std::string masked() const { return std::regex_replace(text, std::regex("0x[0-9a-f]+"), "ADDR"); }
    std::string text;
};

class ListingBuiltinsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Kept so TearDown can reinstall it; otherwise later tests would write into a sink that no
        // longer exists.
        previous_ = ConsoleSinkInstalled();
        InstallConsoleSink(&sink_);
        savedScopes_ = ScopeStack;
        // Two scopes, so the listing shows stack levels 0 and 1.
        ScopeStack = {&global_, &local_};
    }
    void TearDown() override
    {
        ScopeStack = savedScopes_;
        InstallConsoleSink(previous_);
        FreeTemporaries();
    }

    double call(BuiltinFunction handler)
    {
        // The value 5 is never read; it shows that arguments are ignored.
        std::vector<Data*> arguments{NewReal(5, "")};
        std::vector<Data*> results;
        Data* value = handler(arguments, results);
        // Each listing must deliver exactly one result.
        EXPECT_EQ(results.size(), 1u);
        EXPECT_EQ(value->type, RealType);
        return static_cast<Real*>(value)->value;
    }

    CapturingSink sink_;
    ConsoleSink* previous_ = nullptr;
    std::vector<Scope*> savedScopes_;
    Scope global_, local_;
};

TEST_F(ListingBuiltinsTest, VariablesOfEveryLevelInNameOrder)
{
    Real x(3, "x");
    String s("hi", "s");
    Matrix m(TNT::Matrix<double>(2, 3, 0.0), "m");
    Real y(0.5, "");
    // Inserted as x, s, m, but the expected text lists m, s, x: the scope gives its names in
    // sorted order.
    global_ = {{"x", &x}, {"s", &s}, {"m", &m}};
    local_ = {{"y", &y}};

    // 4 is the three globals plus the one local.
    EXPECT_EQ(call(Builtin_lsVars), 4);
    EXPECT_EQ(sink_.masked(),
              "stack level: 0\n"
              "\t[m,\tADDR]\t\t[m,\t2x3 matrix]\n"
              "\t[s,\tADDR]\t\t[s,\thi]\n"
              "\t[x,\tADDR]\t\t[x,\t3]\n"
              "stack level: 1\n"
              "\t[y,\tADDR]\t\t[y,\t0.5]\n");
}

TEST_F(ListingBuiltinsTest, ConstantsFunctionsAndMemory)
{
    std::map<std::string, Data*> savedConstants = ConstantTable;
    Real pi(3.14159, "M_PI"), max(32767, "RAND_MAX");
    // RAND_MAX is given first yet listed second, again by name order.
    ConstantTable = {{"RAND_MAX", &max}, {"M_PI", &pi}};
    EXPECT_EQ(call(Builtin_lsConsts), 2);
    EXPECT_EQ(sink_.text, "[M_PI,\t3.14159]\n[RAND_MAX,\t32767]\n");
    ConstantTable = savedConstants;

    sink_.text.clear();
    std::map<std::string, Node*> savedFunctions = FunctionTable;
    // A null definition is still listed.
    FunctionTable = {{"f", nullptr}};
    EXPECT_EQ(call(Builtin_lsFuncs), 1);
    // How a null pointer prints depends on the library, so any text between the brackets is
    // accepted.
    EXPECT_TRUE(std::regex_match(sink_.text, std::regex("\\[f,\t.*\\]\t\n"))) << sink_.text;
    FunctionTable = savedFunctions;

    sink_.text.clear();
    std::vector<Data*> arguments, results;
    // Read before the call: the built-in reads both counts before it allocates its result.
    const int nodes = NodeCount, values = DataCount;
    Data* total = Builtin_lsMem(arguments, results);
    EXPECT_EQ(static_cast<Real*>(total)->value, nodes + values);
    EXPECT_EQ(sink_.text, "Number of allocated Node objects: " + std::to_string(nodes)
                              + "\nNumber of allocated Data objects: " + std::to_string(values) + "\n");
}

} // namespace
