// Whether a DC study of a DCNetwork gave a result one can trust, and why not:
// a branch without a finite susceptance 1/(X t), a branch whose susceptance
// makes a sum of B' overflow, a reduced susceptance matrix with an exactly
// zero pivot, or one singular to working precision (the reciprocal condition
// estimate of its factors below machine epsilon or not a number, where the
// solution's error can pass its size; or a result holding a value that is not
// finite, where the estimate missed it).
#ifndef OHMIX_NETCORE_DCSTATUS_H
#define OHMIX_NETCORE_DCSTATUS_H

#include <string>

struct DCStatus {
    enum class Kind { Solved, UnusableBranch, OverflowingSum, Singular, IllConditioned, NotFinite };

    Kind kind = Kind::Solved;
    int branch = -1;    // UnusableBranch, OverflowingSum: the branch's index in the model
    double value = 0.0; // UnusableBranch: its X t; OverflowingSum: its 1/(X t);
                        // IllConditioned: the reciprocal condition

    bool Solved() const { return kind == Kind::Solved; }
};

// The message of a study that did not solve, for the DC model's failures;
// fromBus, toBus and circuit name status.branch (read for UnusableBranch and
// OverflowingSum only):
//   "No finite DC susceptance 1/(X t) for the branch from bus 1 to bus 2
//    (circuit '1 '): X t = 0"
//   "No finite DC susceptance sum with the branch from bus 1 to bus 2
//    (circuit '2 '): 1/(X t) = 1e+308"
//   "Singular B reduced"
//   "Singular to working precision: B reduced, reciprocal condition 1.2e-17"
//   "Singular to working precision: B reduced, reciprocal condition not a
//    number"
//   "Singular to working precision: B reduced, solution not finite"
std::string DCStatusText(const DCStatus& status, int fromBus, int toBus, const std::string& circuit);

#endif
