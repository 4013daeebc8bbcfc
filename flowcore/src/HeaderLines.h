#ifndef FLOWCORE_HEADERLINES_H
#define FLOWCORE_HEADERLINES_H

#include <string>
#include <vector>

// Line `line` of a raw case's header (title and section terminator lines), or
// an empty line when the header is shorter.
inline const std::string& HeaderLine(const std::vector<std::string>& com, std::size_t line)
{
    static const std::string empty;
    return line < com.size() ? com[line] : empty;
}

#endif
