// The isolated-bus rule on hand-made branch lists of bus 1.
#include "BusIsolationRule.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The rule reads each branch's from and to indices itself, to tell a loop from a line, and learns
// whether the branch is in service only through the lambda it is given.
struct Branch {
    int FromIndex, ToIndex;
    bool inService;
};

TEST(BusIsolationRule, OnlyAnInServiceBranchToAnotherBusJoins)
{
    // Every branch touches bus 1: line and lineIn reach bus 2 from either end, off is out of
    // service and loop returns to bus 1, so only line and lineIn can end the isolation.
    const Branch line{1, 2, true}, lineIn{2, 1, true}, off{1, 2, false}, loop{1, 1, true};
    struct Case {
        const char* what;
        std::vector<const Branch*> branches;
        bool isolated;
    };
    const Case cases[] = {
        {"no branch", {}, true},
        {"out of service", {&off}, true},
        {"back to itself", {&loop}, true},
        {"out of service and a loop", {&off, &loop}, true},
        {"a line from it", {&line}, false},
        {"a line into it", {&lineIn}, false},
        {"a line after the others", {&off, &loop, &line}, false},
    };
    // A bus stays isolated unless some branch is both in service and ends at another bus; the last
    // case shows that a joining branch still counts after branches that do not join.
    for (const Case& c : cases)
        EXPECT_EQ(IsolatedBy(c.branches, [](const Branch& b) { return b.inService; }), c.isolated) << c.what;
}

} // namespace
