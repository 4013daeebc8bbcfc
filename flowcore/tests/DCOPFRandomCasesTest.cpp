// The DC optimal power flows on small random cases (RandomOPFCases.h):
// every one has a least cost, and every study ends at a local least cost,
// never refusing. The cases come from a fixed seed.
#include "RandomOPFCases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using namespace flowcore_test;

namespace {

// Cost less benefit of the free terms at the network's outputs and demands (MW).
struct Reading {
    std::vector<const CostCurve*> curves;
    std::vector<double> mw, lo, hi, sign; // sign +1 for a unit's MW, -1 for a demand's
    double Value(const std::vector<double>& at) const
    {
        double value = 0.0;
        for (std::size_t t = 0; t < at.size(); ++t)
            value += (sign[t] > 0 ? 1.0 : -1.0) * curves[t]->Cost(at[t]);
        return value;
    }
};

// True when no shift of delta MW of net supply between two free terms, within
// their limits, lowers the value by more than rounding.
bool NoShiftLowers(const Reading& r, double delta, std::string& found)
{
    const double at = r.Value(r.mw);
    for (std::size_t i = 0; i < r.mw.size(); ++i)
        for (std::size_t j = 0; j < r.mw.size(); ++j) {
            if (i == j)
                continue;
            std::vector<double> moved(r.mw);
            moved[i] -= r.sign[i] * delta; // less net supply from i
            moved[j] += r.sign[j] * delta; // more from j
            if (moved[i] < r.lo[i] - 1e-9 || moved[i] > r.hi[i] + 1e-9 || moved[j] < r.lo[j] - 1e-9 ||
                moved[j] > r.hi[j] + 1e-9)
                continue;
            if (r.Value(moved) < at - 1e-9 * std::max(1.0, std::fabs(at))) {
                found = "shift from term " + std::to_string(i) + " to " + std::to_string(j);
                return false;
            }
        }
    return true;
}

TEST(DCOPFRandomCasesTest, EveryStudyEndsAtALocalLeastCostWithoutRefusing)
{
    struct Study {
        const char* name;
        double (Net::*run)();
        bool units, loads; // free
    } studies[] = {{"DCOPF", &Net::DCOPF, true, false},
                   {"DCOPFFlexD", &Net::DCOPFFlexD, false, true},
                   {"DCOPFFlexGD", &Net::DCOPFFlexGD, true, true}};
    Draw draw(20261217);
    for (const Study& study : studies)
        for (int n = 0; n < 20; ++n) {
            const RandomCase c = DrawCase(draw, !study.units);
            auto net = CaseNet(c);
            const std::string what = std::string(study.name) + ", case " + std::to_string(n);
            testing::internal::CaptureStdout();
            testing::internal::CaptureStderr();
            const double value = (net.get()->*study.run)();
            const std::string out = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
            EXPECT_EQ(out, "") << what;
            EXPECT_NE(value, -1.0) << what;
            // The closing power flow leaves the swing unit within its
            // tolerance of the optimum: the lossless balance gives it.
            double swing = 0.0;
            for (std::size_t k = 0; k < c.units.size(); ++k)
                swing += (net->Loads()[k].SP.real() - (k > 0 ? net->Gens()[k].Output.real() : 0.0)) * net->PBase();
            Reading r;
            for (std::size_t k = 0; k < c.units.size(); ++k) {
                if (study.units) {
                    r.curves.push_back(&c.units[k].curve);
                    r.mw.push_back(k == 0 ? swing : net->Gens()[k].Output.real() * net->PBase());
                    r.lo.push_back(c.units[k].lo);
                    r.hi.push_back(c.units[k].hi);
                    r.sign.push_back(1.0);
                }
                if (study.loads) {
                    r.curves.push_back(&c.loads[k].curve);
                    r.mw.push_back(net->Loads()[k].SP.real() * net->PBase());
                    r.lo.push_back(c.loads[k].lo);
                    r.hi.push_back(c.loads[k].hi);
                    r.sign.push_back(-1.0);
                }
            }
            std::string found;
            EXPECT_TRUE(NoShiftLowers(r, 0.01, found)) << what << ": " << found;
        }
}

} // namespace
