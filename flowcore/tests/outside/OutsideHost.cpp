// A host program that uses flowcore as an outside program would: only the
// installed headers and libflowcore.so. Reads the malformed raw case named
// first on the command line, which must be refused without ending the
// program, then the raw case named second, solves it by Newton-Raphson,
// prints the report and checks one solved voltage of the IEEE 14-bus case.
#include <flowcore/Net.h>

#include <cmath>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// The refusal goes to the standard error stream; the network has no buses
// and the power flow fails, so a host exiting with whether it converged
// exits 1.
bool Refused(std::string file)
{
    std::ostringstream errors;
    std::streambuf* const saved = std::cerr.rdbuf(errors.rdbuf());
    Net net(file);
    const int iterations = net.NewtonRaphson();
    std::cerr.rdbuf(saved);
    const int status = net.NRConverged() ? 0 : 1;
    std::cout << "refused: " << errors.str();
    return net.Buses().empty() && net.NRFailed() && iterations == net.NRMaxIter() && status == 1 &&
           errors.str() == "File: " + file + " line: 5 Error parsing bus data\n"
                           "NewtonRaphson not run: the network has no buses.\n";
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: outside_host <malformed raw file> <raw file>" << std::endl;
        return 2;
    }
    const bool refused = Refused(argv[1]);
    std::string file = argv[2];
    Net net(file);
    net.NRMaxPMis() = 1e-8;
    net.NRMaxQMis() = 1e-8;
    const int iterations = net.NewtonRaphson();
    std::ostringstream report;
    net.PrintFlows(report);

    const std::complex<double> v14 = net.GetVolt(14);
    const bool solved = iterations > 0 && iterations < net.NRMaxIter() && net.Buses().size() == 14 &&
                        std::abs(v14.real() - 1.03552995) < 1e-5 &&
                        std::abs(RadToDeg(v14.imag()) + 16.03364453) < 1e-5 &&
                        report.str().find("Solution Output") != std::string::npos;
    std::cout << "iterations " << iterations << ", bus 14 at " << v14.real() << " pu "
              << RadToDeg(v14.imag()) << " deg" << std::endl;
    return refused && solved ? 0 : 1;
}
