#ifndef OHMIX_TESTS_SUPPORT_IEEE14EDITS_H
#define OHMIX_TESTS_SUPPORT_IEEE14EDITS_H

// Variants of the IEEE 14-bus case text (tests/data/ieee14.raw) that both
// network models read.

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

// The case with the text `from` of one of its records replaced by `to`.
inline std::string Ieee14Edited(std::string ieee14, const std::string& from, const std::string& to)
{
    const std::size_t at = ieee14.find(from);
    if (at == std::string::npos)
        throw std::runtime_error("no \"" + from + "\" in the IEEE 14-bus case");
    return ieee14.replace(at, from.size(), to);
}

// Bus 2's unit at 116 MW and 232.4 Mvar instead of 40 and 42.4: values
// whose round trip through per unit of 100 MVA gives 115.99999999999999
// and 232.39999999999998.
inline std::string Ieee14WithUnitAt116MW(const std::string& ieee14)
{
    return Ieee14Edited(ieee14, "     2,'1 ',    40.000,    42.400,",
                        "     2,'1 ',   116.000,   232.400,");
}

// Bus 6's unit fixed at 14.9 Mvar (QG, QT and QB), which the solution
// holds it at: 14.9 Mvar through per unit and back gives
// 14.900000000000002.
inline std::string Ieee14WithUnitFixedAt14_9Mvar(const std::string& ieee14)
{
    return Ieee14Edited(ieee14, "     6,'1 ',     0.000,    12.200,    24.000,    -6.000,",
                        "     6,'1 ',     0.000,    14.900,    14.900,    14.900,");
}

// Bus 2's unit with PG and RMPCT empty and a field more at the end, "5":
// read as PG 0, RMPCT 0 and PT and PB as written (0), the last field
// ignored.
inline std::string Ieee14WithEmptyFieldsInUnit2(const std::string& ieee14)
{
    return Ieee14Edited(ieee14,
                        "     2,'1 ',    40.000,    42.400,    50.000,   -40.000,1.04500,     0,   100.000,"
                        "   0.00000,   1.00000,   0.00000,   0.00000,   1.00000,1,  100.0,     0.000,     0.000\n",
                        "     2,'1 ',,    42.400,    50.000,   -40.000,1.04500,     0,   100.000,"
                        "   0.00000,   1.00000,   0.00000,   0.00000,   1.00000,1,,     0.000,     0.000,5\n");
}

// What every reader gives of that unit: its record's fields as the line above
// has them, nothing moved. Unit: either model's generator record.
template <typename Unit>
void ExpectUnit2OfEmptyFieldsCase(const Unit& unit)
{
    EXPECT_EQ(unit.PG(), 0.0);
    EXPECT_EQ(unit.QG(), 42.4);
    EXPECT_EQ(unit.STAT(), 1);
    EXPECT_EQ(unit.RMPCT(), 0.0);
    EXPECT_EQ(unit.PT(), 0.0);
    EXPECT_EQ(unit.PB(), 0.0);
}

#endif
