// A host program that uses flowcore as an outside program would: only the
// installed headers and libflowcore.so. Reads the raw case named on the
// command line, solves it by Newton-Raphson, prints the report and checks
// one solved voltage of the IEEE 14-bus case.
#include <flowcore/Net.h>

#include <cmath>
#include <iostream>
#include <sstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: outside_host <raw file>" << std::endl;
        return 2;
    }
    std::string file = argv[1];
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
    return solved ? 0 : 1;
}
