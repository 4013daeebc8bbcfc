#ifndef OHMIX_TESTS_SUPPORT_EMPTYFIRSTFIELDS_H
#define OHMIX_TESTS_SUPPORT_EMPTYFIRSTFIELDS_H

// A record line of every raw case section, of the case of
// TextInNumberFields.h, with its first field left empty (a line that begins
// with a comma, blanks or a tab before it allowed), beside the same line
// with the number 0 there, written "+0" (a line that begins with the digit 0
// ends its section). Every reader reads the two alike: it accepts or refuses
// both, in the same words but for the line it quotes.

#include <string>
#include <vector>

#include "TextInNumberFields.h"

struct EmptyFirstField {
    int Line;          // the line of TextFieldsCase() whose first field is left empty
    const char* Kind;  // what its first field is
    std::string Lead;  // what stands before the comma
};

inline const std::vector<EmptyFirstField>& EmptyFirstFields()
{
    static const std::vector<EmptyFirstField> table = {
        {4, "swing bus number", ""},
        {5, "load bus number", " \t"},
        {8, "generator bus", ""},
        {11, "branch from-bus", "  "},
        {14, "transformer adjustment from-bus", ""},
        {16, "area number", ""},
        {18, "two-terminal DC line number", ""},
        {19, "rectifier bus", "\t"},
        {20, "inverter bus", ""},
        {22, "switched shunt bus", ""},
    };
    return table;
}

// Line `line` of TextFieldsCase().
inline std::string TextFieldsCaseLine(int line)
{
    const std::string text = TextFieldsCase();
    std::size_t start = 0;
    for (int k = 1; k < line; ++k)
        start = text.find('\n', start) + 1;
    return text.substr(start, text.find('\n', start) - start);
}

// The line of the row with its first field left empty, and with "+0" there.
inline std::string WithEmptyFirstField(const EmptyFirstField& row)
{
    const std::string line = TextFieldsCaseLine(row.Line);
    return row.Lead + line.substr(line.find(','));
}

inline std::string WithZeroFirstField(const EmptyFirstField& row)
{
    const std::string line = TextFieldsCaseLine(row.Line);
    return "+0" + line.substr(line.find(','));
}

// text with every occurrence of line replaced by "<line>": a refusal quotes
// the line it refuses.
inline std::string WithoutLine(std::string text, const std::string& line)
{
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at))
        text.replace(at, line.size(), "<line>");
    return text;
}

#endif
