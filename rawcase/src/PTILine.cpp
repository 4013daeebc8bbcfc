#include <rawcase/PTILine.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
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

// Strips the one plus sign that from_chars does not take; a second sign
// stays, so that such a field is no number.
std::string_view WithoutPlus(std::string_view field)
{
    if (field.size() > 1 && field[0] == '+' && field[1] != '-' && field[1] != '+')
        field.remove_prefix(1);
    return field;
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

// strtod's value of a decimal that from_chars found beyond the double
// range: +-HUGE_VAL when its order of magnitude is above 0, else +-0.
double BeyondRange(std::string_view number)
{
    const bool negative = number[0] == '-';
    const std::string_view digits = number.substr(negative ? 1 : 0);
    const std::size_t mark = digits.find_first_of("eE");
    const std::string_view mantissa = digits.substr(0, mark);
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_not_of("0.");
    // The power of ten of the first digit that is not 0.
    long long order = 0;
    if (first != std::string_view::npos)
        order = first < point ? static_cast<long long>(point - first) - 1
                              : -static_cast<long long>(first - point);
    if (mark != std::string_view::npos) {
        std::string_view exponent = digits.substr(mark + 1);
        const bool down = !exponent.empty() && exponent[0] == '-';
        if (!exponent.empty() && (exponent[0] == '-' || exponent[0] == '+'))
            exponent.remove_prefix(1);
        // Far beyond any order that matters, and far from overflowing.
        long long power = 0;
        for (const char c : exponent)
            power = std::min(power * 10 + (c - '0'), 1000000000000LL);
        order += down ? -power : power;
    }
    const double magnitude = order > 0 ? HUGE_VAL : 0.0;
    return negative ? -magnitude : magnitude;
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
            commaMarksEmpty_ = false;
            p_ = last + 1;
            return true;
        }
        if (line_[p] == ',') {
            const bool empty = commaMarksEmpty_;
            commaMarksEmpty_ = true;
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
        commaMarksEmpty_ = stop < n && line_[stop] == ',';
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

PTIIntReading PTIReadInt(std::string_view field, int& value)
{
    const std::string_view number = WithoutPlus(field);
    const char* const last = number.data() + number.size();
    int whole = 0;
    const std::from_chars_result read = std::from_chars(number.data(), last, whole);
    if (read.ptr == last && read.ec == std::errc()) {
        value = whole;
        return PTIIntReading::InRange;
    }
    if (read.ptr == last && read.ec == std::errc::result_out_of_range) {
        value = number[0] == '-' ? INT_MIN : INT_MAX;
        return PTIIntReading::BeyondInt;
    }
    // A whole number written as a real.
    double real = 0.0;
    if (!PTIReadReal(field, real) || !std::isfinite(real) || std::trunc(real) != real)
        return PTIIntReading::NotWhole;
    value = PTITruncToInt(real);
    return real >= INT_MIN && real <= INT_MAX ? PTIIntReading::InRange : PTIIntReading::BeyondInt;
}

bool PTIReadReal(std::string_view field, double& value)
{
    if (field.empty()) {
        value = 0.0;
        return true;
    }
    // A short decimal is read in a few times less time than from_chars
    // takes, which rounds correctly as strtod does.
    const std::string_view number = WithoutPlus(field);
    if (ShortDecimal(number, value))
        return true;
    const char* const last = number.data() + number.size();
    double read = 0.0;
    const std::from_chars_result result = std::from_chars(number.data(), last, read);
    if (result.ptr != last || result.ec == std::errc::invalid_argument)
        return false;
    value = result.ec == std::errc::result_out_of_range ? BeyondRange(number) : read;
    return true;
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

PTIIntReading PTIBusIndex(std::string_view field, int& bus)
{
    if (field.empty() || field[0] != Quote)
        return PTIReadInt(field, bus);
    const std::size_t last = field.rfind(Quote);
    bus = PTIBusNumberOfName(std::string(field.substr(0, last + 1)));
    return PTIIntReading::InRange;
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

std::string PTIQuotedField(std::string_view field)
{
    std::string text;
    text.reserve(field.size() + 2);
    if (field.empty() || field[0] != Quote)
        text += Quote;
    text += field;
    if (field.size() < 2 || field[0] != Quote || field.back() != Quote)
        text += Quote;
    return text;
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
