// An empty field (two commas, blanks or tabs between them allowed, or a
// line's first comma with only blanks or tabs before it) holds its place in
// every record kind: it reads as 0 and no later field moves; a record short
// of its fields names the first one missing, empty ones counted.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include <rawcase/PTIError.h>
#include <rawcase/rawcase.h>

#include "RecordTestSupport.h"

namespace {

// A record kind: the record its text gives, as its writer writes it. A
// two-terminal DC record's text is its three lines, each ended by '\n'.
using Reading = std::function<std::string(const std::string&)>;

template <class Record>
Reading OneLine()
{
    return [](const std::string& text) { return PTIWritten(Record(text)); };
}

Reading ThreeLines()
{
    return [](const std::string& text) {
        const std::size_t first = text.find('\n');
        const std::size_t second = text.find('\n', first + 1);
        return PTIWritten(PTITwoTerminalDC(text.substr(0, first), text.substr(first + 1, second - first - 1),
                                        text.substr(second + 1, text.size() - second - 2)));
    };
}

// The record that text gives, as written, or the message of the record error
// that reading it throws, the line it quotes shown as "<line>".
std::string Outcome(const Reading& read, const std::string& text)
{
    SetPTIErrorPolicy(PTIErrorPolicy::Throw);
    std::string outcome;
    try {
        outcome = read(text);
    } catch (const PTIRecordError& error) {
        outcome = "refused: " + error.message();
        const std::string line = text.substr(0, text.find('\n'));
        if (const std::size_t at = outcome.find(line); at != std::string::npos)
            outcome.replace(at, line.size(), "<line>");
    }
    SetPTIErrorPolicy(PTIErrorPolicy::Exit);
    return outcome;
}

const std::string DCLine1 = "1,1,5.0,100.0,500.0,400.0,0.5,0.1,'R'\n";
const std::string DCLine2 = "3,2,20.0,5.0,0.1,2.0,230.0,0.9,1.0,1.2,0.8,0.01\n";
const std::string DCLine3 = "8,2,25.0,15.0,0.2,3.0,220.0,0.95,1.05,1.3,0.7,0.02\n";

// Each line with empty fields reads as the same line with 0 in their places.
TEST(PTIEmptyFields, ReadAsZeroInTheirPlaces)
{
    const struct {
        const char* kind;
        Reading read;
        std::string withEmpty;
        std::string withZero;
    } cases[] = {
        {"bus", OneLine<PTIBus>(), "2,2,21.7,,0, ,1,1.045,-4.98,'BUS-2',100,2",
         "2,2,21.7,0,0,0,1,1.045,-4.98,'BUS-2',100,2"},
        {"branch", OneLine<PTIBranch>(), "1,2,'1',0.01938,0.05917,,100,,0,0.978,0,0,0,0,0,1",
         "1,2,'1',0.01938,0.05917,0,100,0,0,0.978,0,0,0,0,0,1"},
        {"area", OneLine<PTIAreaInterchange>(), "1,,15.5,3.0,'AREA1'", "1,0,15.5,3.0,'AREA1'"},
        // IEEE 14's bus 2 unit with RMPCT empty and a field more at the end,
        // which is ignored: PT and PB stay as written.
        {"generator, RMPCT", OneLine<PTIGenerator>(),
         "2,'1 ',40,42.4,50,-40,1.045,0,100,0,1,0,0,1,1,,250,10,5",
         "2,'1 ',40,42.4,50,-40,1.045,0,100,0,1,0,0,1,1,0,250,10"},
        {"generator, PG", OneLine<PTIGenerator>(), "2,'1 ',,42.4,50,-40,1.045,0,100,0,1,0,0,1,1,100,250,10",
         "2,'1 ',0,42.4,50,-40,1.045,0,100,0,1,0,0,1,1,100,250,10"},
        {"generator, blanks and a tab between commas", OneLine<PTIGenerator>(),
         "  2, '1 ' ,  40 , \t, 50,-40,1.045,  ,100,0,1,0,0,1,1,100,250,10,,",
         "2,'1 ',40,0,50,-40,1.045,0,100,0,1,0,0,1,1,100,250,10"},
        {"load", OneLine<PTILoad>(), "5,2,1,,4,10.5,,1,2,3,4", "5,2,1,0,4,10.5,0,1,2,3,4"},
        {"transformer adjustment", OneLine<PTITransformerAdjustment>(), "4,7,1,,1.1,0.9,,0.95,0.0125,3",
         "4,7,1,0,1.1,0.9,0,0.95,0.0125,3"},
        {"two-terminal DC, rectifier line", ThreeLines(),
         DCLine1 + "3,2,,5.0,0.1,2.0,230.0,0.9,1.0,1.2,0.8,0.01\n" + DCLine3,
         DCLine1 + "3,2,0,5.0,0.1,2.0,230.0,0.9,1.0,1.2,0.8,0.01\n" + DCLine3},
        {"two-terminal DC, first and inverter lines", ThreeLines(),
         "1,1,5.0,,500.0,400.0,0.5,0.1,'R'\n" + DCLine2 + "8,2,25.0,15.0,0.2,3.0,220.0,,1.05,1.3,0.7,0.02\n",
         "1,1,5.0,0,500.0,400.0,0.5,0.1,'R'\n" + DCLine2 + "8,2,25.0,15.0,0.2,3.0,220.0,0,1.05,1.3,0.7,0.02\n"},
        {"switched shunt", OneLine<PTISwitchedShunt>(), "5,2,1.05,0.95,0,1.0,,2,9.5,,-4.25,",
         "5,2,1.05,0.95,0,1.0,0,2,9.5,0,-4.25"},
        // An empty first field, blanks or a tab before its comma allowed.
        {"bus, first field", OneLine<PTIBus>(), ",2,21.7,12.7,0,0,1,1.045,-4.98,'BUS-2',100,2",
         "0,2,21.7,12.7,0,0,1,1.045,-4.98,'BUS-2',100,2"},
        {"branch, first field", OneLine<PTIBranch>(), " \t,2,'1',0.01938,0.05917,0,100,0,0,0.978,0,0,0,0,0,1",
         "0,2,'1',0.01938,0.05917,0,100,0,0,0.978,0,0,0,0,0,1"},
        {"area, first field", OneLine<PTIAreaInterchange>(), ",1,15.5,3.0,'AREA1'", "0,1,15.5,3.0,'AREA1'"},
        {"generator, first field", OneLine<PTIGenerator>(), "  ,'1 ',40,42.4,50,-40,1.045,0,100,0,1,0,0,1,1,100,250,10",
         "0,'1 ',40,42.4,50,-40,1.045,0,100,0,1,0,0,1,1,100,250,10"},
        {"load, first field", OneLine<PTILoad>(), ",2,1,1,4,10.5,2,1,2,3,4", "0,2,1,1,4,10.5,2,1,2,3,4"},
        {"transformer adjustment, first field", OneLine<PTITransformerAdjustment>(),
         ",7,1,0,1.1,0.9,1.05,0.95,0.0125,3", "0,7,1,0,1.1,0.9,1.05,0.95,0.0125,3"},
        {"two-terminal DC, first field of each line", ThreeLines(),
         ",1,5.0,100.0,500.0,400.0,0.5,0.1,'R'\n,2,20.0,5.0,0.1,2.0,230.0,0.9,1.0,1.2,0.8,0.01\n"
         ",2,25.0,15.0,0.2,3.0,220.0,0.95,1.05,1.3,0.7,0.02\n",
         "0,1,5.0,100.0,500.0,400.0,0.5,0.1,'R'\n0,2,20.0,5.0,0.1,2.0,230.0,0.9,1.0,1.2,0.8,0.01\n"
         "0,2,25.0,15.0,0.2,3.0,220.0,0.95,1.05,1.3,0.7,0.02\n"},
        {"switched shunt, first field", OneLine<PTISwitchedShunt>(), ",2,1.05,0.95,0,1.0,0,2,9.5",
         "0,2,1.05,0.95,0,1.0,0,2,9.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Outcome(c.read, c.withEmpty), Outcome(c.read, c.withZero)) << c.kind;
}

// Empty fields count as fields: a record short of its fields names the first
// one missing, wherever its empty fields stand.
TEST(PTIEmptyFields, CountInTheFieldsARecordNeeds)
{
    const struct {
        Reading read;
        std::string text;
        const char* message;
    } cases[] = {
        {OneLine<PTIGenerator>(), "2,'1 ',,42.4,50,-40", "Error parsing generator data: VS"},
        {OneLine<PTIGenerator>(), "2,'1 ',40,42.4,50,-40,1.045,0,100,0,1,0,0,1,1,,250",
         "Error parsing generator data: PB"},
        {OneLine<PTILoad>(), "3,1,1,,1,0,0,0,0,0", "Error parsing load data: YQ"},
        // Empty fields before and between the commas: I and J read 0, CKT
        // is missing.
        {OneLine<PTITransformerAdjustment>(), " ,\t, ", "Error parsing transformer adjustment data: CKT"},
        {OneLine<PTITransformerAdjustment>(), " \t, ", "Error parsing transformer adjustment data: J"},
        {OneLine<PTITransformerAdjustment>(), " \t ", "Error parsing transformer adjustment data data: I"},
        {ThreeLines(), DCLine1 + "3,2,20.0,,0.1,2.0,230.0,0.9,1.0,1.2,0.8\n" + DCLine3,
         "Error parsing two terminal DC data: TSTPR"},
        // Two commas at the end are one field more: half a block.
        {OneLine<PTISwitchedShunt>(), "5,1,1,1,0,1,0,1,1,,", "Error parsing switched shunt data: Ni or Bi"},
        {OneLine<PTIBus>(), "2,2,21.7,,0,0,1,1.045,-4.98,'BUS-2',100", "Error parsing bus data"},
        {OneLine<PTIBus>(), ",2,21.7,12.7,0,0,1,1.045,-4.98,'BUS-2',100,2,1", "Error parsing bus data"},
        {OneLine<PTIGenerator>(), ",'1 ',40,42.4,50,-40,1.045,0,100,0,1,0,0,1,1,100,250",
         "Error parsing generator data: PB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Outcome(c.read, c.text), "refused: " + std::string(c.message)) << c.text;
}

} // namespace
