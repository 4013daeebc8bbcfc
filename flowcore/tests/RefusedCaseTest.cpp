// Bad raw cases never end the host: each is refused with a message naming the
// case and the line, leaves the network without buses, and a good case read
// next gives the figures it gives on its own.
#include "FlowcoreTestCases.h"
#include "RawCaseRecords.h"
#include "StderrWrites.h"
#include "TestFolder.h"
#include "TextInNumberFields.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <thread>

#include <rawcase/PTIError.h>

using namespace flowcore_test;

namespace {

// What a host sees of a solved IEEE 14-bus case.
struct Figures {
    int iterations = 0;
    std::vector<std::complex<double>> voltages;
    std::string report;
};

Figures SolvedIeee14()
{
    auto net = ReadIeee14();
    Figures figures;
    figures.iterations = net->NewtonRaphson();
    for (const Bus& bus : net->Buses())
        figures.voltages.push_back(bus.V);
    std::ostringstream report;
    net->PrintFlows(report);
    figures.report = report.str();
    return figures;
}

// The two-bus case; lines 4 and 5 are its buses, 7 its generator.
std::string TwoBusText(const std::function<void(RawCase&)>& edit)
{
    RawCase c = TwoBusCase();
    edit(c);
    return c.Text();
}

struct BadCase {
    const char* what;
    std::string text;
    // The refusal after "File: <path> ".
    std::string message;
    // A record error: what a host that asked for exceptions gets thrown.
    bool recordError = true;
};

std::vector<BadCase> BadCases()
{
    const std::string dcEnd = "0 / END OF TWO-TERMINAL DC DATA\n";
    const std::string good = TwoBusCase().Text();
    return {
        {"base 0", TwoBusText([](RawCase& c) { c.base = 0.0; }),
         "line: 1 System MVA base '0' must be greater than 0", false},
        {"base -5", TwoBusText([](RawCase& c) { c.base = -5.0; }),
         "line: 1 System MVA base '-5' must be greater than 0", false},
        {"no swing bus", TwoBusText([](RawCase& c) { c.buses[0] = BusLine(1, 2); }), "No reference bus found.",
         false},
        {"bus type 9", TwoBusText([](RawCase& c) { c.buses[1] = BusLine(2, 9, 50, 20); }),
         "line: 5 Unknown bus type 9 of bus 2 (types are 1 to 4)"},
        {"bus type 0", TwoBusText([](RawCase& c) { c.buses[1] = BusLine(2, 0, 50, 20); }),
         "line: 5 Unknown bus type 0 of bus 2 (types are 1 to 4)"},
        // The working type of a bus held at its upper reactive limit.
        {"bus type 5", TwoBusText([](RawCase& c) { c.buses[1] = BusLine(2, 5, 50, 20); }),
         "line: 5 Unknown bus type 5 of bus 2 (types are 1 to 4)"},
        {"bus line cut after three fields", TwoBusText([](RawCase& c) { c.buses[1] = "2,1,50"; }),
         "line: 5 Error parsing bus data"},
        {"generator field not a number",
         TwoBusText([](RawCase& c) { c.gens[0] = GenLine(1, "'1 '", std::numeric_limits<double>::quiet_NaN(), 0); }),
         "line: 7 Error parsing generator data: PG is not a finite number in \"1,'1 ',nan,0,9999,-9999,1.0,0,100.0,"
         "0.0,1.0,0.0,0.0,1.0,1,100.0,9999,-9999\""},
        {"two-terminal DC record cut short", good.substr(0, good.find(dcEnd)) + "1,1,0,0,0,0,0,0,'R'\n",
         "line: 13 Two terminal DC data format error."},
        {"record after the last section", good + "1,2,3\n", "line: 15 Unknown record type"},
    };
}

TEST(RefusedCase, EachBadCaseIsRefusedAndTheNextCaseReadsAsOnItsOwn)
{
    const Figures alone = SolvedIeee14();
    ASSERT_LT(alone.iterations, 10);
    const TestFolder folder;
    for (const BadCase& bad : BadCases()) {
        std::string path = folder / "bad.raw";
        std::ofstream(path) << bad.text;
        testing::internal::CaptureStderr();
        Net net(path);
        const int iterations = net.NewtonRaphson();
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "File: " + path + " " + bad.message + "\nNewtonRaphson not run: the network has no buses.\n")
            << bad.what;
        EXPECT_TRUE(net.Buses().empty()) << bad.what;
        EXPECT_TRUE(net.NRFailed()) << bad.what;
        EXPECT_EQ(iterations, net.NRMaxIter()) << bad.what;
        // The host's choice of how record errors end stays as it was.
        EXPECT_EQ(CurrentPTIErrorPolicy(), PTIErrorPolicy::Exit) << bad.what;

        const Figures next = SolvedIeee14();
        EXPECT_EQ(next.iterations, alone.iterations) << bad.what;
        EXPECT_EQ(next.voltages, alone.voltages) << bad.what;
        EXPECT_EQ(next.report, alone.report) << bad.what;
    }
}

