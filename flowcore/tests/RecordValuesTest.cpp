// What the library gives back of its records, printed or asked for: a value
// the solution leaves as it was read is given as read, bit for bit, not as
// its round trip through per unit or radians.

#include <flowcore/Net.h>

#include "FlowcoreTestCases.h"
#include "Ieee14Edits.h"
#include "RecordLineFields.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using namespace flowcore_test;

namespace {

std::string PrintedRaw(Net& net)
{
    std::ostringstream out;
    net.PrintRaw(out);
    return out.str();
}

// Fields of the file's bus records and of the printer's bus lines.
constexpr std::size_t FileVM = 7, FileVA = 8;
constexpr std::size_t PrintedVM = 8, PrintedVA = 9;

// Every bus line of the printed case carries the file's voltage: the
// magnitude as the same double, the angle also as the same text.
void ExpectVoltagesAsRead(const std::string& printed, const std::string& input, const char* when)
{
    for (int number = 1; number <= 14; ++number) {
        const std::string bus = std::to_string(number);
        EXPECT_EQ(std::stod(RecordField(printed, {bus}, PrintedVM)),
                  std::stod(RecordField(input, {bus}, FileVM)))
            << when << ", bus " << number;
        EXPECT_EQ(RecordField(printed, {bus}, PrintedVA), RecordField(input, {bus}, FileVA))
            << when << ", bus " << number;
    }
}

// IEEE 14 with bus 2's unit at 116 MW and 232.4 Mvar (Ieee14WithUnitAt116MW)
// and a unit out of service beside it, of 33 MW and 7 Mvar.
std::string Ieee14WithUnitAt116MWAndOneOutOfService()
{
    const std::string unit = "     2,'1 ',   116.000,   232.400,";
    return Ieee14Edited(Ieee14WithUnitAt116MW(Ieee14Text()), unit,
                        "     2,'9 ',    33.000,     7.000,    50.000,   -50.000,1.04500,     0,   100.000,"
                        "   0.00000,   1.00000,   0.00000,   0.00000,   1.00000,0,  100.0,     0.000,     0.000\n"
                            + unit);
}

}  // namespace

// IEEE 14 printed as read and after a solution that runs no iteration:
// -10.33 degrees at bus 4 is printed -10.3300, not -10.330000000000002. A
// solved case keeps the PV buses' magnitudes and the swing bus's voltage.
TEST(RecordValues, BusLinesCarryTheVoltagesAsRead)
{
    const std::string input = Ieee14Text();
    std::istringstream in(input);
    Net net(in);
    ExpectVoltagesAsRead(PrintedRaw(net), input, "read");
    EXPECT_EQ(RecordField(PrintedRaw(net), {"4"}, PrintedVA), "-10.3300");

    net.NRMaxPMis() = net.NRMaxQMis() = 1e9;
    ASSERT_EQ(net.NewtonRaphson(), 0);
    ExpectVoltagesAsRead(PrintedRaw(net), input, "no iteration");

    net.NRMaxPMis() = net.NRMaxQMis() = 1e-8;
    ASSERT_GT(net.NewtonRaphson(), 0);
    ASSERT_TRUE(net.NRConverged());
    const std::string solved = PrintedRaw(net);
    for (const char* bus : {"1", "2", "3", "6", "8"})
        EXPECT_EQ(std::stod(RecordField(solved, {bus}, PrintedVM)),
                  std::stod(RecordField(input, {bus}, FileVM)))
            << "bus " << bus;
    EXPECT_EQ(RecordField(solved, {"1"}, PrintedVA), RecordField(input, {"1"}, FileVA));
    EXPECT_NE(RecordField(solved, {"4"}, PrintedVA), RecordField(input, {"4"}, FileVA));
}

// GetGen and GetLoad give the records' MW and Mvar where the network holds
// them as read (116 MW at PV bus 2, the loads of 14.9 MW and 1.8 Mvar),
// before and after a solution; the reactive generation the solution shares
// anew, and the swing unit's MW, are its own. A unit out of service counts
// in no bus's Mvar.
TEST(RecordValues, OutputsAsReadAreTheRecordsValues)
{
    std::istringstream in(Ieee14WithUnitAt116MWAndOneOutOfService());
    Net net(in);
    const std::string unit = "'1 '";
    EXPECT_EQ(net.GetGen(2, unit), std::complex<double>(116.0, 232.4));
    EXPECT_EQ(net.GetLoad(14, "'BUS-14      '"), std::complex<double>(14.9, 5.0));
    EXPECT_EQ(net.GetLoad(11, "'BUS-11      '"), std::complex<double>(3.5, 1.8));

    net.NRMaxPMis() = net.NRMaxQMis() = 1e-8;
    ASSERT_GT(net.NewtonRaphson(), 0);
    ASSERT_TRUE(net.NRConverged());
    const Bus& bus2 = net.Buses()[net.Glob2IntBNum().at(2)];
    ASSERT_EQ(bus2.Type, 2);
    EXPECT_EQ(net.GetGen(2, unit).real(), 116.0);
    EXPECT_EQ(net.GetGen(2, unit).imag(), net.PBase() * bus2.GenSum.imag());
    EXPECT_NE(net.GetGen(2, unit).imag(), 232.4);
    EXPECT_EQ(net.GetGen(1, unit).real(), net.PBase() * net.Buses()[0].GenSum.real());
    EXPECT_EQ(net.GetLoad(14, "'BUS-14      '"), std::complex<double>(14.9, 5.0));

    // Without reactive sharing the solution leaves every unit's Mvar as read.
    std::istringstream again(Ieee14WithUnitAt116MWAndOneOutOfService());
    Net kept(again);
    kept.CostQAvailable() = true;
    kept.NRMaxPMis() = kept.NRMaxQMis() = 1e-8;
    ASSERT_GT(kept.NewtonRaphson(), 0);
    EXPECT_EQ(kept.GetGen(2, unit), std::complex<double>(116.0, 232.4));
}
