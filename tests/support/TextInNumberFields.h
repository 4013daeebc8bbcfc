#ifndef OHMIX_TESTS_SUPPORT_TEXTINNUMBERFIELDS_H
#define OHMIX_TESTS_SUPPORT_TEXTINNUMBERFIELDS_H

// Lines with text in a number field, of every kind of record the readers
// take, and a small case with a record of each raw case section that both
// network models read. Each such line refuses the case, naming the file, the
// line and the field as written; a supply line is not used, named by its
// number and field.

#include <sstream>
#include <string>
#include <vector>

// Where a line of the table stands.
enum class NumberFieldSource {
    RawCase, // in place of a line of TextFieldsCase()
    Supply,  // the one line of a supply file for that case
    LoadLine // a load record: no raw case section holds one, so the raw case library's alone
};

struct TextInNumberField {
    NumberFieldSource Source;
    int Line;           // the line of the case it replaces
    int Named;          // the line its refusal names: a two-terminal DC record's first
    std::string Text;   // the line
    std::string Reason; // what is wrong with it
};

// Swing bus 1, load bus 2, generator bus 3, a line 1 - 2 and a transformer
// 2 - 3 with its adjustment, an area, a two-terminal DC line and a switched
// shunt; one generator '1 ' at bus 1, whose supply line is
// "1,'1 ',0,300,0,10,0.01". With line `line` (from 1) replaced by text.
inline std::string TextFieldsCase(int line = 0, const std::string& text = {})
{
    const std::vector<std::string> lines = {
        "0 100.0 / text in number fields",
        " EVERY SECTION",
        " ",
        "1,3,0,0,0,0,1,1.0,0,'ONE',230,1",
        "2,1,21.7,12.7,0,0,1,1.0,0,'TWO',230,1",
        "3,2,10,2,0,0,1,1.02,0,'THREE',230,1",
        "0 / END OF BUS DATA",
        "1,'1 ',50,0,100,-100,1.0,0,100,0,1,0,0,1,1,100,200,0",
        "3,'1 ',40,0,50,-50,1.02,0,100,0,1,0,0,1,1,100,100,0",
        "0 / END OF GENERATOR DATA",
        "1,2,'1 ',0.01938,0.05917,0.0528,100,0,0,0,0,0,0,0,0,1",
        "2,3,'1 ',0,0.2,0,100,0,0,0.98,0,0,0,0,0,1",
        "0 / END OF BRANCH DATA",
        "2,3,'1 ',3,1.1,0.9,1.05,0.95,0.0125,0",
        "0 / END OF TRANSFORMER ADJUSTMENT DATA",
        "1,1,0.0,3.0,'AREA1'",
        "0 / END OF AREA DATA",
        "1,1,5.0,100.0,500.0,400.0,0.5,0.1,'R'",
        "1,2,20.0,5.0,0.1,2.0,230.0,0.9,1.0,1.2,0.8,0.01",
        "3,2,25.0,15.0,0.2,3.0,220.0,0.95,1.05,1.3,0.7,0.02",
        "0 / END OF TWO-TERMINAL DC DATA",
        "3,1,1.05,0.95,0,1.0,19.0,1,19.0",
        "0 / END OF SWITCHED SHUNT DATA",
    };
    std::ostringstream out;
    for (std::size_t k = 0; k < lines.size(); ++k)
        out << (static_cast<int>(k) + 1 == line ? text : lines[k]) << '\n';
    return out.str();
}

