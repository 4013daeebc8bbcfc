#include "PTIFieldReader.h"

#include <cmath>

namespace {

bool Quoted(std::string_view field)
{
    return field.find('\'') != std::string_view::npos;
}

} // namespace

double PTIFieldChecks::real(std::string_view field, const char* name, int line) const
{
    const double value = PTIToReal(field);
    if (!std::isfinite(value))
        fail(what_ + std::string(name) + " is not a finite number in " + PTIQuotedLine(line_),
             line);
    return value;
}

int PTIFieldChecks::validatedBus(std::string_view field, const char* invalidPrefix,
                                 int line) const
{
    if (!Quoted(field) && !PTIIntInRange(field))
        fail(invalidPrefix + std::string(field), line);
    const int bus = PTIBusIndex(field);
    if (bus < 0)
        fail(invalidPrefix + std::to_string(bus), line);
    return bus;
}

int PTIFieldChecks::busNumber(std::string_view field, const char* invalidPrefix, int line) const
{
    if (!PTIIntInRange(field))
        fail(invalidPrefix + std::string(field), line);
    return PTIToInt(field);
}

int PTIFieldChecks::meteredEndBus(std::string_view field, const char* invalidPrefix,
                                  int line) const
{
    if (!Quoted(field))
        return busNumber(field, invalidPrefix, line);
    const int bus = PTIBusIndex(field);
    if (bus < 0)
        fail(invalidPrefix + std::to_string(bus), line);
    return bus;
}

std::string_view PTIFieldReader::next(const char* name, const char* missingMessage,
                                      int line)
{
    if (tokens_.atEnd())
        fail(missingMessage ? std::string(missingMessage) : what() + std::string(name), line);
    const std::string_view field = tokens_.view();
    tokens_.advance();
    return field;
}
