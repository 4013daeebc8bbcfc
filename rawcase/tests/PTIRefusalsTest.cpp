// Record lines that hold no sound value are refused: text in a number field,
// numbers that are not finite, bus numbers beyond the int range, negative and
// repeated bus numbers. The bus names of a case belong to its own read, also when several
// threads read at once.

#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <rawcase/CostFileLines.h>
#include <rawcase/PTIError.h>
#include <rawcase/rawcase.h>

#include "CommaFirstLines.h"
#include "RawCaseRecords.h"
#include "TextInNumberFields.h"

namespace {

// The message of the record error that statement throws, empty when none.
std::string RecordError(const std::function<void()>& statement)
{
    SetPTIErrorPolicy(PTIErrorPolicy::Throw);
    std::string message;
    try {
        statement();
    } catch (const PTIRecordError& error) {
        message = error.message();
    }
    SetPTIErrorPolicy(PTIErrorPolicy::Exit);
    return message;
}

TEST(PTIRefusals, NumbersThatAreNotFiniteNameTheFieldAndTheRecord)
{
    struct Case {
        std::function<void()> parse;
        const char* message;
    };
    const Case cases[] = {
        {[] { PTIBus("1,1,0,0,0,0,1,nan,0,'A',100,1"); },
         "Error parsing bus data: VM is not a finite number in \"1,1,0,0,0,0,1,nan,0,'A',100,1\""},
        {[] { PTIBranch("1,2,'1',0.01,inf,0,0,0,0,0,0,0,0,0,0,1"); },
         "Error parsing branch data: X is not a finite number in"},
        {[] { PTIGenerator("1,'1',1e999,0,99,-99,1,0,100,0,1,0,0,1,1,100,300,0"); },
         "Error parsing generator data: PG is not a finite number in"},
        {[] { PTILoad("1,'1',1,1,1,-nan,0,0,0,0,0"); },
         "Error parsing load data: PL is not a finite number in"},
        {[] { PTISwitchedShunt("1,1,1.1,0.9,0,1.0,0,1,-1e400"); },
         "Error parsing switched shunt data: B1 is not a finite number in"},
        {[] { PTITransformerAdjustment("1,2,'1',0,infinity,0.9,1.05,0.95,0.01,0"); },
         "Error parsing transformer adjustment data: RMA is not a finite number in"},
        {[] { PTIAreaInterchange("1,1,NAN,3.0,'A'"); },
         "Error parsing Area Interchange Data: PDES is not a finite number in"},
        {[] {
             PTITwoTerminalDC("1,1,inf,100,500,400,0.5,0.1,'R'", "3,2,20,5,0.1,2,230,0.9,1,1.2,0.8,0.01",
                              "8,2,25,15,0.2,3,220,0.95,1.05,1.3,0.7,0.02");
         },
         "Error parsing two terminal DC data: RDC is not a finite number in"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RecordError(c.parse).rfind(c.message, 0), 0u) << c.message;

    // A long record is quoted only in part.
    const std::string longName = "'" + std::string(200, 'N') + "'";
    const std::string message = RecordError([&] { PTIBus("1,1,0,0,0,0,1,nan,0," + longName + ",100,1"); });
    EXPECT_EQ(message.size(), std::string("Error parsing bus data: VM is not a finite number in \"").size() + 84);
}

// A number field holding text refuses the case at its line, naming the
// field as written; a supply line with one is reported and not used.
TEST(PTIRefusals, TextInANumberFieldRefusesTheCase)
{
    SetPTIErrorPolicy(PTIErrorPolicy::Throw);
    {
        RawCaseRecords records;
        std::istringstream in(TextFieldsCase());
        EXPECT_NO_THROW(records.Parse(in));
    }
    for (const TextInNumberField& field : TextInNumberFields()) {
        std::string refusal;
        try {
            if (field.Source == NumberFieldSource::RawCase) {
                const PTICaseScope scope("case.raw");
                RawCaseRecords records;
                std::istringstream in(TextFieldsCase(field.Line, field.Text));
                records.Parse(in);
            } else if (field.Source == NumberFieldSource::LoadLine) {
                PTILoad load(field.Text);
            } else {
                std::istringstream in(field.Text);
                ReadCostFile(
                    in, {"Supply", "generator"}, [](const CostFileLine&) { return CostLineTarget::Applied; },
                    [&refusal](const std::string& report) { refusal = report; });
            }
        } catch (const PTIRecordError& error) {
            // A record read outside a case is placed in the reader's source.
            refusal = field.Source == NumberFieldSource::RawCase ? error.what() : error.message();
        }
        const std::string place = field.Source == NumberFieldSource::RawCase
                                      ? "File: case.raw line: " + std::to_string(field.Named) + " "
                                      : "";
        EXPECT_EQ(refusal, place + TextFieldRefusal(field));
    }
    SetPTIErrorPolicy(PTIErrorPolicy::Exit);
}

TEST(PTIRefusals, BusNumbersMustBeIntsAndBusRecordsPositive)
{
    EXPECT_EQ(RecordError([] { PTIBus("-3,1,0,0,0,0,1,1,0,'A',100,1"); }),
              "Error parsing bus data: invalid bus number in \"-3,1,0,0,0,0,1,1,0,'A',100,1\"");
    // No line can hold a bus numbered 0: "+0" or an empty first field reads as 0.
    for (const std::string line : {"+0,1,0,0,0,0,1,1,0,'A',100,1", ",1,0,0,0,0,1,1,0,'A',100,1",
                                   " \t,1,0,0,0,0,1,1,0,'A',100,1"})
        EXPECT_EQ(RecordError([&] { PTIBus{line}; }),
                  "Error parsing bus data: invalid bus number in \"" + line + "\"");
    EXPECT_EQ(RecordError([] { PTIBus("4294967297,1,0,0,0,0,1,1,0,'A',100,1"); }).rfind(
                  "Error parsing bus data: invalid bus number in", 0),
              0u);
    EXPECT_EQ(RecordError([] { PTIGenerator("4294967297,'1',0,0,99,-99,1,0,100,0,1,0,0,1,1,100,300,0"); }),
              "Invalid bus number: 4294967297");
    EXPECT_EQ(RecordError([] { PTIBranch("1,-99999999999,'1',0.01,0.1,0,0,0,0,0,0,0,0,0,0,1"); }),
              "Error parsing branch data: invalid bus number -99999999999");
    // A metered end keeps its sign, and the largest int is a bus number.
    EXPECT_EQ(PTIBranch("1,-2,'1',0.01,0.1,0,0,0,0,0,0,0,0,0,0,1").J(), -2);
    EXPECT_EQ(PTIBus("2147483647,1,0,0,0,0,1,1,0,'A',100,1").I(), 2147483647);
}

// A bus line that begins with a comma refuses the case at its line; any
// other record with its bus field empty is read with bus 0.
TEST(PTIRefusals, ALineThatBeginsWithACommaRefusesTheCaseOnlyForABus)
{
    const PTIErrorPolicyScope throwing(PTIErrorPolicy::Throw);
    for (const CommaFirstLine& row : CommaFirstLines()) {
        const PTICaseScope scope("case.raw");
        RawCaseRecords records;
        std::istringstream in(CommaFirstLineCase(row));
        std::string refusal;
        try {
            records.Parse(in);
        } catch (const PTIRecordError& error) {
            refusal = error.what();
        }
        EXPECT_EQ(refusal, row.Refused ? "File: case.raw line: " + std::to_string(row.Line) + " "
                                             + CommaFirstBusRefusal(row)
                                       : "")
            << row.Line;
    }
}

TEST(PTIRefusals, ANegativeTapRatioNamesTheRecord)
{
    EXPECT_EQ(RecordError([] { PTIBranch("4,7,'1',0,0.20912,0,0,0,0,-0.978,0,0,0,0,0,1"); }),
              "Error parsing branch data: RATIO is negative in \"4,7,'1',0,0.20912,0,0,0,0,-0.978,0,0,0,0,0,1\"");
    // 0 stands for the nominal ratio.
    EXPECT_EQ(PTIBranch("4,7,'1',0,0.2,0,0,0,0,-0,0,0,0,0,0,1").RATIO(), 0.0);
    EXPECT_EQ(PTIBranch("4,7,'1',0,0.2,0,0,0,0,0.978,0,0,0,0,0,1").RATIO(), 0.978);
}

const std::string SectionEnds = "0 / END OF BUS DATA\n0\n0\n0\n0\n0\n0\n";

TEST(PTIRefusals, ARepeatedBusNumberRefusesTheCase)
{
    RawCaseRecords records;
    const std::string text = "0 100 / CASE\nA\nB\n"
                             "1,3,0,0,0,0,1,1,0,'ONE',100,1\n"
                             "2,1,0,0,0,0,1,1,0,'TWO',100,1\n"
                             "1,1,5,0,0,0,1,1,0,'AGAIN',100,1\n"
                             + SectionEnds;
    EXPECT_EQ(RecordError([&] {
                  std::istringstream in(text);
                  records.Parse(in);
              }),
              "Duplicate bus record: \"1,1,5,0,0,0,1,1,0,'AGAIN',100,1\"");
    EXPECT_EQ(records.buses.size(), 2u);
}

// A case whose bus k is named 'N<k>' with the given numbers, and whose one
// generator names the bus of the middle number by its name.
std::string NamedCase(int first)
{
    std::string text = "0 100 / CASE\nA\nB\n";
    for (int k = 0; k < 3; ++k)
        text += std::to_string(first + k) + ",1,0,0,0,0,1,1,0,'N" + std::to_string(k) + "',100,1\n";
    text += "0 / END OF BUS DATA\n'N1','1',0,0,99,-99,1,0,100,0,1,0,0,1,1,100,300,0\n0\n0\n0\n0\n0\n0\n";
    return text;
}

// Eight threads read cases whose bus names are the same but stand for other
// numbers: each generator finds the bus of its own case.
TEST(PTIRefusals, EachReadLooksNamesUpInItsOwnCase)
{
    const int threads = 8;
    const int rounds = 50;
    std::vector<int> wrong(threads, 0);
    std::vector<std::thread> readers;
    for (int t = 0; t < threads; ++t) {
        readers.emplace_back([t, &wrong] {
            const int first = 100 * (t + 1);
            const std::string text = NamedCase(first);
            for (int r = 0; r < rounds; ++r) {
                RawCaseRecords records;
                std::istringstream in(text);
                records.Parse(in);
                if (records.gens.size() != 1 || records.gens[0].I() != first + 1)
                    ++wrong[t];
            }
        });
    }
    for (std::thread& reader : readers)
        reader.join();
    for (int t = 0; t < threads; ++t)
        EXPECT_EQ(wrong[t], 0) << "thread " << t;

    // The maps hold the names of one of the cases read, whole.
    const std::lock_guard<std::mutex> lock(PTIBusNamesMutex());
    ASSERT_EQ(BName2BNum.size(), 3u);
    ASSERT_EQ(BNum2BName.size(), 3u);
    EXPECT_EQ(BNum2BName.at(BName2BNum.at("'N1'")), "'N1'");
}

} // namespace
