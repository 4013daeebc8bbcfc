#ifndef OHMIX_TESTS_SUPPORT_IEEE14HELDBUS_H
#define OHMIX_TESTS_SUPPORT_IEEE14HELDBUS_H

// The IEEE 14-bus case text (tests/data/ieee14.raw) with a second unit at
// bus 2, '2 ' (20 MW, limits 30 and -10 Mvar), beside '1 ' (40 MW, 50 and
// -40 Mvar), and 94.9 MW (80 MW more) at bus 14. Solved, bus 2 is held at
// its upper limit of 80 Mvar at 1.03476 pu: its units give 50 and 30 Mvar
// and keep 40 and 20 MW, as an established power-flow program has it.

#include <stdexcept>
#include <string>

inline std::string Ieee14WithHeldBus2(std::string ieee14)
{
    const std::string bus14 = "     14, 1,    14.900,";
    const std::size_t load = ieee14.find(bus14);
    const std::size_t unit = ieee14.find("     2,'1 ',");
    const std::size_t next = unit == std::string::npos ? unit : ieee14.find('\n', unit);
    if (load == std::string::npos || next == std::string::npos)
        throw std::runtime_error("no bus 14 load or bus 2 unit in the IEEE 14-bus case");
    ieee14.replace(load, bus14.size(), "     14, 1,    94.900,");
    ieee14.insert(next + 1, "     2,'2 ',    20.000,     0.000,    30.000,   -10.000,1.04500,     0,   100.000,"
                        "   0.00000,   1.00000,   0.00000,   0.00000,   1.00000,1,  100.0,     0.000,     0.000\n");
    return ieee14;
}

constexpr double Ieee14HeldBus2Magnitude = 1.03476;

#endif
