#ifndef FLOWCORE_TESTS_FLOWCORETESTCASES_H
#define FLOWCORE_TESTS_FLOWCORETESTCASES_H

// Small raw cases for the flowcore tests, written as PTI23 text and read
// through the stream constructor as a host would.

#include <flowcore/Net.h>

#include "TestData.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace flowcore_test {

inline std::string Ieee14Path()
{
    return TestDataFile("ieee14.raw");
}

// The raw text of the IEEE 14-bus case, for tests that edit it.
inline std::string Ieee14Text()
{
    std::ifstream in(Ieee14Path());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string BusLine(int number, int type, double pl = 0, double ql = 0, double gl = 0,
                           double bl = 0, double vm = 1.0, double va = 0.0,
                           const std::string& name = "'BUS'")
{
    std::ostringstream s;
    s << number << ',' << type << ',' << pl << ',' << ql << ',' << gl << ',' << bl << ",1," << vm
      << ',' << va << ',' << name << ",100.0,1";
    return s.str();
}

inline std::string GenLine(int bus, const std::string& id, double pg, double qg, double qt = 9999,
                           double qb = -9999, double pt = 9999, double pb = -9999, int status = 1)
{
    std::ostringstream s;
    s << bus << ',' << id << ',' << pg << ',' << qg << ',' << qt << ',' << qb
      << ",1.0,0,100.0,0.0,1.0,0.0,0.0,1.0," << status << ",100.0," << pt << ',' << pb;
    return s.str();
}

// The line shunts of a branch record (per unit): GI + jBI at the from end,
// GJ + jBJ at the to end.
struct EndShunts {
    double gi = 0.0, bi = 0.0, gj = 0.0, bj = 0.0;
};

inline std::string BranchLine(int from, int to, double r, double x, double b = 0.0,
                              double ratio = 0.0, double angle = 0.0, int status = 1,
                              const std::string& ckt = "'1 '", const EndShunts& ends = {})
{
    std::ostringstream s;
    s << from << ',' << to << ',' << ckt << ',' << r << ',' << x << ',' << b << ",0.0,0.0,0.0,"
      << ratio << ',' << angle << ',' << ends.gi << ',' << ends.bi << ',' << ends.gj << ','
      << ends.bj << ',' << status;
    return s.str();
}

inline std::string AdjustmentLine(int from, int to, double rma, double rmi, double vma, double vmi,
                                  double step, const std::string& ckt = "'1 '")
{
    std::ostringstream s;
    s << from << ',' << to << ',' << ckt << ",0," << rma << ',' << rmi << ',' << vma << ',' << vmi
      << ',' << step << ",0";
    return s.str();
}

inline std::string ShuntLine(int bus, double binit)
{
    std::ostringstream s;
    s << bus << ",1,1.1,0.9,0,1.0," << binit << ",1," << binit;
    return s.str();
}

// The records of one case; Text() lays them out as a raw file with base MVA.
struct RawCase {
    double base = 100.0;
    std::vector<std::string> buses, gens, branches, adjustments, shunts;

    std::string Text() const
    {
        std::ostringstream s;
        s << "0 " << base << "\nTITLE ONE\nTITLE TWO\n";
        auto section = [&s](const std::vector<std::string>& lines, const char* end) {
            for (const std::string& line : lines)
                s << line << '\n';
            s << end << '\n';
        };
        section(buses, "0 / END OF BUS DATA");
        section(gens, "0 / END OF GENERATOR DATA");
        section(branches, "0 / END OF BRANCH DATA");
        section(adjustments, "0 / END OF TRANSFORMER ADJUSTMENT DATA");
        section({}, "0 / END OF AREA DATA");
        section({}, "0 / END OF TWO-TERMINAL DC DATA");
        section(shunts, "0 / END OF SWITCHED SHUNT DATA");
        return s.str();
    }

};

// Reads a case through the stream constructor into a new network.
inline std::unique_ptr<Net> ReadNet(const RawCase& rawCase)
{
    std::istringstream in(rawCase.Text());
    return std::make_unique<Net>(in);
}

inline std::unique_ptr<Net> ReadIeee14()
{
    std::string path = Ieee14Path();
    return std::make_unique<Net>(path);
}

// A two-bus case: swing bus 1 at 1.0 pu, load bus 2 with 50 MW + 20 Mvar,
// joined by a line of R 0.01, X 0.1, B 0.02.
inline RawCase TwoBusCase()
{
    RawCase c;
    c.buses = {BusLine(1, 3, 0, 0, 0, 0, 1.0, 0.0, "'ONE'"), BusLine(2, 1, 50, 20, 0, 0, 1.0, 0.0, "'TWO'")};
    c.gens = {GenLine(1, "'1 '", 0, 0)};
    c.branches = {BranchLine(1, 2, 0.01, 0.1, 0.02)};
    return c;
}

// The IEEE 14-bus solution: |V| (pu) and angle (degrees) by bus number.
struct BusSolution {
    int bus;
    double vm, va;
};

inline std::vector<BusSolution> Ieee14Solution()
{
    std::ifstream in(TestDataFile("ieee14.solution"));
    std::vector<BusSolution> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        BusSolution row{};
        if (fields >> row.bus >> row.vm >> row.va)
            rows.push_back(row);
    }
    return rows;
}

}  // namespace flowcore_test

#endif
