#include <flowcore/Net.h>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "BusIsolation.h"
#include "NoBuses.h"

#include <BusTypes.h>

namespace {

using Complex = std::complex<double>;

// The voltage that meets the scheduled injection S against the neighbours'
// present voltages, written through the present injection Sc at voltage U:
//   U_gs = conj(S - Sc + U conj(U Y_ii)) / (Y_ii conj(U))
Complex GaussSeidelValue(Complex S, Complex Sc, Complex U, Complex Yii)
{
    return std::conj(S - Sc + U * std::conj(U * Yii)) / (Yii * std::conj(U));
}

}  // namespace

// Gauss-Seidel AC power flow from the start profile of ResetVoltages: sweeps
// over buses 1..n-1 until the largest voltage change of a sweep is within
// GSMaxVmis, each update weighted (1 - GSOmega) new + GSOmega old; generator
// buses hold VM until a reactive limit is reached; an isolated bus
// (BusIsolation.h) is not swept. Then the swing bus's generation goes to its
// first generator and the line flows are computed.
// Returns the number of sweeps; GSMaxIter when the limit stopped the sweeps,
// a change was not a number or the network has no buses (NoBuses.h).
double Net::GaussSeidel()
{
    if (RefusedWithoutBuses(*this, "GaussSeidel"))
        return GSMaxIter_;
    ResetTypes();
    ResetVoltages(Complex(1.0, 0.0));
    int sweeps = 0;
    bool failed = false;
    const int n = static_cast<int>(Buses_.size());
    if (2.0 * GSMaxVmis_ > GSMaxVmis_) {
        while (sweeps < GSMaxIter_) {
            double largest = 0.0;
            ++sweeps;
            for (int i = 1; i < n; ++i) {
                Bus& bus = Buses_[i];
                if (Isolated(bus))
                    continue;
                const int typeBefore = bus.Type;
                CheckQLimits(i);
                const Complex S = bus.GenSum - bus.SumLoads();
                const Complex Sc = NetInj(bus.Index);
                const Complex Vr = PolarToRect(bus.V);
                const Complex Yii = Y_.At(i, i);
                double change = 0.0;
                if (typeBefore == BusType::Swing) {
                    continue;
                } else if (typeBefore == BusType::Load || typeBefore == BusType::AtReactiveMax
                           || typeBefore == BusType::AtReactiveMin) {
                    const Complex Vn = (1.0 - GSOmega_) * GaussSeidelValue(S, Sc, Vr, Yii) + GSOmega_ * Vr;
                    bus.V = RectToPolar(Vn);
                    change = std::abs(Vr - Vn);
                } else if (typeBefore == BusType::Generator) {
                    const Complex U = PolarToRect(Complex(bus.VM(), bus.V.imag()));
                    const Complex Vn = (1.0 - GSOmega_) * GaussSeidelValue(S, Sc, U, Yii) + GSOmega_ * U;
                    bus.V = {bus.VM(), std::arg(Vn)};
                    change = std::abs(U - Vn);
                } else {
                    std::cout << "Bus type = " << bus.Type << std::endl;
                    NetError(__FILE__, __LINE__, "Unknown bus type");
                    continue;
                }
                if (std::isnan(change))
                    failed = true;
                largest = std::max(largest, change);
            }
            NetInj();
            if (failed || !(largest > GSMaxVmis_))
                break;
        }
    }

    if (n > 0) {
        Bus& swing = Buses_[0];
        swing.GenSum = swing.SumLoads() + NetInj(0);
        // It goes to the first generator in service; a swing bus without one
        // keeps its generation in GenSum alone.
        const auto first = std::find_if(swing.GenPtrs.begin(), swing.GenPtrs.end(),
                                        [](const Generator* gen) { return gen->InService(); });
        if (first != swing.GenPtrs.end())
            (*first)->Output = swing.GenSum;
    }
    LineFlows();
    return failed ? GSMaxIter_ : sweeps;
}
