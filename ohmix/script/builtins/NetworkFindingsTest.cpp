// SSNet, and the console model reading a stream, on raw cases with one
// finding of the network build each: the refusal or notice names the file
// (or "(stream)") and the record's line.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "BuiltinCallsForTests.h"
#include "CaseFindings.h"
#include "ConsoleText.h"
#include "InterpreterTables.h"
#include "Net.h"
#include "TestFolder.h"

namespace {

class NetworkFindingsTest : public ::testing::Test {
protected:
    void TearDown() override { ClearNetworks(); }

    TestFolder folder_;
};

} // namespace

// A refused case fails SSNet with the placed text and stores nothing; a
// notice goes to the console and the network is stored.
TEST_F(NetworkFindingsTest, SSNetNamesTheFileAndTheRecordsLine)
{
    const std::string path = folder_ / "case.raw";
    for (const CaseFinding& row : CaseFindings()) {
        std::ofstream(path) << CaseFindingText(row);
        const std::string placed = CaseFindingPlaced(row, path, row.ModelText);
        ConsoleText console;
        const std::string refusal = RefusalOf(Builtin_SSNet, {"net", path, std::string(), std::string()});
        EXPECT_EQ(refusal, row.ModelRefuses ? placed : "") << row.Name;
        EXPECT_EQ(console.text(), row.ModelRefuses ? "" : placed + "\n") << row.Name;
        EXPECT_EQ(NetTable.count("net"), row.ModelRefuses ? 0u : 1u) << row.Name;
        ClearNetworks();
    }
}

// The same cases read from a stream that has no name.
TEST_F(NetworkFindingsTest, AStreamIsNamedAsSuch)
{
    for (const CaseFinding& row : CaseFindings()) {
        std::istringstream in(CaseFindingText(row));
        const std::string placed = CaseFindingPlaced(row, "(stream)", row.ModelText);
        ConsoleText console;
        Net net;
        EXPECT_EQ(net.ReadRaw(in), !row.ModelRefuses) << row.Name;
        EXPECT_EQ(net.ErrorMessage, row.ModelRefuses ? placed : "") << row.Name;
        EXPECT_EQ(console.text(), row.ModelRefuses ? "" : placed + "\n") << row.Name;
    }
}
