#ifndef RAWCASE_PTILINE_H
#define RAWCASE_PTILINE_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Rules shared by every record parser for taking one raw line (without its
// line end) apart and converting its fields. Fields are views into the line:
// no field is copied until a record stores it.

// One record line of a raw case, without its line end, viewed in the text it
// was read from. The record classes are constructed from it in place.
struct PTIRecordLine {
    std::string_view Text;
};

// Walks the fields of a line by the split rules of PTISplit, as views into
// the line (which must outlive the splitter). Every record kind takes its
// line apart with it, so an empty field keeps its place in any record.
class PTISplitter {
public:
    explicit PTISplitter(std::string_view line) : line_(line) {}
    // Sets field to the next field; false when no field is left.
    bool next(std::string_view& field);

private:
    std::string_view line_;
    std::size_t p_ = 0;
    // Whether a comma here marks an empty field: at the start of the line
    // (an empty first field) and after a step that ended on a comma.
    bool commaMarksEmpty_ = true;
};

// Splits a line into fields separated by blanks, tabs and commas. A field that
// begins with a quote runs to the next quote (both kept); two commas with only
// blanks or tabs between them give an empty field, and so does a first comma
// with only blanks or tabs before it; trailing separators give nothing, except
// that two trailing commas give one empty field.
std::vector<std::string> PTISplit(const std::string& line);

// How an integer field reads.
enum class PTIIntReading {
    InRange,   // a whole number within the int range
    BeyondInt, // a whole number beyond it: the value is saturated to the range
    NotWhole   // no whole number: the value is left as it was
};

// Integer field, read as a whole: decimal digits after at most one sign, or
// a real of whole value ("2.0", "1E1"; PTIReadReal). An empty field is 0.
// Anything else is no whole number ("12abc", "1.5", "0x10", "'1'").
PTIIntReading PTIReadInt(std::string_view field, int& value);

// Real field, read as a whole, alike in every locale: decimal digits with at
// most one point, at least one digit and an optional exponent ("1E-3",
// "1.", ".5"), or nan or inf (infinity), after at most one sign. Beyond the
// double range it is +-HUGE_VAL, below it +-0, as strtod gives. An empty
// field is 0. False, the value left as it was, for anything else ("21.7x",
// "abc", "1.0D0", "0x1p3", "1e").
bool PTIReadReal(std::string_view field, double& value);

// A real cut toward zero to an int, saturated to the int range (NaN gives 0).
int PTITruncToInt(double value);

// Bus field: a field that begins with a quote names a bus: its number is
// the one stored under the text from the first to the last quote (quotes
// included) among the bus names of the raw case being read (BName2BNum
// outside a read), or -1 when that name is not there. Any other field is an
// integer field (PTIReadInt).
PTIIntReading PTIBusIndex(std::string_view field, int& bus);

// Identifier quoting: a field beginning with a quote is kept; a one-character
// field c becomes 'c ' and a longer field is wrapped in quotes.
std::string PTIQuoteIdentifier(std::string_view field);

// A field for a message, in single quotes once: a quoted field (a name) is
// shown as it stands, closed where the line left it open; any other is put
// in quotes ("'21.7x'").
std::string PTIQuotedField(std::string_view field);

// A record line for a message: in double quotes, cut after 80 characters
// (marked by "...").
std::string PTIQuotedLine(std::string_view line);

#endif
