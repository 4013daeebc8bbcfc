#ifndef OHMIX_MODEL_TESTS_SOLVERTESTSUPPORT_H
#define OHMIX_MODEL_TESTS_SOLVERTESTSUPPORT_H

// Small raw cases for the solver tests, written as raw text and built with
// Net::ReadRaw, the way a script loads a network.

#include "Net.h"
#include "TestData.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace solvertest {


// Bus record: number, type (1 PQ, 2 PV, 3 swing, 4 isolated), load MW/Mvar,
// VM pu, VA degrees, fixed shunt GL/BL MW/Mvar at unit voltage.
inline std::string BusLine(int number, int type, double pl = 0.0, double ql = 0.0,
                           double vm = 1.0, double va = 0.0, double gl = 0.0, double bl = 0.0)
{
    std::ostringstream os;
    os << number << ", " << type << ", " << pl << ", " << ql << ", " << gl << ", " << bl
       << ", 1, " << vm << ", " << va << ", 'BUS" << number << "', 100.0, 1";
    return os.str();
}

// Generator record: bus, PG MW, Q limits QT/QB Mvar, VS, status, P limits
// PT/PB MW, identifier.
inline std::string GenLine(int bus, double pg, double qt = 9999.0, double qb = -9999.0,
                           double vs = 1.0, int status = 1, double pt = 9999.0,
                           double pb = -9999.0, const std::string& id = "'1 '")
{
    std::ostringstream os;
    os << bus << ", " << id << ", " << pg << ", 0, " << qt << ", " << qb << ", " << vs
       << ", 0, 100, 0, 1, 0, 0, 1, " << status << ", 100, " << pt << ", " << pb;
    return os.str();
}

// Branch record: from, to, R, X, B pu, circuit, status, ratio, rating A MVA.
inline std::string BranchLine(int from, int to, double r, double x, double b = 0.0,
                              const std::string& ckt = "' 1'", int status = 1,
                              double ratio = 0.0, double rateA = 0.0)
{
    std::ostringstream os;
    os << from << ", " << to << ", " << ckt << ", " << r << ", " << x << ", " << b << ", "
       << rateA << ", 0, 0, " << ratio << ", 0, 0, 0, 0, 0, " << status;
    return os.str();
}

// A whole raw case on a 100 MVA base with the given record lines.
inline std::string RawCase(const std::vector<std::string>& buses,
                           const std::vector<std::string>& gens,
                           const std::vector<std::string>& branches,
                           const std::vector<std::string>& adjustments = {},
                           const std::vector<std::string>& shunts = {},
                           const std::vector<std::string>& areas = {})
{
    std::ostringstream os;
    os << "0  100.0 / TEST CASE\nTITLE ONE\nTITLE TWO\n";
    const auto section = [&os](const std::vector<std::string>& lines, const char* end) {
        for (const std::string& line : lines)
            os << line << "\n";
        os << end << "\n";
    };
    section(buses, "0 / END OF BUS DATA, BEGIN GENERATOR DATA");
    section(gens, "0 / END OF GENERATOR DATA, BEGIN BRANCH DATA");
    section(branches, "0 / END OF BRANCH DATA, BEGIN TRANSFORMER ADJUSTMENT DATA");
    section(adjustments, "0 / END OF TRANSFORMER ADJUSTMENT DATA, BEGIN AREA DATA");
    section(areas, "0 / END OF AREA DATA, BEGIN TWO-TERMINAL DC DATA");
    section({}, "0 / END OF TWO-TERMINAL DC DATA, BEGIN SWITCHED SHUNT DATA");
    section(shunts, "0 / END OF SWITCHED SHUNT DATA");
    return os.str();
}

inline std::unique_ptr<Net> NetFromRaw(const std::string& raw)
{
    auto net = std::make_unique<Net>();
    std::istringstream in(raw);
    net->ReadRaw(in);
    return net;
}

inline Bus& BusByNumber(Net& net, int number)
{
    return *net.Buses.at(net.FindBusIndex(number));
}

// Two buses, one line 1-2 (R 0.01, X 0.1), 50 MW + 20 Mvar load at bus 2.
inline std::string TwoBusCase()
{
    return RawCase({BusLine(1, 3, 0, 0, 1.0), BusLine(2, 1, 50, 20)}, {GenLine(1, 0, 9999, -9999, 1.0)},
                   {BranchLine(1, 2, 0.01, 0.1, 0.02)});
}

// Three buses: swing 1, PV bus 2 (40 MW at 1.02 pu), load bus 3 (90 MW,
// 30 Mvar); lines 1-2, 1-3 and two parallel circuits 2-3.
inline std::string ThreeBusCase()
{
    return RawCase({BusLine(1, 3, 0, 0, 1.04), BusLine(2, 2, 0, 0, 1.02), BusLine(3, 1, 90, 30)},
                   {GenLine(1, 0, 9999, -9999, 1.04), GenLine(2, 40, 9999, -9999, 1.02)},
                   {BranchLine(1, 2, 0.02, 0.06, 0.03), BranchLine(1, 3, 0.08, 0.24, 0.025),
                    BranchLine(2, 3, 0.06, 0.18, 0.02, "' 1'"),
                    BranchLine(2, 3, 0.04, 0.12, 0.01, "' 2'")});
}

inline std::string SharedData(const std::string& name)
{
    return TestDataFile(name);
}

// The text of the IEEE 14-bus case of the test data.
inline std::string Ieee14Text()
{
    std::ifstream in(SharedData("ieee14.raw"));
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace solvertest

#endif
