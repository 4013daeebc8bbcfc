#ifndef OHMIX_BENCH_DRAWS_H
#define OHMIX_BENCH_DRAWS_H

// A 32-bit linear congruential sequence, so that generated cases do not
// depend on the standard library's distributions. The offset tells apart the
// sequences of one seed.
class Draws {
public:
    Draws(unsigned seed, unsigned offset) : state_(seed * 2654435761u + offset) {}
    // Uniform in [lo, hi).
    double Uniform(double lo, double hi)
    {
        state_ = state_ * 1664525u + 1013904223u;
        return lo + (hi - lo) * (state_ >> 8) / 16777216.0;
    }
    bool Chance(double p) { return Uniform(0.0, 1.0) < p; }

private:
    unsigned state_;
};

#endif
