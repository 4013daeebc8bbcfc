#ifndef RAWCASE_PTILINE_H
#define RAWCASE_PTILINE_H

#include <string>
#include <vector>

// Rules shared by every record parser for taking one raw line (without its
// line end) apart and converting its fields.

// Splits a line into fields separated by blanks, tabs and commas. A field that
// begins with a quote runs to the next quote (both kept); two commas with only
// blanks or tabs between them give an empty field; trailing separators give
// nothing, except that two trailing commas give one empty field.
std::vector<std::string> PTISplit(const std::string& line);

// Walks the fields of a line separated by runs of separator characters; a
// field that begins with a quote character runs to and includes the next one.
// Holds the line by reference: the line must outlive the tokenizer.
class PTITokenizer {
public:
    // The end tokenizer: over no line, at end.
    PTITokenizer() = default;
    // Moves to the first field of line at once.
    PTITokenizer(const std::string& line, const char* separators, const std::string& quotes);

    // The current field (empty at end).
    std::string current() const;
    // Moves to the next field; with none left the tokenizer becomes the end
    // tokenizer.
    void advance();
    // True when no field is left.
    bool atEnd() const;

    bool operator==(const PTITokenizer& other) const;
    bool operator!=(const PTITokenizer& other) const { return !(*this == other); }

private:
    const std::string* line_ = nullptr;
    const char* separators_ = nullptr;
    std::string quotes_;
    std::string::size_type start_ = 0;
    std::string::size_type end_ = 0;
};

// Integer field: atoi's prefix rules (leading white space, sign, digits; text
// after the number ignored, no number gives 0), saturated to the int range.
int PTIToInt(const std::string& field);

// Real field: atof's prefix rules; out of range gives +-HUGE_VAL.
double PTIToReal(const std::string& field);

// A real cut toward zero to an int, saturated to the int range (NaN gives 0).
int PTITruncToInt(double value);

// Bus field: the number itself when the field holds no quote; otherwise the
// number stored in BName2BNum under the text from the first to the last quote
// (quotes included), or -1 when that name is not in the map.
int PTIBusIndex(const std::string& field);

// Identifier quoting: a field beginning with a quote is kept; a one-character
// field c becomes 'c ' and a longer field is wrapped in quotes.
std::string PTIQuoteIdentifier(const std::string& field);

#endif
