#ifndef RAWCASE_TEXTLINES_H
#define RAWCASE_TEXTLINES_H

#include <istream>
#include <string>

// Reads the lines of a text file as written on any system: a line ends at a
// line feed, a carriage return and line feed, or a lone carriage return, and
// a UTF-8 byte-order mark at the start of the input is skipped. Lines may be
// of any length.
class TextLines {
public:
    explicit TextLines(std::istream& in) : in_(in) {}

    // Sets line to the next line without its line end; false at the end of
    // the input, when no character of a line is left.
    bool next(std::string& line);

private:
    std::istream& in_;
    bool first_ = true;
};

#endif
