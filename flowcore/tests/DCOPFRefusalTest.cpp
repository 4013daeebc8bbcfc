// A DC optimal power flow that finds no solution says why, after the
// minimiser's own line, and changes nothing; the error options one study
// sets do not reach the next.
#include "DCOPFTestCases.h"
#include "PiecewiseLinearCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>
#include <vector>

using namespace flowcore_test;

namespace {

const std::string Infeasible =
    "*** Error type 4, code 5, from imsl_d_min_con_gen_lin: no point satisfies the constraints\n";

// The three-bus market with lines 1-3 and 2-3 rated (0: unrated), load3 MW
// and a shunt drawing shunt3 MW at bus 3 and the swing unit at output1 MW;
// kinked: both supply curves the piecewise-linear ones through their
// quadratics' values at 0, 100 and 300 MW.
std::unique_ptr<Net> Market(double rating13, double rating23, double load3, double output1, const char* demand,
                            bool kinked, double shunt3 = 0.0)
{
    RawCase raw = ThreeBusMarket(rating13, load3);
    raw.buses[2] = BusLine(3, 1, load3, 0, shunt3, 0, 1.0, 0.0, "'B3'");
    raw.branches[2] = RatedBranchLine(2, 3, 0.1, rating23);
    raw.gens[0] = GenLine(1, "'1 '", output1, 0, 9999, -9999, 300, 0);
    auto net = ReadMarket(raw, ThreeBusSupply(), demand);
    if (kinked) {
        net->Gens()[0].Cost = PiecewiseLinearCurve({0, 100, 300}, {0, 1100, 3900});
        net->Gens()[1].Cost = PiecewiseLinearCurve({0, 100, 300}, {0, 2100, 6900});
    }
    for (Bus& bus : net->Buses())
        bus.SumGens();
    return net;
}

struct Point {
    std::vector<std::complex<double>> outputs, demands, voltages;
    explicit Point(const Net& net)
    {
        for (const Generator& unit : net.Gens())
            outputs.push_back(unit.Output);
        for (const Load& load : net.Loads())
            demands.push_back(load.SP);
        for (const Bus& bus : net.Buses())
            voltages.push_back(bus.V);
    }
    bool operator==(const Point& other) const
    {
        return outputs == other.outputs && demands == other.demands && voltages == other.voltages;
    }
};

TEST(DCOPFRefusalTest, ARefusalNamesTheLimitOrTheRatingsThatCannotBeMetAndChangesNothing)
{
    struct Case {
        const char* what;
        double (Net::*study)();
        double rating13, rating23, load3, output1;
        const char* demand;
        bool kinked;
        const char* reason;  // on the standard error stream, after the minimiser's line
        const char* refusal; // DCOPF's on the standard error stream, the others' on the standard output
        double shunt3 = 0.0;
    } cases[] = {
        {"DCOPF, load beyond every unit's limit", &Net::DCOPF, 0, 0, 700, 0, "", false,
         "The load of 700 MW lies above the in-service units' summed PMax of 600 MW.\n", "No DCOPF solution\n"},
        {"DCOPF, piecewise-linear units, load beyond their limits", &Net::DCOPF, 0, 0, 700, 0, "", true,
         "The load of 700 MW lies above the in-service units' summed PMax of 600 MW.\n", "No DCOPF solution\n"},
        {"DCOPF, load beyond the lines into its bus", &Net::DCOPF, 60, 20, 150, 0, "", false,
         "The branch ratings and the angle limits leave no flow that balances every bus.\n", "No DCOPF solution\n"},
        {"DCOPFFlexD, fixed generation beyond the demands' limits", &Net::DCOPFFlexD, 0, 0, 150, 400,
         "3,'B3',0,300,0,60,-0.1\n", false,
         "The generation of 400 MW lies above the demands' summed maximum of 300 MW.\n",
         "No DCOPFFlexD() solution\n"},
        {"DCOPFFlexGD, least demand beyond the lines into its bus", &Net::DCOPFFlexGD, 60, 20, 150, 0,
         "3,'B3',100,250,0,60,-0.1\n", false,
         "The branch ratings and the angle limits leave no flow that balances every bus.\n",
         "No DCOPFFlexGD() solution\n"},
        {"DCOPFFlexGD, least demand beyond every unit's limit", &Net::DCOPFFlexGD, 0, 0, 150, 0,
         "3,'B3',700,800,0,60,-0.1\n", true,
         "The in-service units' summed PMax of 600 MW lies below the demands' summed minimum of 700 MW.\n",
         "No DCOPFFlexGD() solution\n"},
        {"DCOPFFlexGD, least demand and a shunt beyond every unit's limit", &Net::DCOPFFlexGD, 0, 0, 150, 0,
         "3,'B3',500,800,0,60,-0.1\n", false,
         "The in-service units' summed PMax of 600 MW lies below the demands' summed minimum of 650 MW.\n",
         "No DCOPFFlexGD() solution\n", 150},
        {"DCOPFFlexGD, a shunt supplying more than the demands take at most", &Net::DCOPFFlexGD, 0, 0, 150, 0,
         "3,'B3',0,100,0,60,-0.1\n", false,
         "The in-service units' summed PMin of 0 MW lies above the demands' summed maximum of -50 MW.\n",
         "No DCOPFFlexGD() solution\n", -150},
        // The demand as it stands is off the balance, and the check of that
        // start shares it anew: the minimiser's reason still names the ratings.
        {"DCOPFFlexD, a benefit that is not concave, demand beyond the lines into its bus", &Net::DCOPFFlexD, 60, 20,
         120, 150, "3,'B3',100,250,0,60,0.1\n", false,
         "The branch ratings and the angle limits leave no flow that balances every bus.\n",
         "No DCOPFFlexD() solution\n"},
    };
    for (const Case& c : cases) {
        auto net = Market(c.rating13, c.rating23, c.load3, c.output1, c.demand, c.kinked, c.shunt3);
        const Point before(*net);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        EXPECT_EQ((net.get()->*c.study)(), -1.0) << c.what;
        const std::string err = testing::internal::GetCapturedStderr();
        const std::string out = testing::internal::GetCapturedStdout();
        // DCOPFFlexGD prints none of the minimiser's errors.
        const bool flexGD = c.study == &Net::DCOPFFlexGD;
        const bool dcopf = c.study == &Net::DCOPF;
        EXPECT_EQ(err, (flexGD ? "" : Infeasible) + c.reason + (dcopf ? c.refusal : "")) << c.what;
        EXPECT_EQ(out, dcopf ? "" : c.refusal) << c.what;
        EXPECT_TRUE(Point(*net) == before) << c.what;
    }
}

// The minimiser takes finite limits only: a unit's infinite PMax is named,
// by DCOPF after the minimiser's line, by DCOPFFlexGD, which silences it,
// alone.
TEST(DCOPFRefusalTest, AnInfiniteLimitIsNamed)
{
    const std::string reason =
        "The PMax of generator '1 ' at bus 1 is not finite, and the minimiser takes finite limits only.\n";
    auto net = Market(0, 0, 700, 0, "3,'B3',700,700,0\n", false);
    net->Gens()[0].PMax = HUGE_VAL;
    testing::internal::CaptureStderr();
    EXPECT_EQ(net->DCOPF(), -1.0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "*** Error type 5, code 2, from imsl_d_min_con_gen_lin: problem data not finite\n" + reason +
                  "No DCOPF solution\n");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(net->DCOPFFlexGD(), -1.0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), reason);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "No DCOPFFlexGD() solution\n");
}

// DCOPFFlexGD turns the minimiser's lines off while it runs, refused or not;
// the refusal of a DCOPF after it still shows that line, once.
TEST(DCOPFRefusalTest, TheMinimisersLineComesOnceWithTheRefusalWhateverRanBefore)
{
    const std::string refusal =
        Infeasible + "The load of 700 MW lies above the in-service units' summed PMax of 600 MW.\nNo DCOPF solution\n";
    const char* const solvable = "3,'B3',0,300,0,60,-0.1\n";
    const char* const unsolvable = "3,'B3',700,800,0,60,-0.1\n";
    for (const char* before : {"", solvable, unsolvable}) {
        if (*before) {
            auto first = Market(0, 0, 150, 0, before, false);
            testing::internal::CaptureStdout();
            testing::internal::CaptureStderr();
            first->DCOPFFlexGD();
            testing::internal::GetCapturedStdout();
            testing::internal::GetCapturedStderr();
        }
        auto net = Market(0, 0, 700, 0, "", false);
        testing::internal::CaptureStderr();
        EXPECT_EQ(net->DCOPF(), -1.0);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), refusal) << "after " << before;
    }
}

} // namespace
