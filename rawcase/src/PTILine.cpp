#include <rawcase/PTILine.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <system_error>

#include <rawcase/PTIBusNames.h>

namespace {

const char Quote = '\'';

bool IsBlankOrTab(char c)
{
    return c == ' ' || c == '\t';
}

bool IsSplitSeparator(char c)
{
    return IsBlankOrTab(c) || c == ',';
}

// A field that from_chars may take whole: it begins with a digit, a minus
// or a point. Other fields (a plus sign, leading blanks, hexadecimal or
// trailing text) keep the C library's prefix rules.
bool PlainNumberStart(std::string_view field)
{
    const char c = field.empty() ? '\0' : field[0];
    return (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// True when field is a plain number that from_chars takes whole, into value.
template <class Number>
bool PlainValue(std::string_view field, Number& value)
{
    const char* const last = field.data() + field.size();
    if (!PlainNumberStart(field))
        return false;
    const std::from_chars_result plain = std::from_chars(field.data(), last, value);
    return plain.ec == std::errc() && plain.ptr == last;
}

// A decimal without an exponent, of at most 15 digits: its digits as an
// integer (below 2^53) over the power of ten of its fraction (at most 10^15,
// below 10^22), both exact in a double, so the one correctly rounded
// division gives the value strtod gives.
bool ShortDecimal(std::string_view field, double& value)
{
    static constexpr double PowersOfTen[]
        = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool negative = !field.empty() && field[0] == '-';
    std::uint64_t digits = 0;
    int count = 0;
    int fraction = -1; // digits after the point; -1 before it
    for (std::size_t i = negative ? 1 : 0; i < field.size(); ++i) {
        const char c = field[i];
        if (c >= '0' && c <= '9') {
            if (++count > 15)
                return false;
            digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
            fraction += fraction >= 0 ? 1 : 0;
        } else if (c == '.' && fraction < 0) {
            fraction = 0;
        } else {
            return false;
        }
    }
    if (count == 0)
        return false;
    const double magnitude = static_cast<double>(digits) / PowersOfTen[std::max(fraction, 0)];
    value = negative ? -magnitude : magnitude;
    return true;
}

// strtol's value of field: a plain number converts without strtol's locale
// machinery; the rest goes through strtol on a terminated copy, which has
// atoi's prefix rules and saturates at the long range.
long LongPrefix(std::string_view field)
{
    long value = 0;
    if (PlainValue(field, value))
        return value;
    return std::strtol(std::string(field).c_str(), nullptr, 10);
}

} // namespace

bool PTISplitter::next(std::string_view& field)
{
    const std::size_t n = line_.size();
    while (p_ < n) {
        while (p_ < n && IsBlankOrTab(line_[p_]))
            ++p_;
        if (p_ == n)
            return false;
        const std::size_t p = p_;
        if (line_[p] == Quote) {
            const std::size_t close = line_.find(Quote, p + 1);
            const std::size_t last = close == std::string_view::npos ? n - 1 : close;
            field = line_.substr(p, last - p + 1);
            endedOnComma_ = false;
            p_ = last + 1;
            return true;
        }
        if (line_[p] == ',') {
            const bool empty = endedOnComma_;
            endedOnComma_ = true;
            p_ = p + 1;
            if (empty) {
                field = line_.substr(p, 0);
                return true;
            }
            continue;
        }
        std::size_t stop = p;
        while (stop < n && !IsSplitSeparator(line_[stop]))
            ++stop;
        field = line_.substr(p, stop - p);
        endedOnComma_ = stop < n && line_[stop] == ',';
        // The separator that ended the field is passed with it.
        p_ = stop < n ? stop + 1 : n;
        return true;
    }
    return false;
}

std::vector<std::string> PTISplit(const std::string& line)
{
    std::vector<std::string> fields;
    PTISplitter splitter(line);
    for (std::string_view field; splitter.next(field);)
        fields.emplace_back(field);
    return fields;
}

PTITokenizer::PTITokenizer(std::string_view line, const char* separators,
                           const std::string& quotes)
    : line_(line.data()), size_(line.size()), separators_(separators), quotes_(quotes)
{
    advance();
}

void PTITokenizer::advance()
{
    if (!line_)
        return;
    const std::string_view line(line_, size_);
    const std::size_t start = line.find_first_not_of(separators_, end_);
    if (start == std::string_view::npos) {
        line_ = nullptr;
        size_ = 0;
        start_ = end_ = 0;
        return;
    }
    start_ = start;
    if (quotes_.find(line[start]) != std::string::npos) {
        const std::size_t close = line.find_first_of(quotes_, start + 1);
        end_ = close == std::string_view::npos ? line.size() : close + 1;
    } else {
        const std::size_t stop = line.find_first_of(separators_, start);
        end_ = stop == std::string_view::npos ? line.size() : stop;
    }
}

bool PTITokenizer::atEnd() const
{
    return *this == PTITokenizer();
}

bool PTITokenizer::operator==(const PTITokenizer& other) const
{
    return line_ == other.line_ && start_ == other.start_ && end_ == other.end_;
}

int PTIToInt(std::string_view field)
{
    const long value = LongPrefix(field);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

bool PTIIntInRange(std::string_view field)
{
    const long value = LongPrefix(field);
    return value >= INT_MIN && value <= INT_MAX;
}

double PTIToReal(std::string_view field)
{
    // from_chars rounds correctly as strtod does, so a plain number taken
    // whole gives strtod's value, in a few times less time; a short decimal
    // gives it in less again.
    double value = 0.0;
    if (ShortDecimal(field, value) || PlainValue(field, value))
        return value;
    return std::strtod(std::string(field).c_str(), nullptr);
}

int PTITruncToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

int PTIBusIndex(std::string_view field)
{
    const std::size_t first = field.find(Quote);
    if (first == std::string_view::npos)
        return PTIToInt(field);
    const std::size_t last = field.rfind(Quote);
    return PTIBusNumberOfName(std::string(field.substr(first, last - first + 1)));
}

std::string PTIQuoteIdentifier(std::string_view field)
{
    if (!field.empty() && field[0] == Quote)
        return std::string(field);
    if (field.size() == 1)
        return std::string{Quote, field[0], ' ', Quote};
    std::string quoted;
    quoted.reserve(field.size() + 2);
    quoted += Quote;
    quoted += field;
    quoted += Quote;
    return quoted;
}

std::string PTIQuotedLine(std::string_view line)
{
    const std::size_t shown = 80;
    std::string text = "\"";
    text += line.substr(0, shown);
    if (line.size() > shown)
        text += "...";
    text += '"';
    return text;
}
