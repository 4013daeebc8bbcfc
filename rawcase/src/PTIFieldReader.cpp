/*
 * Implements the PTIFieldChecks conversions and PTIFieldReader::next. Every failure goes through
 * fail to PTIError, so under the throwing policy a failed check never returns a value. Messages
 * are built only when a check fails.
 */
#include "PTIFieldReader.h"

#include <cmath>

namespace {

// "<what><name> '<field>' <fault> in <line>".
std::string Refusal(const char* what, const char* name, std::string_view field,
                    const char* fault, std::string_view line)
{
    // For example: "Error parsing bus data: PL 'x' is not a number in" followed by the quoted
    // line.
    return what + std::string(name) + " " + PTIQuotedField(field) + " " + fault + " in "
           + PTIQuotedLine(line);
}

} // namespace

double PTIFieldChecks::real(std::string_view field, const char* name, int line) const
{
    double value = 0.0;
    if (!PTIReadReal(field, value))
        fail(Refusal(what_, name, field, "is not a number", line_), line);
    // An empty field reads as 0 and passes. Digits beyond the double range read as HUGE_VAL and
    // fail here as not finite.
    if (!std::isfinite(value))
        fail(what_ + std::string(name) + " is not a finite number in " + PTIQuotedLine(line_),
             line);
    return value;
}

bool PTIFieldChecks::integerInRange(std::string_view field, const char* name, int& value,
                                    int line) const
{
    const PTIIntReading reading = PTIReadInt(field, value);
    if (reading == PTIIntReading::NotWhole)
        fail(Refusal(what_, name, field, "is not a whole number", line_), line);
    // A number beyond the int range is not an error here: it returns false, with value saturated
    // to INT_MIN or INT_MAX.
    return reading == PTIIntReading::InRange;
}

int PTIFieldChecks::integer(std::string_view field, const char* name, int line) const
{
    int value = 0;
    // The range result is ignored, so 3000000000 reads as INT_MAX.
    integerInRange(field, name, value, line);
    return value;
}

int PTIFieldChecks::bus(std::string_view field, const char* name, int line) const
{
    int bus = 0;
    // An unknown quoted name returns -1 without any error.
    if (PTIBusIndex(field, bus) == PTIIntReading::NotWhole)
        fail(Refusal(what_, name, field, "is not a whole number", line_), line);
    return bus;
}

int PTIFieldChecks::validatedBus(std::string_view field, const char* name,
                                 const char* invalidPrefix, int line) const
{
    int bus = 0;
    const PTIIntReading reading = PTIBusIndex(field, bus);
    if (reading == PTIIntReading::NotWhole)
        fail(Refusal(what_, name, field, "is not a whole number", line_), line);
    // The checks run in order: not whole, beyond int, then negative. An unknown name gives -1 and
    // fails here as "<prefix>-1".
    if (reading == PTIIntReading::BeyondInt)
        fail(invalidPrefix + std::string(field), line);
    if (bus < 0)
        fail(invalidPrefix + std::to_string(bus), line);
    return bus;
}

int PTIFieldChecks::busNumber(std::string_view field, const char* name,
                              const char* invalidPrefix, int line) const
{
    int number = 0;
    if (!integerInRange(field, name, number, line))
        fail(invalidPrefix + std::string(field), line);
    return number;
}

int PTIFieldChecks::meteredEndBus(std::string_view field, const char* name,
                                  const char* invalidPrefix, int line) const
{
    // An unquoted field keeps its sign through busNumber; a quoted one is looked up, and an
    // unknown name (-1) fails.
    if (field.empty() || field[0] != '\'')
        return busNumber(field, name, invalidPrefix, line);
    const int bus = this->bus(field, name, line);
    if (bus < 0)
        fail(invalidPrefix + std::to_string(bus), line);
    return bus;
}

std::string_view PTIFieldReader::next(const char* name, const char* missingMessage,
                                      int line)
{
    // When missingMessage is given, it replaces the default message of what followed by the name.
    if (!more_)
        fail(missingMessage ? std::string(missingMessage) : what() + std::string(name), line);
    const std::string_view field = field_;
    // Reads one field ahead, so field_ always holds the field the next call will return, and more_
    // records whether one exists.
    more_ = fields_.next(field_);
    return field;
}
