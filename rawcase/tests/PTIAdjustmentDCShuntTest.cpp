/*
 * Tests the transformer adjustment, two-terminal DC and switched shunt records. Each record is
 * built from text, checked field by field through its accessors, compared with its written text
 * from PTIWritten, and read back through RoundTrip. EXPECT_PTI_FATAL checks that a short record or
 * a rejected bus ends the run with the quoted message. BName2BNum is a global map from bus names
 * to numbers shared by every test, so a test that needs a name to be unknown clears it first.
 */
#include <string>

#include <gtest/gtest.h>

#include <rawcase/PTIBusNames.h>
#include <rawcase/PTISwitchedShunt.h>
#include <rawcase/PTITransformerAdjustment.h>
#include <rawcase/PTITwoTerminalDC.h>

#include "RecordTestSupport.h"

namespace {

TEST(PTITransformerAdjustment, ParsesWritesAndReadsBack)
{
    // The CKT field is given unquoted as 1 and is stored quoted with a trailing blank, as "'1 '".
    // A default record instead holds "' 1'", with the blank first (checked at the end of this
    // test).
    const PTITransformerAdjustment adj("4, 7, 1, 0, 1.1, 0.9, 1.05, 0.95, 0.0125, 3");
    EXPECT_EQ(adj.I(), 4);
    EXPECT_EQ(adj.J(), 7);
    EXPECT_EQ(adj.CKT(), "'1 '");
    EXPECT_EQ(adj.ICONT(), 0);
    EXPECT_DOUBLE_EQ(adj.RMA(), 1.1);
    // RMA is the fifth field (1.1) and VMI the eighth (0.95). The fields between them are taken in
    // order, so a shifted field would change these values.
    EXPECT_DOUBLE_EQ(adj.VMI(), 0.95);
    EXPECT_DOUBLE_EQ(adj.STEP(), 0.0125);
    EXPECT_EQ(adj.TABLE(), 3);
    // In the layout, bus numbers take six columns, the four limits take four decimals, STEP takes
    // ten columns and TABLE four.
    EXPECT_EQ(PTIWritten(adj), "     4,     7,'1 ',     0, 1.1000, 0.9000, 1.0500, 0.9500,"
                            "    0.0125,   3");
    EXPECT_EQ(PTIWritten(RoundTrip(adj)), PTIWritten(adj));
    EXPECT_EQ(PTITransformerAdjustment().CKT(), "' 1'");
}

// A minus sign on I or J marks the metered end: it is kept as read and
// written back unchanged.
TEST(PTITransformerAdjustment, MeteredEndSignsRoundTrip)
{
    const PTITransformerAdjustment adj("-4, 7, 1, 0, 1.1, 0.9, 1.05, 0.95, 0.0125, 3");
    EXPECT_EQ(adj.I(), -4);
    EXPECT_EQ(adj.J(), 7);
    const PTITransformerAdjustment other("4, -7, 1, 0, 1.1, 0.9, 1.05, 0.95, 0.0125, 3");
    EXPECT_EQ(other.J(), -7);
    for (const PTITransformerAdjustment& record : {adj, other}) {
        const PTITransformerAdjustment back = RoundTrip(record);
        EXPECT_EQ(back.I(), record.I());
        EXPECT_EQ(back.J(), record.J());
        EXPECT_EQ(PTIWritten(back), PTIWritten(record));
    }
    // The sign stays inside the six-column bus field, so "-4" is written as "    -4", not in a
    // wider column.
    EXPECT_EQ(PTIWritten(adj).substr(0, 14), "    -4,     7,");
}

TEST(PTITransformerAdjustmentDeathTest, MissingFieldsAndBadBusesAreFatal)
{
    EXPECT_PTI_FATAL(PTITransformerAdjustment(" \t "),
                     "Error parsing transformer adjustment data data: I\n");
    // Nine fields, so TABLE, the tenth, is the one missing.
    EXPECT_PTI_FATAL(PTITransformerAdjustment("4,7,'1',0,1.1,0.9,1.05,0.95,0.0125"),
                     "Error parsing transformer adjustment data: TABLE\n");
    EXPECT_PTI_FATAL(PTITransformerAdjustment("4,7,'1',-5,1.1,0.9,1.05,0.95,0.0125,0"),
                     "Invalid bus number: -5\n");
    // A bus name nobody defined is no metered end.
    BName2BNum.clear();
    // With the map cleared, the name 'NOWHERE' looks up as -1. That value is refused even at I,
    // where a minus sign is otherwise kept.
    EXPECT_PTI_FATAL(PTITransformerAdjustment("'NOWHERE',7,'1',0,1.1,0.9,1.05,0.95,0.0125,0"),
                     "Invalid bus number: -1\n");
}

// The first line carries I, MDC and the other line-wide values up to RCOMP (seventh) and METER
// (ninth). The second line is the rectifier, starting at IPR, and the third is the inverter,
// starting at IPI.
const std::string DCLine1 = "1,1,5.0,100.0,500.0,400.0,0.5,0.1,'R'";
const std::string DCLine2 = "3,2,20.0,5.0,0.1,2.0,230.0,0.9,1.0,1.2,0.8,0.01";
const std::string DCLine3 = "-8,2,25.0,15.0,0.2,3.0,220.0,0.95,1.05,1.3,0.7,0.02";

TEST(PTITwoTerminalDC, ParsesItsThreeLines)
{
    const PTITwoTerminalDC dc(DCLine1, DCLine2, DCLine3);
    EXPECT_EQ(dc.I(), 1);
    EXPECT_EQ(dc.MDC(), 1);
    EXPECT_DOUBLE_EQ(dc.RCOMP(), 0.5);
    EXPECT_EQ(dc.METER(), "'R'");
    EXPECT_EQ(dc.IPR(), 3);
    EXPECT_DOUBLE_EQ(dc.ALFMN(), 5.0);
    EXPECT_DOUBLE_EQ(dc.TSTPR(), 0.01);
    EXPECT_EQ(dc.IPI(), -8);
    EXPECT_DOUBLE_EQ(dc.GAMMN(), 15.0);
    EXPECT_DOUBLE_EQ(dc.TSTPI(), 0.02);
}

TEST(PTITwoTerminalDC, WritesThreeLinesWithoutAFinalLineEnd)
{
    const PTITwoTerminalDC dc(DCLine1, DCLine2, DCLine3);
    // Each of the three lines ends with '\n' except the last. MDC is written without padding.
    EXPECT_EQ(PTIWritten(dc),
              "     1,1,   5.0000, 100.0000, 500.0000, 400.0000,   0.5000,   0.1000,'R'\n"
              "     3,     2,  20.0000,5.0000,   0.1000,   2.0000, 230.0000,   0.9000,"
              "   1.0000,   1.2000,   0.8000,   0.0100\n"
              "    -8,     2,  25.0000,15.0000,   0.2000,   3.0000, 220.0000,   0.9500,"
              "   1.0500,   1.3000,   0.7000,   0.0200");
}

TEST(PTITwoTerminalDCDeathTest, MissingFieldsAndBadBusesAreFatal)
{
    // The rectifier line has eleven fields, so its last one, TSTPR, is missing.
    EXPECT_PTI_FATAL(PTITwoTerminalDC(DCLine1, "3,2,20.0,5.0,0.1,2.0,230.0,0.9,1.0,1.2,0.8",
                                      DCLine3),
                     "Error parsing two terminal DC data: TSTPR\n");
    // The first line stops after six fields, so its seventh field is the one named.
    EXPECT_PTI_FATAL(PTITwoTerminalDC("1,1,5.0,100.0,500.0,400.0", DCLine2, DCLine3),
                     "Error parsing two terminal DC data: RCOMOP\n");
    EXPECT_PTI_FATAL(PTITwoTerminalDC("", DCLine2, DCLine3),
                     "Error parsing two terminal DC  data: I\n");
    // Replacing the leading "3" with "-3" makes IPR negative. IPR is refused while the -8 at IPI
    // in the third line is accepted.
    EXPECT_PTI_FATAL(PTITwoTerminalDC(DCLine1, "-3" + DCLine2.substr(1), DCLine3),
                     "Invalid bus number: -3\n");
}

TEST(PTISwitchedShunt, ReadsItsBlocks)
{
    // Seven fixed fields (I, MODSW, VSWHI, VSWLO, SWREM, the sixth, BINIT) come first, followed by
    // N and B pairs. Here one block has N 2 and B 9.5. Asking for N of a block past the last one
    // gives 0.
    const PTISwitchedShunt one("5, 2, 1.05, 0.95, 0, 1.0, 19.0, 2.9, 9.5");
    EXPECT_EQ(one.I(), 5);
    EXPECT_EQ(one.MODSW(), 2);
    EXPECT_DOUBLE_EQ(one.VSWHI(), 1.05);
    EXPECT_DOUBLE_EQ(one.BINIT(), 19.0);
    EXPECT_EQ(one.noBlocks(), 1);
    EXPECT_EQ(one.N(0), 2);
    EXPECT_DOUBLE_EQ(one.B(0), 9.5);
    EXPECT_EQ(one.N(1), 0);

    // There are eight pairs, the most that is accepted. The real -2.9 in the last N slot is read
    // as the integer -2.
    const PTISwitchedShunt eight("5,1,1,1,0,1,0, 1,1, 2,2, 3,3, 4,4, 5,5, 6,6, 7,7, -2.9,8");
    EXPECT_EQ(eight.noBlocks(), 8);
    EXPECT_EQ(eight.N(7), -2);
    EXPECT_DOUBLE_EQ(eight.B(6), 7.0);
}

TEST(PTISwitchedShunt, RemoteBusIsABusFieldWithoutSignTest)
{
    BName2BNum.clear();
    EXPECT_EQ(PTISwitchedShunt("5,1,1,1,'FAR',1,0,1,1").SWREM(), -1);
    EXPECT_EQ(PTISwitchedShunt("5,1,1,1,-4,1,0,1,1").SWREM(), -4);
}

TEST(PTISwitchedShunt, WrittenRecordReadsBack)
{
    const PTISwitchedShunt shunt("5,2,1.05,0.95,3,1.01,19.00004,2,9.5,3,-4.25");
    // BINIT 19.00004 is written with all five decimals instead of four, which lets it read back
    // exactly (checked with EXPECT_EQ below).
    EXPECT_EQ(PTIWritten(shunt), "     5,     2,   1.0500,   0.9500,     3,   1.0100, 19.00004,"
                              "     2,   9.5000,     3,  -4.2500");
    const PTISwitchedShunt twoBack = RoundTrip(shunt);
    EXPECT_EQ(twoBack.noBlocks(), 2);
    EXPECT_EQ(twoBack.BINIT(), 19.00004);
    EXPECT_EQ(PTIWritten(twoBack), PTIWritten(shunt));

    // A record without blocks writes the first block's slots. (The default
    // bus -1 would not read back: I is a validated bus field.)
    PTISwitchedShunt noBlocks;
    noBlocks.I() = 5;
    // A record with no blocks still writes one N/B slot, as 0 and 0.0000. That is why reading it
    // back gives one block.
    EXPECT_EQ(PTIWritten(noBlocks), "     5,     1,   1.0000,   1.0000,     0,   1.0000,   0.0000,"
                                 "     0,   0.0000");
    const PTISwitchedShunt back = RoundTrip(noBlocks);
    EXPECT_EQ(back.noBlocks(), 1);
    EXPECT_EQ(back.N(0), 0);
    EXPECT_EQ(PTIWritten(back), PTIWritten(noBlocks));
}

TEST(PTISwitchedShuntDeathTest, WrongBlockListsAndBadBusesAreFatal)
{
    // Nine pairs is one more than the eight accepted.
    const std::string nine = "5,1,1,1,0,1,0,1,1,2,2,3,3,4,4,5,5,6,6,7,7,8,8,9,9";
    EXPECT_PTI_FATAL(PTISwitchedShunt{nine}, "Error parsing switched shunt data: Ni or Bi\n");
    // An odd count after BINIT leaves half a block.
    EXPECT_PTI_FATAL(PTISwitchedShunt("5,1,1,1,0,1,0,1,1,2"),
                     "Error parsing switched shunt data: Ni or Bi\n");
    // A record must have at least one block.
    EXPECT_PTI_FATAL(PTISwitchedShunt("5,1,1,1,0,1,0"),
                     "Error parsing switched shunt data: Ni or Bi\n");
    // Only six fields, so BINIT, the seventh, is missing.
    EXPECT_PTI_FATAL(PTISwitchedShunt("5,1,1,1,0,1"),
                     "Error parsing switched shunt data: BINIT\n");
    EXPECT_PTI_FATAL(PTISwitchedShunt("-5,1,1,1,0,1,0,1,1"), "Invalid bus number: -5\n");
}

} // namespace
