// When a minimiser's iterates have stopped changing its answer. At a kink of
// a curve that is not convex, or where a curve bends the wrong way, the
// Newton steps of an interior-point method wander, creep or shrink to
// nothing without ever meeting the certificate (Certificate.h); the
// iterations left then change no answer, and the search stops.
#ifndef FLOWCORE_NUMERIC_STALL_H
#define FLOWCORE_NUMERIC_STALL_H

// The search has stalled after StallIterations iterates in a row none of
// which lowers the objective below the least of the feasible iterates
// before it by more than StallShare of its size (at least 1), nor brings the
// optimality measure (the largest of its residuals, the primal one
// included), while it is above its tolerance, below StallProgress of the
// least before that run: a search that creeps by less than that gets no
// nearer a certificate, whose measures must fall by decades. Only a
// feasible iterate lowers the objective.
const int StallIterations = 25;
const double StallShare = 1e-6;
const double StallProgress = 0.5;

class Stall {
public:
    explicit Stall(double tolerance) : tolerance_(tolerance) {}

    // Takes the next iterate's objective, whether it meets the rows and
    // bounds, and its optimality measure; true once the search has stalled.
    bool Reached(double f, bool feasible, double optimality);

private:
    double tolerance_;
    bool started_ = false, anyFeasible_ = false;
    double least_ = 0.0;           // objective of the feasible iterates so far
    double leastOptimality_ = 0.0; // of all the iterates so far
    double reference_ = 0.0;       // that least where the run began
    int run_ = 0;
};

#endif
