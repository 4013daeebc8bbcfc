#ifndef RAWCASE_PTIRECORDLINES_H
#define RAWCASE_PTIRECORDLINES_H

#include <array>
#include <cstddef>
#include <vector>

// The line (from 1) of each record a read appended, per section in record
// order; a two-terminal DC record's is its first line. Reports made after
// the read (a record left out of a network) name their record's line.
struct PTIRecordLines {
    std::array<std::vector<long>, 7> sections; // 0 bus ... 6 switched shunt, as read

    const std::vector<long>& buses() const { return sections[0]; }
    const std::vector<long>& gens() const { return sections[1]; }
    const std::vector<long>& branches() const { return sections[2]; }
    const std::vector<long>& adjustments() const { return sections[3]; }
    const std::vector<long>& shunts() const { return sections[6]; }
    void clear() { sections = {}; }
};

// The line lines holds at index k, 0 for none (records not read from a case).
inline long PTILineOf(const std::vector<long>& lines, std::size_t k)
{
    return k < lines.size() ? lines[k] : 0;
}

#endif
