#ifndef OHMIX_TESTS_AGREEMENT_SOLUTIONTEXT_H
#define OHMIX_TESTS_AGREEMENT_SOLUTIONTEXT_H

// The solution a tool prints (SolutionFormat.h), read back.

#include <map>
#include <string>
#include <vector>

struct SolutionText {
    bool Ran = false;        // the tool ran and printed a solution
    bool Converged = false;
    // "bus 3" -> {|V|, angle}; "flow 1 2 '1' f" -> {P, Q}; "loss" -> {P, Q}.
    std::map<std::string, std::vector<double>> Values;
};

// Runs tool on rawFile and reads what it prints.
SolutionText RunSolutionTool(const std::string& tool, const std::string& rawFile);

#endif
