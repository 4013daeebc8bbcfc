/*
 * Cuts one cost-file line into bus, identifier, limits and coefficients by scanning for comma
 * positions; numbers are read with strtol and strtod, so malformed fields read as 0 instead of
 * failing.
 */
#include "CostLine.h"

#include <cstdlib>

namespace {

// The longest numeric prefix of text (leading blanks skipped), 0 when none.
double LeadingNumber(const std::string& text)
{
    return std::strtod(text.c_str(), nullptr);
}

}  // namespace

bool ParseCostLine(const std::string& line, CostLine& parsed)
{
    // The bus is everything before the first comma; with no digits there, strtol gives 0.
    const std::size_t busEnd = line.find(',');
    if (busEnd == std::string::npos)
        return false;
    // Any quotes around the identifier stay in Id, because nothing strips them.
    const std::size_t idStart = line.find_first_not_of(" \t", busEnd + 1);
    if (idStart == std::string::npos)
        return false;
    const std::size_t idEnd = line.find(',', idStart);
    if (idEnd == std::string::npos)
        return false;
    // Skipping commas jumps over empty fields, so "1,'a',,5,6" reads Min 5 and Max 6.
    const std::size_t minStart = line.find_first_not_of(',', idEnd + 1);
    if (minStart == std::string::npos)
        return false;
    const std::size_t minEnd = line.find(',', minStart);
    if (minEnd == std::string::npos)
        return false;
    const std::size_t maxStart = line.find_first_not_of(',', minEnd + 1);
    if (maxStart == std::string::npos)
        return false;
    // With no comma after Max the line has no coefficients; npos then makes the substring run to
    // the end of the line.
    const std::size_t maxEnd = line.find(',', maxStart);

    parsed.Bus = static_cast<int>(std::strtol(line.substr(0, busEnd).c_str(), nullptr, 10));
    parsed.Id = line.substr(idStart, idEnd - idStart);
    parsed.Min = LeadingNumber(line.substr(minStart, minEnd - minStart));
    parsed.Max = LeadingNumber(line.substr(maxStart, maxEnd == std::string::npos
                                                         ? std::string::npos
                                                         : maxEnd - maxStart));
    // Cleared before the early return so that a reused CostLine never keeps old coefficients; a
    // false return leaves parsed untouched.
    parsed.Coefficients.clear();
    if (maxEnd == std::string::npos)
        return true;
    const char* separators = " \t\n,";
    // Each token between blanks, tabs, newlines or commas becomes one coefficient, and a token
    // that is not a number gives 0.
    std::size_t start = line.find_first_not_of(separators, maxEnd);
    while (start != std::string::npos) {
        const std::size_t end = line.find_first_of(separators, start);
        parsed.Coefficients.push_back(LeadingNumber(line.substr(start, end == std::string::npos
                                                                           ? std::string::npos
                                                                           : end - start)));
        start = line.find_first_not_of(separators, end);
    }
    return true;
}
