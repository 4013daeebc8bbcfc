#ifndef OHMIX_TESTS_SUPPORT_IEEE14FAULTS_H
#define OHMIX_TESTS_SUPPORT_IEEE14FAULTS_H

// Faulty variants of the IEEE 14-bus case text (tests/data/ieee14.raw) that
// both network models must refuse.

#include <stdexcept>
#include <string>

// Where the line of the case's tenth branch ends: a cut there, or a few
// characters on in the eleventh branch's leading blanks, falls inside the
// branch data.
inline std::size_t Ieee14TenthBranchEnd(const std::string& ieee14)
{
    std::size_t cut = ieee14.find("0 / END OF GENERATOR DATA");
    for (int line = 0; line <= 10 && cut != std::string::npos; ++line)
        cut = ieee14.find('\n', cut + 1);
    if (cut == std::string::npos)
        throw std::runtime_error("no tenth branch in the IEEE 14-bus case");
    return cut + 1;
}

// The case with the tap ratio 0.978 of the transformer 4-7 made negative.
inline std::string Ieee14WithNegativeRatio(std::string ieee14)
{
    const std::size_t ratio = ieee14.find("0.97800");
    if (ratio == std::string::npos)
        throw std::runtime_error("no ratio 0.978 in the IEEE 14-bus case");
    return ieee14.replace(ratio, 7, "-0.9780");
}

#endif
