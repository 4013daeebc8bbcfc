#include <rawcase/PTILine.h>

#include <charconv>
#include <climits>
#include <cmath>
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
bool PlainNumberStart(const std::string& field)
{
    const char c = field.empty() ? '\0' : field[0];
    return (c >= '0' && c <= '9') || c == '-' || c == '.';
}

} // namespace

std::vector<std::string> PTISplit(const std::string& line)
{
    std::vector<std::string> fields;
    fields.reserve(24); // every record kind split by it has fewer fields
    const std::string::size_type n = line.size();
    std::string::size_type p = 0;
    // Whether the previous iteration ended on a comma: only then does a comma
    // mark an empty field. A leading comma has no previous iteration and
    // gives nothing.
    bool endedOnComma = false;
    while (p < n) {
        while (p < n && IsBlankOrTab(line[p]))
            ++p;
        if (p == n)
            break;
        std::string::size_type last; // the character this iteration ends on
        if (line[p] == Quote) {
            const std::string::size_type close = line.find(Quote, p + 1);
            last = close == std::string::npos ? n - 1 : close;
            fields.emplace_back(line, p, last - p + 1);
            endedOnComma = false;
        } else if (line[p] == ',') {
            if (endedOnComma)
                fields.emplace_back();
            last = p;
            endedOnComma = true;
        } else {
            std::string::size_type stop = p;
            while (stop < n && !IsSplitSeparator(line[stop]))
                ++stop;
            fields.emplace_back(line, p, stop - p);
            last = stop < n ? stop : n - 1;
            endedOnComma = stop < n && line[stop] == ',';
        }
        p = last + 1;
    }
    return fields;
}

PTITokenizer::PTITokenizer(const std::string& line, const char* separators,
                           const std::string& quotes)
    : line_(&line), separators_(separators), quotes_(quotes)
{
    advance();
}

std::string PTITokenizer::current() const
{
    return line_ ? line_->substr(start_, end_ - start_) : std::string();
}

void PTITokenizer::advance()
{
    if (!line_)
        return;
    const std::string& line = *line_;
    const std::string::size_type start = line.find_first_not_of(separators_, end_);
    if (start == std::string::npos) {
        line_ = nullptr;
        start_ = end_ = 0;
        return;
    }
    start_ = start;
    if (quotes_.find(line[start]) != std::string::npos) {
        const std::string::size_type close = line.find_first_of(quotes_, start + 1);
        end_ = close == std::string::npos ? line.size() : close + 1;
    } else {
        const std::string::size_type stop = line.find_first_of(separators_, start);
        end_ = stop == std::string::npos ? line.size() : stop;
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

int PTIToInt(const std::string& field)
{
    // A plain number converts without strtol's locale machinery; strtol has
    // atoi's prefix rules for the rest and saturates at the long range.
    long value = 0;
    const char* const last = field.data() + field.size();
    const std::from_chars_result plain = PlainNumberStart(field)
                                             ? std::from_chars(field.data(), last, value)
                                             : std::from_chars_result{nullptr, std::errc::invalid_argument};
    if (plain.ec != std::errc() || plain.ptr != last)
        value = std::strtol(field.c_str(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

double PTIToReal(const std::string& field)
{
    // from_chars rounds correctly as strtod does, so a plain number taken
    // whole gives strtod's value, in a few times less time.
    double value = 0.0;
    const char* const last = field.data() + field.size();
    if (PlainNumberStart(field)) {
        const std::from_chars_result plain = std::from_chars(field.data(), last, value);
        if (plain.ec == std::errc() && plain.ptr == last)
            return value;
    }
    return std::strtod(field.c_str(), nullptr);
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

int PTIBusIndex(const std::string& field)
{
    const std::string::size_type first = field.find(Quote);
    if (first == std::string::npos)
        return PTIToInt(field);
    const std::string::size_type last = field.rfind(Quote);
    const auto entry = BName2BNum.find(field.substr(first, last - first + 1));
    return entry == BName2BNum.end() ? -1 : entry->second;
}

std::string PTIQuoteIdentifier(const std::string& field)
{
    if (!field.empty() && field[0] == Quote)
        return field;
    if (field.size() == 1)
        return std::string{Quote, field[0], ' ', Quote};
    return Quote + field + Quote;
}
