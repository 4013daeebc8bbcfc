#ifndef OHMIX_TESTS_SUPPORT_RECORDLINEFIELDS_H
#define OHMIX_TESTS_SUPPORT_RECORDLINEFIELDS_H

// The fields of record lines in a raw case text, as written, for tests that
// compare a writer's text with a file's.

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

// The comma-separated fields of one line, without their blanks.
inline std::vector<std::string> LineFields(const std::string& line)
{
    std::vector<std::string> fields;
    std::istringstream in(line);
    std::string value;
    while (std::getline(in, value, ',')) {
        const std::size_t first = value.find_first_not_of(' ');
        fields.push_back(first == std::string::npos
                             ? ""
                             : value.substr(first, value.find_last_not_of(' ') - first + 1));
    }
    return fields;
}

// Field `field` (from 0) of the first line of text whose leading fields are
// `leading`: {"4"} the bus record of bus 4, {"2", "'1 '"} the record of unit
// '1 ' at bus 2 (bus records come first); "" when there is none.
inline std::string RecordField(const std::string& text, const std::vector<std::string>& leading,
                               std::size_t field)
{
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const std::vector<std::string> fields = LineFields(line);
        if (fields.size() >= leading.size() && std::equal(leading.begin(), leading.end(), fields.begin()))
            return field < fields.size() ? fields[field] : "";
    }
    return "";
}

#endif
