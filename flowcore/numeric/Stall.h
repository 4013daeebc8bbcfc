// When a minimiser's iterates have stopped changing its answer. Only a
// certified point is an answer (Certificate.h), and a certificate needs the
// residuals to fall by decades. At a kink of a curve that is not convex, or
// where a curve bends the wrong way, the Newton steps of an interior-point
// method wander, creep or shrink to nothing without bringing them down:
// the objective may still fall there, step after step, as the search
// slides along the kink, but no answer lies ahead, and the search stops.
#ifndef FLOWCORE_NUMERIC_STALL_H
#define FLOWCORE_NUMERIC_STALL_H

// The search has stalled after StallIterations iterates in a row none of
// which brings the optimality measure (the largest of its residuals, the
// primal one included), while it is above its tolerance, below
// StallProgress of the least before that run: a search that creeps by less
// than that gets no nearer a certificate.
const int StallIterations = 25;
const double StallProgress = 0.5;

class Stall {
public:
    explicit Stall(double tolerance) : tolerance_(tolerance) {}

    // Takes the next iterate's optimality measure; true once the search has stalled.
    bool Reached(double optimality);

private:
    double tolerance_;
    bool started_ = false;
    double leastOptimality_ = 0.0; // of all the iterates so far
    double reference_ = 0.0;       // that least where the run began
    int run_ = 0;
};

#endif