// Hosts reading cases on several threads at once: every refusal and notice
// reaches the error stream as one write of one whole line, so that no two run
// together on a line.
// A number field holding text refuses the case, naming the file, the line
// and the field as written; a supply line with one is reported and gives no
// curve.
TEST(RefusedCase, TextInANumberFieldRefusesTheCase)
{
    const TestFolder folder;
    std::string sound = folder / "sound.raw";
    std::ofstream(sound) << TextFieldsCase();
    {
        testing::internal::CaptureStderr();
        const Net net(sound);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        ASSERT_EQ(net.Buses().size(), 3u);
    }
    std::string path = folder / "text-field.raw";
    for (const TextInNumberField& field : TextInNumberFields()) {
        if (field.Source == NumberFieldSource::RawCase) {
            std::ofstream(path) << TextFieldsCase(field.Line, field.Text);
            testing::internal::CaptureStderr();
            const Net net(path);
            EXPECT_EQ(testing::internal::GetCapturedStderr(),
                      "File: " + path + " line: " + std::to_string(field.Named) + " " + TextFieldRefusal(field)
                          + "\n");
            EXPECT_TRUE(net.Buses().empty()) << field.Text;
        } else if (field.Source == NumberFieldSource::Supply) {
            Net net(sound);
            const std::vector<double> curve = net.Gens().at(0).Cost.Coefficients;
            std::istringstream supply(field.Text);
            testing::internal::CaptureStderr();
            EXPECT_TRUE(net.ReadSupply(supply));
            EXPECT_EQ(testing::internal::GetCapturedStderr(), " " + TextFieldRefusal(field) + ".\n");
            EXPECT_EQ(net.Gens().at(0).Cost.Coefficients, curve) << field.Text;
        }
    }
}

TEST(RefusedCase, WhatCasesReadOnSeveralThreadsReportIsOneWholeLineEach)
{
    const TestFolder folder;
    const std::string noStudy = "NewtonRaphson not run: the network has no buses.\n";
    std::vector<std::string> paths;
    std::map<std::string, int> perRound;  // what one read of every path writes
    for (const BadCase& bad : BadCases()) {
        paths.push_back(folder / ("bad-" + std::to_string(paths.size()) + ".raw"));
        std::ofstream(paths.back()) << bad.text;
        ++perRound["File: " + paths.back() + " " + bad.message + "\n"];
        ++perRound[noStudy];
    }
    const std::string text = TwoBusCase().Text();
    const std::string branchEnd = "END OF BRANCH DATA\n";
    paths.push_back(folder / "without-the-last-sections.raw");
    std::ofstream(paths.back()) << text.substr(0, text.find(branchEnd) + branchEnd.size());
    ++perRound["File: " + paths.back() + " line: 10 Case ends without its transformer adjustment, area "
               "interchange, two-terminal DC and switched shunt sections\n"];
    paths.push_back(folder / "missing.raw");
    ++perRound["Cannot open raw case file " + paths.back() + "\n"];
    ++perRound[noStudy];

    const int threads = 8;
    const int rounds = 5;
    std::vector<std::string> writes;
    {
        StderrWrites capture;
        std::vector<std::thread> hosts;
        for (int t = 0; t < threads; ++t)
            hosts.emplace_back([&paths] {
                for (int r = 0; r < rounds; ++r)
                    for (std::string path : paths) {
                        Net net(path);
                        net.NewtonRaphson();
                    }
            });
        for (std::thread& host : hosts)
            host.join();
        writes = capture.finish();
    }
    std::map<std::string, int> expected;
    for (const auto& [line, count] : perRound)
        expected[line] = count * threads * rounds;
    std::map<std::string, int> written;
    for (const std::string& write : writes)
        ++written[write];
    EXPECT_EQ(written, expected);
}

