/*
 * Copies a network's bus states, generator outputs and load constant-power parts into
 * position-indexed vectors, so that Restore can write them back into the same network later.
 * FiniteOperatingPoint separately tells whether any bus voltage or generation has become infinite
 * or NaN.
 */
#include "OperatingPoint.h"

#include <flowcore/Net.h>

#include <cmath>

namespace {

bool Finite(std::complex<double> z)
{
    return std::isfinite(z.real()) && std::isfinite(z.imag());
}

} // namespace

OperatingPoint::OperatingPoint(const Net& net)
{
    for (const Bus& bus : net.Buses())
        buses_.push_back({bus.Type, bus.V, bus.Inj, bus.LoadP, bus.LoadI, bus.LoadY, bus.GenSum, bus.QMinSum,
                          bus.QMaxSum, bus.PMinSum, bus.PMaxSum});
    for (const Generator& gen : net.Gens())
        outputs_.push_back(gen.Output);
    for (const Load& load : net.Loads())
        demands_.push_back(load.SP);
}

void OperatingPoint::Restore(Net& net) const
{
    std::vector<Bus>& buses = net.Buses();
    // Walks the net's buses by position against the saved states, so the net must still hold the
    // buses it was saved from, in the same order and count.
    for (std::size_t i = 0; i < buses.size(); ++i) {
        Bus& bus = buses[i];
        const BusState& saved = buses_[i];
        bus.Type = saved.type;
        bus.V = saved.V;
        bus.Inj = saved.Inj;
        bus.LoadP = saved.LoadP;
        bus.LoadI = saved.LoadI;
        bus.LoadY = saved.LoadY;
        bus.GenSum = saved.GenSum;
        bus.QMinSum = saved.QMinSum;
        bus.QMaxSum = saved.QMaxSum;
        bus.PMinSum = saved.PMinSum;
        bus.PMaxSum = saved.PMaxSum;
    }
    // Generators and loads are matched by position in Net::Gens and Net::Loads.
    for (std::size_t k = 0; k < outputs_.size(); ++k)
        net.Gens()[k].Output = outputs_[k];
    for (std::size_t k = 0; k < demands_.size(); ++k)
        net.Loads()[k].SP = demands_[k];
}

bool FiniteOperatingPoint(const Net& net)
{
    // Stops at the first bus whose voltage or generation has a part that is infinite or NaN.
    for (const Bus& bus : net.Buses())
        if (!Finite(bus.V) || !Finite(bus.GenSum))
            return false;
    return true;
}
