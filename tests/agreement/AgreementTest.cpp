// Both network models solve the same raw cases alike: every fixture with
// published-case features, small cases of a phase shifter written with RATIO 0
// and of a tapped transformer with charging, and generated transmission-like
// grids with shifters, tapped transformers with charging and several
// switched shunts per bus. Voltages, flows at both ends of every branch, the
// losses and the DC flows are compared.
#include "GridNetwork.h"
#include "SolutionText.h"
#include "TestData.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// A case file in a folder of its own, so that runs side by side keep apart;
// removed when it goes out of scope.
class CaseFile {
public:
    CaseFile(const std::string& name, const std::string& text) : path_(folder_ / name)
    {
        std::ofstream(path_) << text;
    }

    const std::string& Path() const { return path_; }

private:
    TestFolder folder_;
    std::string path_;
};

void ExpectAgreement(const std::string& rawFile, double tolerance)
{
    const SolutionText model = RunSolutionTool(MODEL_SOLUTION_TOOL, rawFile);
    const SolutionText engine = RunSolutionTool(FLOWCORE_SOLUTION_TOOL, rawFile);
    ASSERT_TRUE(model.Ran) << rawFile;
    ASSERT_TRUE(engine.Ran) << rawFile;
    EXPECT_TRUE(model.Converged) << rawFile;
    EXPECT_TRUE(engine.Converged) << rawFile;
    ASSERT_EQ(model.Values.size(), engine.Values.size()) << rawFile;
    EXPECT_GT(model.Values.count("loss"), 0u) << rawFile;
    for (const auto& [key, values] : model.Values) {
        const auto other = engine.Values.find(key);
        ASSERT_NE(other, engine.Values.end()) << rawFile << ": " << key;
        ASSERT_EQ(values.size(), other->second.size()) << rawFile << ": " << key;
        for (std::size_t k = 0; k < values.size(); ++k)
            EXPECT_NEAR(values[k], other->second[k], tolerance) << rawFile << ": " << key << " [" << k << "]";
    }
}

const char* const Header = "0  100.000\n SMALL CASE\n \n";
const char* const Sections =
    "0 / END OF TRANSFORMER ADJUSTMENT DATA, BEGIN AREA DATA\n"
    "0 / END OF AREA DATA, BEGIN TWO-TERMINAL DC DATA\n"
    "0 / END OF TWO-TERMINAL DC DATA, BEGIN SWITCHED SHUNT DATA\n"
    "0 / END OF SWITCHED SHUNT DATA\n";

// Swing bus 1, load buses 2 and 3; a line 1 - 3 and, from 1 to 2, the
// branch under test; a line 2 - 3.
std::string SmallCase(const std::string& branch12, const std::string& adjustment)
{
    return std::string(Header)
           + "1, 3, 0, 0, 0, 0, 1, 1.02, 0, 'ONE', 138, 1\n"
             "2, 1, 50, 15, 0, 0, 1, 1.0, 0, 'TWO', 138, 1\n"
             "3, 1, 30, 10, 0, 0, 1, 1.0, 0, 'THREE', 138, 1\n"
             "0 / END OF BUS DATA, BEGIN GENERATOR DATA\n"
             "1, '1 ', 0, 0, 999, -999, 1.02, 0, 100, 0, 1, 0, 0, 1, 1, 100, 200, 0\n"
             "0 / END OF GENERATOR DATA, BEGIN BRANCH DATA\n"
           + branch12 + "\n"
             "1, 3, '1 ', 0.01, 0.1, 0.02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1\n"
             "2, 3, '1 ', 0.02, 0.12, 0.02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1\n"
             "0 / END OF BRANCH DATA, BEGIN TRANSFORMER ADJUSTMENT DATA\n"
           + adjustment + Sections;
}

// island.raw, a loaded island without generation, has no solution.
TEST(ModelAgreement, EveryFixture)
{
    for (const char* name : {"ieee14.raw", "three-bus-pi.raw", "branch-kinds.raw", "dc-fixture.raw"})
        ExpectAgreement(TestDataFile(name), 1e-8);
    for (const char* name : {"three-bus.raw", "isolated-bus.raw"})
        ExpectAgreement(std::string(SCRIPT_NETWORK_DATA) + "/" + name, 1e-8);
}

// A case without a solution: both tools run to the end and say so.
TEST(ModelAgreement, BothToolsReportAFailedSolution)
{
    const std::string island = std::string(SCRIPT_NETWORK_DATA) + "/island.raw";
    for (const char* tool : {MODEL_SOLUTION_TOOL, FLOWCORE_SOLUTION_TOOL}) {
        const SolutionText solution = RunSolutionTool(tool, island);
        EXPECT_TRUE(solution.Ran) << tool;
        EXPECT_FALSE(solution.Converged) << tool;
    }
}

TEST(ModelAgreement, PhaseShifterOfRatioZero)
{
    const std::string shifter = SmallCase("1, 2, '1 ', 0.005, 0.08, 0, 0, 0, 0, 0, 5.0, 0, 0, 0, 0, 1",
                                          "1, 2, '1 ', 0, 30, -30, 60, 20, 1, 0\n");
    ExpectAgreement(CaseFile("shifter-ratio-0.raw", shifter).Path(), 1e-10);
}

TEST(ModelAgreement, TappedTransformerWithCharging)
{
    const std::string transformer = SmallCase("1, 2, '1 ', 0.004, 0.08, 0.06, 0, 0, 0, 0.95, 0, 0, 0, 0, 0, 1",
                                              "1, 2, '1 ', 2, 1.1, 0.9, 1.02, 0.98, 0.00625, 0\n");
    ExpectAgreement(CaseFile("tapped-charging.raw", transformer).Path(), 1e-10);
}

// Both models keep a second swing record as a bus of its own: the IEEE 14-bus
// case with bus 2 of type 3 too.
TEST(ModelAgreement, SecondSwingBus)
{
    std::ifstream in(TestDataFile("ieee14.raw"));
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t bus2 = text.find("\n      2, 2,");
    ASSERT_NE(bus2, std::string::npos);
    text[bus2 + 10] = '3';
    ExpectAgreement(CaseFile("second-swing.raw", text).Path(), 1e-8);
}

TEST(ModelAgreement, GeneratedTransmissionGrids)
{
    GridSpec meshed;
    meshed.Buses = 64;
    meshed.MeshFraction = 0.5;
    meshed.TransformerSpacing = 5;
    meshed.ShifterSpacing = 7;
    meshed.ShuntsPerBus = 3;
    GridSpec backbone = meshed;
    backbone.Buses = 150;
    backbone.RegionSize = 4;
    backbone.ReactiveLimit = 60.0;
    backbone.Seed = 7;
    ExpectAgreement(CaseFile("grid-meshed.raw", GridRawText(meshed)).Path(), 1e-8);
    ExpectAgreement(CaseFile("grid-backbone.raw", GridRawText(backbone)).Path(), 1e-8);
}

} // namespace