inline const std::vector<TextInNumberField>& TextInNumberFields()
{
    using S = NumberFieldSource;
    static const std::vector<TextInNumberField> table = {
        {S::RawCase, 5, 5, "2,1,abc,12.7,0,0,1,1.0,0,'TWO',230,1",
         "Error parsing bus data: PL 'abc' is not a number"},
        {S::RawCase, 5, 5, "2,1,21.7x,12.7,0,0,1,1.0,0,'TWO',230,1",
         "Error parsing bus data: PL '21.7x' is not a number"},
        {S::RawCase, 5, 5, "2,1,21.7,12.7,0,0,1,1.0D0,0,'TWO',230,1",
         "Error parsing bus data: VM '1.0D0' is not a number"},
        {S::RawCase, 5, 5, "2a,1,21.7,12.7,0,0,1,1.0,0,'TWO',230,1",
         "Error parsing bus data: I '2a' is not a whole number"},
        // A quoted field is named as it stands, in its own quotes.
        {S::RawCase, 5, 5, "'TWO',1,21.7,12.7,0,0,1,1.0,0,'TWO',230,1",
         "Error parsing bus data: I 'TWO' is not a whole number"},
        {S::RawCase, 5, 5, "2,1,'21.7',12.7,0,0,1,1.0,0,'TWO',230,1",
         "Error parsing bus data: PL '21.7' is not a number"},
        {S::RawCase, 5, 5, "2,1x,21.7,12.7,0,0,1,1.0,0,'TWO',230,1",
         "Error parsing bus data: IDE '1x' is not a whole number"},
        {S::RawCase, 5, 5, "2,1,21.7,12.7,0,0,1.5,1.0,0,'TWO',230,1",
         "Error parsing bus data: AREA '1.5' is not a whole number"},
        {S::RawCase, 9, 9, "3,'1 ',abc,0,50,-50,1.02,0,100,0,1,0,0,1,1,100,100,0",
         "Error parsing generator data: PG 'abc' is not a number"},
        {S::RawCase, 9, 9, "3,'1 ',40.0x,0,50,-50,1.02,0,100,0,1,0,0,1,1,100,100,0",
         "Error parsing generator data: PG '40.0x' is not a number"},
        {S::RawCase, 9, 9, "3,'1 ',40,0,50,-50,1.02,0,100,0,1,0,0,1,1,100,0x64,0",
         "Error parsing generator data: PT '0x64' is not a number"},
        {S::RawCase, 9, 9, "3x,'1 ',40,0,50,-50,1.02,0,100,0,1,0,0,1,1,100,100,0",
         "Error parsing generator data: I '3x' is not a whole number"},
        {S::RawCase, 9, 9, "3,'1 ',40,0,50,-50,1.02,IREG,100,0,1,0,0,1,1,100,100,0",
         "Error parsing generator data: IREG 'IREG' is not a whole number"},
        {S::RawCase, 9, 9, "3,'1 ',40,0,50,-50,1.02,0,100,0,1,0,0,1,on,100,100,0",
         "Error parsing generator data: STAT 'on' is not a whole number"},
        {S::RawCase, 9, 9, "3,'1 ',40,0,50,-50,1.02,0,100,0,1,0,0,1,1,100,100,'0",
         "Error parsing generator data: PB '0' is not a number"},
        {S::RawCase, 11, 11, "1,2,'1 ',abc,0.05917,0.0528,100,0,0,0,0,0,0,0,0,1",
         "Error parsing branch data: R 'abc' is not a number"},
        {S::RawCase, 11, 11, "1,2,'1 ',0.04699z,0.05917,0.0528,100,0,0,0,0,0,0,0,0,1",
         "Error parsing branch data: R '0.04699z' is not a number"},
        // A branch's buses are numbers, never names.
        {S::RawCase, 11, 11, "1,'TWO','1 ',0.01938,0.05917,0.0528,100,0,0,0,0,0,0,0,0,1",
         "Error parsing branch data: J 'TWO' is not a whole number"},
        {S::RawCase, 11, 11, "1,2,'1 ',0.01938,0.05917,0.0528,100,0,0,0,0,0,0,0,0,1.5",
         "Error parsing branch data: ST '1.5' is not a whole number"},
        {S::RawCase, 14, 14, "2,3,'1 ',3,1.1.1,0.9,1.05,0.95,0.0125,0",
         "Error parsing transformer adjustment data: RMA '1.1.1' is not a number"},
        {S::RawCase, 14, 14, "2a,3,'1 ',3,1.1,0.9,1.05,0.95,0.0125,0",
         "Error parsing transformer adjustment data: I '2a' is not a whole number"},
        {S::RawCase, 14, 14, "2,3,'1 ',3z,1.1,0.9,1.05,0.95,0.0125,0",
         "Error parsing transformer adjustment data: ICONT '3z' is not a whole number"},
        {S::RawCase, 14, 14, "2,3,'1 ',3,1.1,0.9,1.05,0.95,0.0125,0z",
         "Error parsing transformer adjustment data: TABLE '0z' is not a whole number"},
        {S::RawCase, 16, 16, "1,1,0.0,3.0e,'AREA1'",
         "Error parsing Area Interchange Data: PTOL '3.0e' is not a number"},
        {S::RawCase, 16, 16, "1,1O,0.0,3.0,'AREA1'",
         "Error parsing Area Interchange Data: ISW '1O' is not a whole number"},
        {S::RawCase, 18, 18, "1,1,5.0a,100.0,500.0,400.0,0.5,0.1,'R'",
         "Error parsing two terminal DC data: RDC '5.0a' is not a number"},
        {S::RawCase, 19, 18, "1,2,abc,5.0,0.1,2.0,230.0,0.9,1.0,1.2,0.8,0.01",
         "Error parsing two terminal DC data: ALFMX 'abc' is not a number"},
        {S::RawCase, 20, 18, "3x,2,25.0,15.0,0.2,3.0,220.0,0.95,1.05,1.3,0.7,0.02",
         "Error parsing two terminal DC data: IPI '3x' is not a whole number"},
        {S::RawCase, 22, 22, "3,1,1.05x,0.95,0,1.0,19.0,1,19.0",
         "Error parsing switched shunt data: VSWHI '1.05x' is not a number"},
        {S::RawCase, 22, 22, "3,1e,1.05,0.95,0,1.0,19.0,1,19.0",
         "Error parsing switched shunt data: MODSW '1e' is not a whole number"},
        {S::RawCase, 22, 22, "3,1,1.05,0.95,x,1.0,19.0,1,19.0",
         "Error parsing switched shunt data: SWREM 'x' is not a whole number"},
        {S::RawCase, 22, 22, "3,1,1.05,0.95,0,1.0,19.0,1,19.0Mvar",
         "Error parsing switched shunt data: B1 '19.0Mvar' is not a number"},
        {S::LoadLine, 0, 0, "2,'1 ',1,1,1,abc,12.7,0,0,0,0",
         "Error parsing load data: PL 'abc' is not a number"},
        {S::LoadLine, 0, 0, "2,'1 ',1,1z,1,21.7,12.7,0,0,0,0",
         "Error parsing load data: AREA '1z' is not a whole number"},
        {S::Supply, 1, 1, "1O,'1 ',0,300,0,10,0.01", "bus number \"1O\" is not a whole number"},
        {S::Supply, 1, 1, "1,'1 ',0,3OO,0,10,0.01", "upper limit \"3OO\" is not a number"},
        {S::Supply, 1, 1, "1,'1 ',0,300,0,10x,0.01", "coefficient c1 \"10x\" is not a number"},
    };
    return table;
}

// The refusal of a line of the table: for a raw case, what follows
// "File: <case> line: <Named> "; for a supply line, the report of it.
inline std::string TextFieldRefusal(const TextInNumberField& field)
{
    const std::string quoted = " in \"" + field.Text + "\"";
    if (field.Source == NumberFieldSource::Supply)
        return "Supply line " + std::to_string(field.Line) + " not used: " + field.Reason + quoted;
    return field.Reason + quoted;
}

#endif
