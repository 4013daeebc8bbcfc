/*
 * Reads the system MVA base from the second field of a case line and checks it. PTICaseBase
 * returns the value with an empty problem on success, or 0 with a message. PTIBaseProblem holds
 * the range checks and is also usable on its own.
 */
#include <rawcase/PTICaseBase.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include <rawcase/PTILine.h>

namespace {

// "System MVA base '<written>' <what>" (written quoted once, PTIQuotedField),
// without the quoted part when written is empty.
std::string Refusal(std::string_view written, const char* what)
{
    std::string text = "System MVA base ";
    if (!written.empty())
        text.append(PTIQuotedField(written)).append(" ");
    return text + what;
}

} // namespace

std::string PTIBaseProblem(double base, std::string_view written)
{
    // The checks run in order: NaN, infinity, not above 0, then too small. For example, 1e-320 is
    // positive, but 1/1e-320 overflows to infinity, so it is refused.
    if (std::isnan(base))
        return Refusal(written, "is not a number");
    if (std::isinf(base))
        return Refusal(written, "is not a finite number");
    if (!(base > 0.0))
        return Refusal(written, "must be greater than 0");
    if (!std::isfinite(1.0 / base))
        return Refusal(written, "is too small: its reciprocal is not finite");
    return {};
}

PTISystemBase PTICaseBase(std::string_view line)
{
    // A slash separates as a blank does.
    std::string text(line);
    std::replace(text.begin(), text.end(), '/', ' ');
    PTISplitter fields(text);
    std::string_view field;
    // The first field is skipped, and the second is taken as the base; a missing or empty second
    // field is reported as missing.
    if (!fields.next(field) || !fields.next(field) || field.empty())
        return {0.0, "System MVA base is missing"};
    // from_chars takes a '-' but no '+'.
    const bool plus = field[0] == '+';
    const std::string_view number = plus ? field.substr(1) : field;
    const char* const last = number.data() + number.size();
    double value = 0.0;
    const std::from_chars_result read = std::from_chars(number.data(), last, value);
    // "+-5" would parse as -5 once the plus is removed, so two signs are refused as not a number.
    const bool signs = plus && !number.empty() && number[0] == '-';
    // An out-of-range result is let through here so that it can be reported separately below.
    if (signs || read.ptr != last
        || (read.ec != std::errc() && read.ec != std::errc::result_out_of_range))
        return {0.0, Refusal(field, "is not a number")};
    if (read.ec == std::errc::result_out_of_range)
        return {0.0, Refusal(field, "is out of range")};
    std::string problem = PTIBaseProblem(value, field);
    return {problem.empty() ? value : 0.0, std::move(problem)};
}
