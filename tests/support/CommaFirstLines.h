#ifndef OHMIX_TESTS_SUPPORT_COMMAFIRSTLINES_H
#define OHMIX_TESTS_SUPPORT_COMMAFIRSTLINES_H

// Lines of the case of TextInNumberFields.h that begin with a comma, their
// first field empty and read as 0, and what the readers make of the case. A
// bus record numbered 0 refuses the case at its line in every reader. In any
// other record the bus 0 is one the case lacks: the case is read, and each
// network model leaves the record out with a notice that names the file and
// the line.

#include <string>
#include <vector>

#include "EmptyFirstFields.h"

struct CommaFirstLine {
    int Line;                 // the line of TextFieldsCase() that begins with a comma
    bool Refused;             // the case is refused at that line
    const char* ModelKind;    // the console model's notice: "Unknown bus number 0 in <kind> data"
    const char* FlowcoreKind; // flowcore's: "Unknown bus 0 in <kind> record skipped."
                              // (null: no notice)
};

inline const std::vector<CommaFirstLine>& CommaFirstLines()
{
    static const std::vector<CommaFirstLine> table = {
        {4, true, nullptr, nullptr},  // the swing bus
        {5, true, nullptr, nullptr},  // a load bus
        {6, true, nullptr, nullptr},  // a generator bus
        {8, false, "generator", "generator"},
        {11, false, "branch", "branch"},
        {14, false, "transformer adjustment", "transformer adjustment"},
        // Area interchange records go into no network.
        {16, false, nullptr, nullptr},
        {22, false, "switched shunt", "switched shunt"},
    };
    return table;
}

// The row's line, beginning with a comma.
inline std::string CommaFirstLineText(const CommaFirstLine& row)
{
    const std::string line = TextFieldsCaseLine(row.Line);
    return line.substr(line.find(','));
}

// TextFieldsCase() with the row's line beginning with a comma.
inline std::string CommaFirstLineCase(const CommaFirstLine& row)
{
    return TextFieldsCase(row.Line, CommaFirstLineText(row));
}

// The readers' refusal of the row's bus record, after the file and line.
inline std::string CommaFirstBusRefusal(const CommaFirstLine& row)
{
    return "Error parsing bus data: invalid bus number in \"" + CommaFirstLineText(row) + "\"";
}

#endif