// A refused case leaves nothing of it: no records to print either, whether
// a record, line 1 or the records as a whole refused it.
TEST(RefusedCase, ARefusedCaseLeavesNoRecords)
{
    const std::string refused[] = {
        TwoBusText([](RawCase& c) { c.branches = {"1,2,'1 ',0.01"}; }),
        TwoBusText([](RawCase& c) { c.base = 0.0; }),
        TwoBusText([](RawCase& c) { c.branches = {BranchLine(1, 2, 0.0, 0.0)}; }),
    };
    for (const std::string& text : refused) {
        std::istringstream in(text);
        testing::internal::CaptureStderr();
        Net net(in);
        testing::internal::GetCapturedStderr();
        std::ostringstream raw;
        net.PrintRaw(raw);
        // No title, record or section-end line: ten empty lines.
        EXPECT_EQ(raw.str(), std::string(10, '\n')) << text;
    }
}

// A host that asked for exceptions, for the process or on its own thread,
// gets the record error from the constructor, the bus type of a line
// included, case after case.
TEST(RefusedCase, AHostThatSetTheThrowPolicyGetsTheRecordError)
{
    const TestFolder folder;
    std::string path = folder / "bad.raw";
    const auto readEach = [&path](const char* asked) {
        for (const BadCase& bad : BadCases()) {
            if (!bad.recordError)
                continue;
            std::ofstream(path) << bad.text;
            try {
                Net net(path);
                ADD_FAILURE() << bad.what << " read without an error, " << asked;
            } catch (const PTIRecordError& error) {
                EXPECT_EQ(std::string(error.what()), "File: " + path + " " + bad.message) << bad.what;
            }
        }
    };
    SetPTIErrorPolicy(PTIErrorPolicy::Throw);
    readEach("process-wide");
    SetPTIErrorPolicy(PTIErrorPolicy::Exit);
    {
        const PTIErrorPolicyScope thread(PTIErrorPolicy::Throw);
        readEach("on the host's thread");
    }
}

// A host's own records have no case scope: the refusals name no file.
TEST(RefusedCase, AHostsOwnRecordsAreRefusedWithoutAFile)
{
    std::istringstream in(TwoBusCase().Text());
    RawCaseRecords records;
    records.Parse(in);
    const struct {
        double base;
        int busTypes[2];
        const char* message;
    } cases[] = {
        {std::numeric_limits<double>::quiet_NaN(), {3, 1}, " System MVA base 'nan' is not a number\n"},
        {std::numeric_limits<double>::infinity(), {3, 1}, " System MVA base 'inf' is not a finite number\n"},
        {1e-320, {3, 1}, " System MVA base '1e-320' is too small: its reciprocal is not finite\n"},
        {100.0, {3, 9}, " Unknown bus type 9 of bus 2 (types are 1 to 4)\n"},
        {100.0, {0, 7},
         " Unknown bus type 0 of bus 1 (types are 1 to 4)\n Unknown bus type 7 of bus 2 (types are 1 to 4)\n"},
        {100.0, {1, 1}, " No reference bus found.\n"},
    };
    for (const auto& c : cases) {
        std::vector<PTIBus> buses = records.buses;
        buses[0].IDE() = c.busTypes[0];
        buses[1].IDE() = c.busTypes[1];
        Net host;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(host.ReadPTI(buses, records.gens, records.branches, records.shunts, records.adjustments,
                                  c.base));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
        EXPECT_TRUE(host.Buses().empty()) << c.message;
    }
}

}  // namespace
