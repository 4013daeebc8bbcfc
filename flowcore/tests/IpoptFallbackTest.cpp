// Ipopt where the interior point cannot decide: a study sent there on
// purpose meets the same optimum and the same certificate.
#include "DCOPFTestCases.h"
#include "MinConGenLin.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

using namespace flowcore_test;

namespace {

TEST(IpoptFallbackTest, ForcedFallbackMeetsTheInteriorPointsCertifiedOptimum)
{
    auto direct = ReadMarket(ThreeBusMarket(), ThreeBusSupply());
    const double optimum = direct->DCOPF();
    ASSERT_EQ(MinConLastReport().method, MinConMethod::InteriorPoint);

    auto forced = ReadMarket(ThreeBusMarket(), ThreeBusSupply());
    double value = 0.0;
    {
        const MinConForcedFallback fallback;
        value = forced->DCOPF();
    }
    const MinConReport& report = MinConLastReport();
    EXPECT_TRUE(report.fallback);
    EXPECT_EQ(report.method, MinConMethod::Ipopt);
    EXPECT_TRUE(report.certified);
    EXPECT_LE(std::max({report.primal, report.dual, report.gap}), 1e-9);
    EXPECT_NEAR(value, 2853.0, 1e-5);
    EXPECT_NEAR(value, optimum, 1e-8 * optimum);
    EXPECT_NEAR(forced->Gens()[1].Output.real(), direct->Gens()[1].Output.real(), 1e-7);

    // The interior point serves again once the object is gone.
    forced->DCOPF();
    EXPECT_FALSE(MinConLastReport().fallback);
}

// The working folder is folder's while one lives.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::string& folder) : before_(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~WorkingFolder() { std::filesystem::current_path(before_); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    std::filesystem::path before_;
};

// An options file in the host's working folder changes nothing: each study,
// by the interior point or by Ipopt, prints nothing and gives its answer.
TEST(IpoptFallbackTest, AnOptionsFileInTheWorkingFolderIsNotRead)
{
    struct Study {
        const char* name;
        double (Net::*run)();
    } studies[] = {{"DCOPF", &Net::DCOPF}, {"DCOPFFlexD", &Net::DCOPFFlexD}, {"DCOPFFlexGD", &Net::DCOPFFlexGD}};
    // The swing unit at 150 MW: the generation DCOPFFlexD holds, which
    // line 1-3 carries 2/3 of.
    RawCase raw = ThreeBusMarket(120);
    raw.gens[0] = GenLine(1, "'1 '", 150, 0, 9999, -9999, 300, 0);
    const auto market = [&raw] {
        auto net = ReadMarket(raw, ThreeBusSupply(), "3,'B3',100,250,0,60,-0.1\n");
        for (Bus& bus : net->Buses())
            bus.SumGens();
        return net;
    };
    const TestFolder folder;
    std::ofstream(folder / "ipopt.opt") << "print_level 5\nmax_iter 1\n";
    for (const Study& study : studies)
        for (const bool forced : {false, true}) {
            const std::string what = std::string(study.name) + (forced ? " by Ipopt" : "");
            double expected = 0.0, value = 0.0;
            {
                const MinConForcedFallback fallback;
                auto net = market();
                expected = (net.get()->*study.run)();
            }
            auto net = market();
            testing::internal::CaptureStdout();
            testing::internal::CaptureStderr();
            {
                const WorkingFolder working(folder.path());
                if (forced) {
                    const MinConForcedFallback fallback;
                    value = (net.get()->*study.run)();
                } else {
                    value = (net.get()->*study.run)();
                }
            }
            EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << what;
            EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << what;
            EXPECT_NEAR(value, expected, 1e-8 * std::fabs(expected)) << what;
            EXPECT_TRUE(MinConLastReport().certified) << what;
            EXPECT_EQ(MinConLastReport().fallback, forced) << what;
        }
}

} // namespace
