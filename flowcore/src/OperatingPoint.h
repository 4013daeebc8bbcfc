// The operating point that the optimal power flows and their closing power
// flow write: every bus's type, voltage, injection and sums, every
// generator's output and every load's constant-power part. A study saves it
// to start again from the same state or to put back what a failed step left.
#ifndef FLOWCORE_OPERATINGPOINT_H
#define FLOWCORE_OPERATINGPOINT_H

#include <complex>
#include <vector>

class Net;

class OperatingPoint {
public:
    // The operating point of net as it stands.
    explicit OperatingPoint(const Net& net);
    // Puts it back into net, the network it was saved from.
    void Restore(Net& net) const;

private:
    struct BusState {
        int type;
        std::complex<double> V, Inj, LoadP, LoadI, LoadY, GenSum;
        double QMinSum, QMaxSum, PMinSum, PMaxSum;
    };
    std::vector<BusState> buses_;
    std::vector<std::complex<double>> outputs_; // per generator of Net::Gens
    std::vector<std::complex<double>> demands_; // per load of Net::Loads, its SP
};

// True when every bus voltage and every bus generation of net is finite.
bool FiniteOperatingPoint(const Net& net);

#endif
