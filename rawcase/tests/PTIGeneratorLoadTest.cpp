/*
 * Tests the generator and load records: reading each field, the written layout of a default and a
 * read record, exact read-back, and the fatal errors for missing fields or refused buses.
 * Generator bus fields given as quoted names are looked up in the global BName2BNum map, so tests
 * clear it around the lookups they depend on.
 */
#include <string>

#include <gtest/gtest.h>

#include <rawcase/PTIBusNames.h>
#include <rawcase/PTIGenerator.h>
#include <rawcase/PTILoad.h>

#include "RecordTestSupport.h"

namespace {

// A generator line has eighteen fields, ending with PT and PB. Fields after PB are ignored.
const std::string GeneratorLine =
    "     2,'1 ',    40.000,    42.400,    50.000,   -40.000,1.04500,     0,   100.000,"
    "   0.00000,   1.00000,   0.00000,   0.00000,   1.00000,1,  100.0,   250.000,    10.000";

TEST(PTIGenerator, ParsesEveryFieldOfAGeneratorLine)
{
    const PTIGenerator gen(GeneratorLine);
    EXPECT_EQ(gen.I(), 2);
    EXPECT_EQ(gen.ID(), "'1 '");
    EXPECT_DOUBLE_EQ(gen.PG(), 40.0);
    EXPECT_DOUBLE_EQ(gen.QG(), 42.4);
    EXPECT_DOUBLE_EQ(gen.QT(), 50.0);
    EXPECT_DOUBLE_EQ(gen.QB(), -40.0);
    EXPECT_DOUBLE_EQ(gen.VS(), 1.045);
    EXPECT_EQ(gen.IREG(), 0);
    EXPECT_DOUBLE_EQ(gen.MBASE(), 100.0);
    EXPECT_DOUBLE_EQ(gen.ZX(), 1.0);
    EXPECT_DOUBLE_EQ(gen.GTAP(), 1.0);
    EXPECT_EQ(gen.STAT(), 1);
    EXPECT_DOUBLE_EQ(gen.RMPCT(), 100.0);
    EXPECT_DOUBLE_EQ(gen.PT(), 250.0);
    EXPECT_DOUBLE_EQ(gen.PB(), 10.0);
}

TEST(PTIGenerator, DefaultRecordAndItsLayout)
{
    const PTIGenerator gen;
    EXPECT_EQ(gen.I(), 1);
    EXPECT_EQ(gen.ID(), "' 1'");
    // The default record holds I 1, written unpadded, with ±9999 for the QT/QB and PT/PB limits.
    EXPECT_EQ(PTIWritten(gen), "1,' 1',    0.0000,    0.0000, 9999.0000,-9999.0000, 1.0000,    0,"
                            "  100.0000,    0.0000,    1.0000,    0.0000,    0.0000, 1.0000,1,"
                            "100.0000, 9999.0000,-9999.0000");
}

TEST(PTIGenerator, QuotesIdentifiersAndIgnoresExtraFields)
{
    // Fields separated by blanks are read too. The bare identifier 1 is quoted with a trailing
    // blank, and "extra 9" after PB is dropped.
    const PTIGenerator unquoted("7 1 10 0 99 -99 1.0 0 100 0 1 0 0 1 1 100 50 0 extra 9");
    EXPECT_EQ(unquoted.ID(), "'1 '");
    EXPECT_DOUBLE_EQ(unquoted.PB(), 0.0);
    // An identifier that is already quoted is kept as given, without padding. The eighth field is
    // IREG.
    const PTIGenerator quoted("7,'1',10,0,99,-99,1.0,3,100,0,1,0,0,1,1,100,50,0");
    EXPECT_EQ(quoted.ID(), "'1'");
    EXPECT_EQ(quoted.IREG(), 3);
}

TEST(PTIGenerator, WrittenRecordReadsBackAsStored)
{
    PTIGenerator gen(GeneratorLine);
    // 42.40004 needs a fifth decimal, and it must survive writing for the exact comparison below.
    gen.QG() = 42.40004;
    const PTIGenerator back = RoundTrip(gen);
    EXPECT_EQ(back.QG(), 42.40004);
    EXPECT_EQ(back.ID(), gen.ID());
    EXPECT_EQ(PTIWritten(back), PTIWritten(gen));
}

TEST(PTIGenerator, QuotedBusFieldIsLookedUpInTheNameMap)
{
    BName2BNum["'NORTH'"] = 12;
    const PTIGenerator gen("'NORTH','1',10,0,99,-99,1.0,'NORTH',100,0,1,0,0,1,1,100,50,0");
    BName2BNum.clear();
    EXPECT_EQ(gen.I(), 12);
    EXPECT_EQ(gen.IREG(), 12);
}

TEST(PTIGeneratorDeathTest, MissingFieldsAndBadBusesAreFatal)
{
    BName2BNum.clear();
    // Seventeen fields, so PB, the last one, is missing.
    EXPECT_PTI_FATAL(PTIGenerator("2,'1',40,42,50,-40,1.045,0,100,0,1,0,0,1,1,100,250"),
                     "Error parsing generator data: PB\n");
    EXPECT_PTI_FATAL(PTIGenerator(""), "Error parsing generator data: I\n");
    EXPECT_PTI_FATAL(PTIGenerator("2,'1',40,42"), "Error parsing generator data: QT\n");
    // An unknown name looks up as -1, which is refused as a bus.
    EXPECT_PTI_FATAL(PTIGenerator("'BUS 2','1',40,42,50,-40,1.045,0,100,0,1,0,0,1,1,100,9,0"),
                     "Invalid bus number: -1\n");
    EXPECT_PTI_FATAL(PTIGenerator("-3,'1',40,42,50,-40,1.045,0,100,0,1,0,0,1,1,100,9,0"),
                     "Invalid bus number: -3\n");
    // IREG is checked as a bus as well, so a negative IREG is fatal.
    EXPECT_PTI_FATAL(PTIGenerator("3,'1',40,42,50,-40,1.045,-8,100,0,1,0,0,1,1,100,9,0"),
                     "Invalid bus number: -8\n");
}

TEST(PTILoad, ParsesWritesAndReadsBack)
{
    // A load line has eleven fields: I, ID, STATUS, AREA and ZONE, then six reals ending with YQ.
    // The bare ID 2 is stored as "'2 '".
    const PTILoad load("  5, 2, 1, 3, 4, 10.5, -2.25, 1, 2, 3, 4");
    EXPECT_EQ(load.I(), 5);
    EXPECT_EQ(load.ID(), "'2 '");
    EXPECT_EQ(load.STATUS(), 1);
    EXPECT_EQ(load.AREA(), 3);
    EXPECT_EQ(load.ZONE(), 4);
    EXPECT_DOUBLE_EQ(load.PL(), 10.5);
    EXPECT_DOUBLE_EQ(load.QL(), -2.25);
    EXPECT_DOUBLE_EQ(load.YQ(), 4.0);
    EXPECT_EQ(PTIWritten(load), "         5,'2 ',1,   3,   4,   10.5000,   -2.2500,    1.0000,"
                             "    2.0000,    3.0000,    4.0000");
    EXPECT_EQ(PTIWritten(RoundTrip(load)), PTIWritten(load));
}

TEST(PTILoad, DefaultRecordHasIdentifierOneBlank)
{
    const PTILoad load;
    EXPECT_EQ(load.I(), -1);
    EXPECT_EQ(load.ID(), "'1 '");
    EXPECT_EQ(load.STATUS(), 1);
    EXPECT_EQ(load.AREA(), 1);
    EXPECT_EQ(load.ZONE(), 1);
}

TEST(PTILoadDeathTest, MissingFieldsAndBadBusesAreFatal)
{
    EXPECT_PTI_FATAL(PTILoad("-3,1,1,1,1,0,0,0,0,0,0"), "Invalid bus number -3\n");
    // Ten fields, so YQ, the eleventh, is missing.
    EXPECT_PTI_FATAL(PTILoad("3,1,1,1,1,0,0,0,0,0"), "Error parsing load data: YQ\n");
    EXPECT_PTI_FATAL(PTILoad(" \t "), "Error parsing load data: I\n");
}

} // namespace
