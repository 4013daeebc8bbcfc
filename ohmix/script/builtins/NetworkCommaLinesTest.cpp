// SSNet on raw cases with a line that begins with a comma: what it says,
// naming the file and the line, and whether it stores a network.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "BuiltinCallsForTests.h"
#include "CommaFirstLines.h"
#include "ConsoleText.h"
#include "InterpreterTables.h"
#include "Net.h"
#include "TestFolder.h"

namespace {

class NetworkCommaLinesTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        ClearNetworks();
    }

    TestFolder folder_;
};

} // namespace

// A bus line refuses the case at its line and stores nothing; any other
// record at bus 0 is left out with a notice at its line, and the network is
// stored.
TEST_F(NetworkCommaLinesTest, SSNetNamesTheFileAndLineOfALineThatBeginsWithAComma)
{
    const std::string path = folder_ / "case.raw";
    for (const CommaFirstLine& row : CommaFirstLines()) {
        std::ofstream(path) << CommaFirstLineCase(row);
        const std::string place = "File: " + path + " line: " + std::to_string(row.Line) + " ";
        ConsoleText console;
        const std::string refusal = RefusalOf(Builtin_SSNet, {"net", path, std::string(), std::string()});
        const bool stored = NetTable.count("net") != 0;
        if (row.Refused) {
            EXPECT_EQ(refusal, place + CommaFirstBusRefusal(row)) << row.Line;
            EXPECT_EQ(console.text(), "") << row.Line;
            EXPECT_FALSE(stored) << row.Line;
            continue;
        }
        EXPECT_EQ(refusal, "") << row.Line;
        const std::string notice =
            row.ModelKind ? place + "Unknown bus number 0 in " + row.ModelKind + " data\n" : "";
        EXPECT_EQ(console.text(), notice) << row.Line;
        ASSERT_TRUE(stored) << row.Line;
        EXPECT_EQ(NetTable.at("net")->Buses.size(), 3u) << row.Line;
        delete NetTable.at("net");
        NetTable.erase("net");
    }
}
