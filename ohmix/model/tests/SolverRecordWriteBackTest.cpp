// What a Newton-Raphson solution writes back into the records: a value it
// leaves as it was read is written as read, one it changes in full.

#include "Ieee14Edits.h"
#include "RecordLineFields.h"
#include "SolverTestSupport.h"

#include <gtest/gtest.h>

#include <rawcase/PTIRealText.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

using namespace solvertest;

namespace {

std::string PrintedRaw(Net& net)
{
    std::ostringstream os;
    net.PrintRaw(os);
    return os.str();
}

constexpr std::size_t VAField = 8; // I, IDE, PL, QL, GL, BL, AREA, VM, VA, ...

} // namespace

// IEEE 14 with a 116 MW unit at PV bus 2 and bus 6's unit fixed at 14.9
// Mvar, solved: the printed case holds every record as the solution left it,
// read back bit for bit, and every field the solution does not change
// exactly as the file gave it: the units' MW at generator buses, the fixed
// unit's Mvar, the VM of buses under voltage control, and everything else
// but the swing unit's output, the other units' Mvar, the load buses'
// voltages and the angles.
TEST(SolverRecordWriteBack, UnchangedFieldsOfASolvedCaseArePrintedAsRead)
{
    const std::string input = Ieee14WithUnitFixedAt14_9Mvar(Ieee14WithUnitAt116MW(Ieee14Text()));
    const auto read = NetFromRaw(input);
    auto net = NetFromRaw(input);
    ASSERT_TRUE(net->Valid);
    const TNT::Matrix<double> result = net->NewtonRaphson();
    ASSERT_EQ(result[0][0], 1);
    ASSERT_EQ(BusByNumber(*net, 2).Type, 2);

    const std::string printed = PrintedRaw(*net);
    const auto reread = NetFromRaw(printed);
    ASSERT_TRUE(reread->Valid);
    ASSERT_EQ(reread->BusRecords.size(), read->BusRecords.size());
    ASSERT_EQ(reread->GenRecords.size(), read->GenRecords.size());
    for (std::size_t k = 0; k < read->BusRecords.size(); ++k) {
        const PTIBus& solved = net->BusRecords[k];
        EXPECT_TRUE(reread->BusRecords[k] == solved) << "bus " << solved.I();
        PTIBus expected = read->BusRecords[k];
        if (expected.IDE() != 3)
            expected.VA() = solved.VA();
        if (solved.Type != 2 && solved.Type != 3)
            expected.VM() = solved.VM();
        EXPECT_TRUE(solved == expected) << "bus " << solved.I();
    }
    for (std::size_t k = 0; k < read->GenRecords.size(); ++k) {
        const PTIGenerator& solved = net->GenRecords[k];
        EXPECT_TRUE(reread->GenRecords[k] == solved) << "unit at " << solved.I();
        PTIGenerator expected = read->GenRecords[k];
        if (solved.I() != 6)
            expected.QG() = solved.QG();
        if (solved.I() == 1)
            expected.PG() = solved.PG();
        EXPECT_TRUE(solved == expected) << "unit at " << solved.I();
    }
    EXPECT_EQ(RecordField(printed, {"2", "'1 '"}, 2), PTIRealText(116.0));
    EXPECT_EQ(RecordField(printed, {"6", "'1 '"}, 3), PTIRealText(14.9));
}

// With tolerances no mismatch exceeds, no iteration runs and the solution
// writes back the voltages it started from: every bus record as read, its
// VA also as text (-10.3300 at bus 4, which degrees to radians and back
// give as -10.330000000000002).
TEST(SolverRecordWriteBack, VoltagesASolutionStartsAndEndsWithAreWrittenAsRead)
{
    const std::string input = Ieee14Text();
    const auto read = NetFromRaw(input);
    auto net = NetFromRaw(input);
    net->NRMaxPMis = net->NRMaxQMis = 1e9;
    const TNT::Matrix<double> result = net->NewtonRaphson();
    ASSERT_EQ(result[0][3], 0);

    const std::string printed = PrintedRaw(*net);
    for (std::size_t k = 0; k < read->BusRecords.size(); ++k) {
        const int number = read->BusRecords[k].I();
        EXPECT_TRUE(net->BusRecords[k] == read->BusRecords[k]) << "bus " << number;
        const std::string bus = std::to_string(number);
        EXPECT_EQ(RecordField(printed, {bus}, VAField), RecordField(input, {bus}, VAField))
            << "bus " << number;
    }
    EXPECT_EQ(RecordField(printed, {"4"}, VAField), "-10.3300");
}
