#include "RunnerProcess.h"

#include <gtest/gtest.h>

#include "FileSystemFixtures.h"
#include "Ieee14Edits.h"
#include "TestData.h"

using namespace fixtures;

namespace {

const std::string Bus1 = "      1, 3,";
const std::string LastBranch = "     13,     14,'BL',";
const std::string BranchEnd = "0 / END OF BRANCH DATA";

// The IEEE 14-bus case with the last branch's line repeated, its copy made
// into `copy` by replacing the line's start.
std::string WithBranchLine(const std::string& ieee14, const std::string& copy)
{
    const std::size_t start = ieee14.find(LastBranch);
    const std::string line = ieee14.substr(start, ieee14.find('\n', start) + 1 - start);
    return Ieee14Edited(ieee14, BranchEnd, copy + line.substr(LastBranch.size()) + BranchEnd);
}

} // namespace

// What ohmix-run says of a case it reads sets its status: a record left out
// or a case without one swing bus gives 1, though the network is stored
// and solves; the sections a case lacks are a notice that leaves it 0.
TEST(RunnerExitStatusTest, MessagesOnACaseSetTheStatusAndTheMissingSectionsNoticeDoesNot)
{
    const std::string ieee14 = Read(TestDataFile("ieee14.raw"));
    const struct {
        const char* name;
        std::string text;
        const char* message;
        int status;
    } cases[] = {
        {"as it is", ieee14, "", 0},
        {"a branch to bus 0", WithBranchLine(ieee14, "     13,      0,'BL',"),
         "Unknown bus number 0 in branch data", 1},
        {"a repeated branch", WithBranchLine(ieee14, LastBranch), "Duplicate Branch found.", 1},
        {"no swing bus", Ieee14Edited(ieee14, Bus1, "      1, 2,"), "No swing bus found", 1},
        {"two swing buses", Ieee14Edited(ieee14, "      2, 2,", "      2, 3,"), "Multiple slack buses found.", 1},
        {"no switched shunt section", ieee14.substr(0, ieee14.find("0 / END OF SWITCHED SHUNT DATA")),
         "Case ends without its switched shunt section", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        TempFolder scratch;
        Write(folder / "case.raw", c.text);
        Write(folder / "solve.ohmi", "SSNet(\"n\", \"case.raw\", \"\", \"\");\n"
                                     "r = SSNetNRPF(\"n\", [1e-8, 1e-8, 30]);\n"
                                     "printf(\"%g\\n\", r(1, 1));\n");
        RunnerOptions options;
        options.arguments = {"solve.ohmi"};
        const RunnerRun run = RunRunner(folder.path, scratch.path, options);
        EXPECT_TRUE(run.exited(c.status)) << "wait status " << run.status << "\n" << run.err;
        EXPECT_EQ(run.out, "1\n");
        if (*c.message == '\0') {
            EXPECT_EQ(run.err, "");
        } else {
            EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        }
    }
}
