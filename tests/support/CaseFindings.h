#ifndef OHMIX_TESTS_SUPPORT_CASEFINDINGS_H
#define OHMIX_TESTS_SUPPORT_CASEFINDINGS_H

// Variants of the IEEE 14-bus case (tests/data/ieee14.raw) with one finding
// each, a record the network build refuses, leaves out or reports, and what
// each network model says of it after "File: <case> ", with "line: <line> "
// between for a finding of a record (Line above 0).

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TestData.h"

struct CaseFinding {
    const char* Name;
    int Line;                // the record's line in the variant; 0: the case's own finding
    const char* Record;      // the line at Line: in place of the case's, or inserted before it
    bool Inserted;
    const char* ModelText;   // the console model's message
    bool ModelRefuses;       // the console model refuses the case (SSNet stores nothing)
    const char* FlowcoreText;
    bool FlowcoreRefuses;    // flowcore's network has no buses
};

inline const std::vector<CaseFinding>& CaseFindings()
{
    static const std::vector<CaseFinding> table = {
        {"branch from a bus to itself", 26,
         "      5,      5,'BL',  0.05403,  0.22304,  0.04920,   0.00,   0.00,   0.00,0.00000,000.000, 0.00000, "
         "0.00000, 0.00000, 0.00000, 1",
         false, "Branch from bus 5 to bus 5 (circuit 'BL') joins a bus to itself", true,
         "Branch 5 - 5 'BL' joins a bus to itself.", true},
        {"branch of zero impedance", 27,
         "      2,      3,'BL',  0.00000,  0.00000,  0.04380,   0.00,   0.00,   0.00,0.00000,000.000, 0.00000, "
         "0.00000, 0.00000, 0.00000, 1",
         false, "Branch from bus 2 to bus 3 (circuit 'BL') has zero impedance", true,
         "Branch 2 - 3 'BL' has zero impedance.", true},
        {"no swing bus", 0, nullptr, false, "No swing bus found", false, "No reference bus found.", true},
        {"two swing buses", 5,
         "      2, 3,    21.700,    12.700,     0.000,     0.000,   1,1.04500,   -4.9800,'BUS-2       ',"
         "100.0000,   2",
         false, "Multiple slack buses found. Bus 2 is a slack bus as well as bus 1.", false,
         "More than one reference bus found. Bus 2 is a reference bus as well as bus 1.", false},
        {"generator at an unknown bus", 24, "     97,'1 ',    10.000,     0.000,    10.000,   -10.000,1.00000,     0,"
         "   100.000,   0.00000,   1.00000,   0.00000,   0.00000,   1.00000,1,  100.0,     0.000,     0.000",
         true, "Unknown bus number 97 in generator data", false,
         "Unknown bus 97 in generator record skipped.", false},
        {"repeated generator", 21, "     2,'1 ',    40.000,    42.400,    50.000,   -40.000,1.04500,     0,"
         "   100.000,   0.00000,   1.00000,   0.00000,   0.00000,   1.00000,1,  100.0,     0.000,     0.000",
         true,
         "Duplicate Generator found.", false, "Duplicate Generator found.", false},
        {"branch at an unknown bus", 45,
         "     13,     97,'BL',  0.17093,  0.34802,  0.00000,   0.00,   0.00,   0.00,0.00000,000.000, 0.00000, "
         "0.00000, 0.00000, 0.00000, 1",
         true, "Unknown bus number 97 in branch data", false, "Unknown bus 97 in branch record skipped.", false},
        {"repeated branch", 27,
         "      1,      5,'BL',  0.05403,  0.22304,  0.04920,   0.00,   0.00,   0.00,0.00000,000.000, 0.00000, "
         "0.00000, 0.00000, 0.00000, 1",
         true, "Duplicate Branch found.", false, "Duplicate Branch found.", false},
        {"adjustment at an unknown bus", 46, "     97,     7,'BL', 0, 1.1, 0.9, 1.05, 0.95, 0.0, 0", true,
         "Unknown bus number 97 in transformer adjustment data", false,
         "Unknown bus 97 in transformer adjustment record skipped.", false},
        {"adjustment without its branch", 46, "      4,      7,'T2', 0, 1.1, 0.9, 1.05, 0.95, 0.0, 0", true,
         "TransformerAdjustment without Branch data", false, "TransformerAdjustment without Branch data", false},
        {"switched shunt at an unknown bus", 50, "     97, 1, 1.1, 0.9, 0, 1.0, 19.0, 1, 19.0", true,
         "Unknown bus number 97 in switched shunt data", false,
         "Unknown bus 97 in switched shunt record skipped.", false},
    };
    return table;
}

// The IEEE 14-bus case with the row's record at its line; without one (the
// case's own finding, no swing bus) bus 1 a generator bus.
inline std::string CaseFindingText(const CaseFinding& row)
{
    std::ifstream in(TestDataFile("ieee14.raw"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    if (!row.Record)
        lines[3].replace(0, 10, "      1, 2");
    else if (row.Inserted)
        lines.insert(lines.begin() + (row.Line - 1), row.Record);
    else
        lines[row.Line - 1] = row.Record;
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// "File: <name> line: <line> " for a record's finding, "File: <name> " for
// the case's own, followed by text.
inline std::string CaseFindingPlaced(const CaseFinding& row, const std::string& name, const std::string& text)
{
    const std::string line = row.Line > 0 ? "line: " + std::to_string(row.Line) + " " : "";
    return "File: " + name + " " + line + text;
}

#endif
