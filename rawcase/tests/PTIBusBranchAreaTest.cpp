/*
 * Tests the bus, branch and area interchange records: reading every field, the written layout,
 * read-back after writing, and the fatal error for a wrong field count. One test checks that
 * writing a record leaves the caller's stream in float notation mode and that a value wider than
 * its column is written whole.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include <rawcase/PTIAreaInterchange.h>
#include <rawcase/PTIBranch.h>
#include <rawcase/PTIBus.h>

#include "RecordTestSupport.h"

namespace {

// A bus line has exactly twelve fields. Eleven or thirteen fields are fatal (see the death test).
const std::string BusLine =
    "      9, 1,    29.500,    16.600,     0.000,    19.000,   1,1.05600,  -14.9400,"
    "'BUS-9       ',100.0000,   2";

TEST(PTIBus, ParsesEveryFieldOfABusLine)
{
    const PTIBus bus(BusLine);
    EXPECT_EQ(bus.I(), 9);
    EXPECT_EQ(bus.IDE(), 1);
    EXPECT_DOUBLE_EQ(bus.PL(), 29.5);
    EXPECT_DOUBLE_EQ(bus.QL(), 16.6);
    EXPECT_DOUBLE_EQ(bus.GL(), 0.0);
    EXPECT_DOUBLE_EQ(bus.BL(), 19.0);
    EXPECT_EQ(bus.AREA(), 1);
    EXPECT_DOUBLE_EQ(bus.VM(), 1.056);
    EXPECT_DOUBLE_EQ(bus.VA(), -14.94);
    EXPECT_EQ(bus.NAME(), "'BUS-9       '");
    EXPECT_DOUBLE_EQ(bus.BASKV(), 100.0);
    EXPECT_EQ(bus.ZONE(), 2);
}

// An empty field, between two commas, is no text in a number field: it
// reads as 0, in integer and real fields alike, whatever the record's own
// default.
TEST(PTIBus, EmptyFieldReadsAsZeroAndNamesStayAsGiven)
{
    // PL, AREA, VM and VA are left empty here. AREA reads 0 even though a default record holds 1.
    // The unquoted name stays unquoted and is written right-aligned in ten columns.
    const PTIBus bus("3,2,,5,0,0,,,0,NORTH,138,1");
    EXPECT_DOUBLE_EQ(bus.PL(), 0.0);
    EXPECT_DOUBLE_EQ(bus.QL(), 5.0);
    EXPECT_EQ(bus.AREA(), 0);
    EXPECT_EQ(bus.VM(), 0.0);
    EXPECT_EQ(bus.NAME(), "NORTH");
    EXPECT_NE(PTIWritten(bus).find(",     NORTH,"), std::string::npos);

    // The empty ISW and PTOL both read 0, while a default area record has PTOL 10.
    const PTIAreaInterchange area("1,,0.0,,'AREA1'");
    EXPECT_EQ(area.ISW(), 0);
    EXPECT_EQ(area.PTOL(), 0.0);
}

TEST(PTIBus, DefaultRecordIsWrittenInTheBusLayout)
{
    // The default record holds I -1 and the name '--------', and both are written in the usual
    // columns.
    EXPECT_EQ(PTIWritten(PTIBus()), "        -1,1,    0.0000,    0.0000,    0.0000,    0.0000,"
                                 "   1,1.0000,   0.0000,'--------',   0.0000,   1");
}

TEST(PTIBus, WrittenRecordReadsBackAsStored)
{
    PTIBus bus(BusLine);
    // -14.94004 needs a fifth decimal. The written record must keep it, and it must keep a name
    // longer than the column, for the exact read-back below to hold.
    bus.VA() = -14.94004;
    bus.NAME() = "'A NAME LONGER THAN TEN'";
    const PTIBus back = RoundTrip(bus);
    EXPECT_EQ(back.I(), 9);
    EXPECT_EQ(back.VA(), -14.94004);
    EXPECT_EQ(back.NAME(), "'A NAME LONGER THAN TEN'");
    EXPECT_EQ(PTIWritten(back), PTIWritten(bus));
}

TEST(PTIBusDeathTest, WrongFieldCountIsFatal)
{
    // Eleven fields. The pattern is anchored at both ends and requires the source file and line
    // ahead of the message.
    EXPECT_PTI_FATAL(PTIBus("1,1,0,0,0,0,1,1.0,0,'A',100"),
                     "^File: rawcase/src/PTIBusFields\\.cpp line: [0-9]+ "
                     "Error parsing bus data\n$");
    // Thirteen fields is fatal as well, so only twelve is accepted.
    EXPECT_PTI_FATAL(PTIBus("1,1,0,0,0,0,1,1.0,0,'A',100,1,9"), "Error parsing bus data");
    EXPECT_PTI_FATAL(PTIBus(""), "Error parsing bus data");
}

TEST(PTIWriterFrame, RestoresTheCallersFlagsAndNeverCutsAValue)
{
    std::ostringstream os;
    // Scientific notation is set before writing, so the check after writing shows the writer did
    // not leave its own notation in place.
    os.setf(std::ios::scientific, std::ios::floatfield);
    PTIBus bus;
    bus.PL() = 123456789.0;
    os << bus;
    // 123456789 is wider than the ten-column PL field and is still written with every digit.
    EXPECT_NE(os.str().find(",123456789.0000,"), std::string::npos);
    EXPECT_EQ(os.flags() & std::ios::floatfield, std::ios::scientific);
    EXPECT_EQ(os.precision(), 4);
    EXPECT_EQ(os.fill(), ' ');
}

// A branch line has sixteen fields, ending with ST. Fifteen are fatal.
const std::string BranchLine =
    "      4,      7,'BL',  0.00000,  0.20912,  0.00000, 100.00, 110.00, 120.00,0.97800,"
    "  2.500, 0.00100, 0.00200, 0.00300, 0.00400, 1";

TEST(PTIBranch, ParsesAndWritesTheBranchLayout)
{
    const PTIBranch branch(BranchLine);
    EXPECT_EQ(branch.I(), 4);
    EXPECT_EQ(branch.J(), 7);
    EXPECT_EQ(branch.CKT(), "'BL'");
    EXPECT_DOUBLE_EQ(branch.X(), 0.20912);
    EXPECT_DOUBLE_EQ(branch.RATEC(), 120.0);
    EXPECT_DOUBLE_EQ(branch.RATIO(), 0.978);
    EXPECT_DOUBLE_EQ(branch.ANGLE(), 2.5);
    EXPECT_DOUBLE_EQ(branch.BJ(), 0.004);
    EXPECT_EQ(branch.ST(), 1);
    // X (0.20912) is written with five decimals, while 0.978 is padded to four. A value is written
    // with more digits when it needs them.
    EXPECT_EQ(PTIWritten(branch), "     4,     7,'BL',  0.0000, 0.20912, 0.0000,100.0000,"
                               "110.0000,120.0000, 0.9780, 2.5000,   0.0010,   0.0020,   0.0030,"
                               "   0.0040,1");
}

TEST(PTIBranch, RoundTripKeepsEveryField)
{
    const PTIBranch branch(BranchLine);
    const PTIBranch back = RoundTrip(branch);
    EXPECT_EQ(back.RATEC(), 120.0);
    EXPECT_EQ(back.RATEB(), 110.0);
    EXPECT_EQ(back.X(), 0.20912);
    EXPECT_EQ(back.CKT(), "'BL'");
    EXPECT_EQ(PTIWritten(back), PTIWritten(branch));
}

TEST(PTIBranch, MeteredEndSignsRoundTrip)
{
    for (const char* ends : {"-4,      7", "      4,     -7", "-4,-7"}) {
        const PTIBranch branch(ends + BranchLine.substr(BranchLine.find(",'BL'")));
        const PTIBranch back = RoundTrip(branch);
        EXPECT_LT(std::min(branch.I(), branch.J()), 0) << ends;
        EXPECT_EQ(back.I(), branch.I()) << ends;
        EXPECT_EQ(back.J(), branch.J()) << ends;
        EXPECT_EQ(PTIWritten(back), PTIWritten(branch));
    }
}

TEST(PTIBranch, CopyAndAssignmentCarryRATEC)
{
    const PTIBranch branch(BranchLine);
    const PTIBranch copy(branch);
    PTIBranch assigned;
    assigned = branch;
    EXPECT_DOUBLE_EQ(copy.RATEC(), 120.0);
    EXPECT_DOUBLE_EQ(assigned.RATEC(), 120.0);
    EXPECT_EQ(assigned.CKT(), "'BL'");
}

TEST(PTIBranchDeathTest, WrongFieldCountIsFatal)
{
    // Fifteen fields, one short of the sixteen a branch needs.
    EXPECT_PTI_FATAL(PTIBranch("1,2,'1',0.1,0.2,0,0,0,0,0,0,0,0,0,0"),
                     "Error parsing branch data");
}

TEST(PTIAreaInterchange, ParsesAndRoundTrips)
{
    // An area line has five fields, the last being the quoted name.
    const PTIAreaInterchange area("   1,      0,     0.0,  3.000,'            '");
    EXPECT_EQ(area.I(), 1);
    EXPECT_EQ(area.ISW(), 0);
    EXPECT_DOUBLE_EQ(area.PTOL(), 3.0);
    EXPECT_EQ(area.ARNAME(), "'            '");
    EXPECT_EQ(PTIWritten(area), "     1,     0,   0.0000,   3.0000,'            '");
    EXPECT_EQ(PTIWritten(RoundTrip(area)), PTIWritten(area));
    EXPECT_EQ(PTIWritten(PTIAreaInterchange()), "    -1,     0,   0.0000,  10.0000,'        '");
}

TEST(PTIAreaInterchangeDeathTest, WrongFieldCountIsFatal)
{
    // Six fields, one more than an area line has.
    EXPECT_PTI_FATAL(PTIAreaInterchange("1,0,0.0,3.0,'A',7"),
                     "Error parsing Area Interchange Data\\.");
}

} // namespace
