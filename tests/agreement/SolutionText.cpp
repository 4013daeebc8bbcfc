/*
 * Runs a solution tool through a shell pipe and folds each printed line into a SolutionText. The
 * converged line sets both flags; any other line becomes a key of its leading words, mapped to the
 * numbers after them. Ran ends true only if that line was read and the tool exited with status 0.
 */
#include "SolutionText.h"

#include <cstdio>
#include <sstream>

namespace {

// The words of a line that name its item: "bus" and the bus number, "flow"
// and four more, "dcflow" and two more, "loss" alone.
int KeyWords(const std::string& kind)
{
    if (kind == "bus")
        return 2;
    if (kind == "flow")
        return 5;
    if (kind == "dcflow")
        return 3;
    return 1;
}

void ReadLine(const std::string& line, SolutionText& solution)
{
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind == "converged") {
        int flag = 0;
        words >> flag;
        solution.Converged = flag == 1;
        solution.Ran = true;
        return;
    }
    std::string key = kind;
    // For "flow 1 2 1 f 0.5 0.1" the key is "flow 1 2 1 f" and the values are {0.5, 0.1}; a
    // repeated key appends to the same vector.
    for (int k = 1; k < KeyWords(kind); ++k) {
        std::string word;
        words >> word;
        key += " " + word;
    }
    std::vector<double>& values = solution.Values[key];
    for (double value; words >> value;)
        values.push_back(value);
}

} // namespace

SolutionText RunSolutionTool(const std::string& tool, const std::string& rawFile)
{
    SolutionText solution;
    const std::string command = "'" + tool + "' '" + rawFile + "'";
    FILE* out = popen(command.c_str(), "r");
    if (out == nullptr)
        return solution;
    std::string line;
    // Text after the last newline is never passed to ReadLine.
    for (int c; (c = std::fgetc(out)) != EOF;) {
        if (c != '\n') {
            line += static_cast<char>(c);
            continue;
        }
        ReadLine(line, solution);
        line.clear();
    }
    if (pclose(out) != 0)
        solution.Ran = false;
    return solution;
}
