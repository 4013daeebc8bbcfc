// What the raw case writers write reads back: rawcase's PTIPrint and the
// console's SSNetPrint, over a case with a record of every section, write a
// case that rawcase's PTIParse reads whole and that both network models read
// and solve alike. (The editor's export is read back by its own tests.)
#include "RawCaseRecords.h"
#include "SolutionText.h"
#include "TestFolder.h"
#include "TextInNumberFields.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The records rawcase reads from the file.
RawCaseRecords ReadBack(const std::string& path)
{
    RawCaseRecords records;
    std::ifstream in(path);
    EXPECT_TRUE(records.Parse(in)) << path;
    return records;
}

void ExpectEveryRecordOf(const RawCaseRecords& original, const RawCaseRecords& read,
                         const std::string& path)
{
    EXPECT_EQ(read.buses.size(), original.buses.size()) << path;
    EXPECT_EQ(read.gens.size(), original.gens.size()) << path;
    EXPECT_EQ(read.branches.size(), original.branches.size()) << path;
    EXPECT_EQ(read.adjustments.size(), original.adjustments.size()) << path;
    EXPECT_EQ(read.areas.size(), original.areas.size()) << path;
    EXPECT_EQ(read.dcLines.size(), original.dcLines.size()) << path;
    EXPECT_EQ(read.shunts.size(), original.shunts.size()) << path;
}

// Both network models read the case and solve it alike.
void ExpectBothModelsSolve(const std::string& path)
{
    const SolutionText model = RunSolutionTool(MODEL_SOLUTION_TOOL, path);
    const SolutionText engine = RunSolutionTool(FLOWCORE_SOLUTION_TOOL, path);
    ASSERT_TRUE(model.Ran) << path;
    ASSERT_TRUE(engine.Ran) << path;
    EXPECT_TRUE(model.Converged && engine.Converged) << path;
    ASSERT_EQ(model.Values.size(), engine.Values.size()) << path;
    for (const auto& [key, values] : model.Values) {
        const auto other = engine.Values.find(key);
        ASSERT_NE(other, engine.Values.end()) << path << ": " << key;
        ASSERT_EQ(values.size(), other->second.size()) << path << ": " << key;
        for (std::size_t k = 0; k < values.size(); ++k)
            EXPECT_NEAR(values[k], other->second[k], 1e-8) << path << ": " << key;
    }
}

} // namespace

TEST(WrittenCases, PTIPrintAndSSNetPrintWriteWhatEveryReaderReadsBack)
{
    const TestFolder folder;
    const std::string original = folder / "every-section.raw";
    std::ofstream(original) << TextFieldsCase();
    const RawCaseRecords records = ReadBack(original);
    ASSERT_FALSE(records.areas.empty() || records.dcLines.empty() || records.shunts.empty()
                 || records.adjustments.empty());

    const std::string printed = folder / "printed.raw";
    {
        std::ofstream out(printed);
        ASSERT_TRUE(records.Print(out));
    }
    const std::string script = folder / "print.ohmi";
    const std::string consolePrinted = folder / "console-printed.raw";
    std::ofstream(script) << "SSNet(\"n\", \"" << original << "\", \"\", \"\");\n"
                          << "SSNetPrint(\"n\", \"" << consolePrinted << "\");\n";
    const std::string run = std::string(OHMIX_RUN_TOOL) + " " + script + " > " + folder / "run.txt 2>&1";
    ASSERT_EQ(std::system(run.c_str()), 0) << ReadFile(folder / "run.txt");

    for (const std::string& written : {printed, consolePrinted}) {
        const RawCaseRecords read = ReadBack(written);
        ExpectEveryRecordOf(records, read, written);
        // Printed again, the case is as PTIPrint wrote it.
        std::ostringstream again;
        ASSERT_TRUE(read.Print(again)) << written;
        if (written == printed) {
            EXPECT_EQ(again.str(), ReadFile(printed));
        }
        ExpectBothModelsSolve(written);
    }
}
