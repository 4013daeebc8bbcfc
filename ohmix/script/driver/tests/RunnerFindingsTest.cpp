// ohmix-run on raw cases with one finding of the network build each: what it
// prints names the file and the record's line.

#include "RunnerProcess.h"

#include <fstream>

#include <gtest/gtest.h>

#include "CaseFindings.h"
#include "FileSystemFixtures.h"

using namespace fixtures;

// A refusal is the failed SSNet's error on line 1 of the script; a notice
// stands on a line of its own.
TEST(RunnerFindingsTest, EachFindingNamesTheFileAndTheRecordsLine)
{
    for (const CaseFinding& row : CaseFindings()) {
        const TempFolder folder;
        const TempFolder scratch;
        std::ofstream(folder.path + "/case.raw") << CaseFindingText(row);
        std::ofstream(folder.path + "/findings.ohmi") << "SSNet(\"net\", \"case.raw\", \"\", \"\");\n";
        RunnerOptions options;
        options.arguments = {"findings.ohmi"};
        const RunnerRun run = RunRunner(folder.path, scratch.path, options);
        const std::string placed = CaseFindingPlaced(row, "case.raw", row.ModelText);
        if (row.ModelRefuses)
            EXPECT_EQ(run.err.rfind("Line 1: " + placed, 0), 0u) << row.Name << ": " << run.err;
        else
            EXPECT_EQ(run.err, placed + "\n") << row.Name;
    }
}
