// The optimality certificate of a solution of a LinearProblem: how far the
// point and the rows' multipliers are from the first-order conditions, each
// relative, so that a solver's answer is checked before it is used.
#ifndef FLOWCORE_NUMERIC_CERTIFICATE_H
#define FLOWCORE_NUMERIC_CERTIFICATE_H

#include "LinearProblem.h"

#include <cmath>
#include <vector>

// What a certified solution meets: every measure at most this.
const double CertificateTolerance = 1e-9;

struct Certificate {
    double primal = HUGE_VAL; // largest row or bound violation, each relative to max(1, |b|)
    double dual = HUGE_VAL;   // largest unexplained gradient entry, relative to max(1, |grad f|)
    double gap = HUGE_VAL;    // complementarity (the duality gap), relative to max(1, |f|)
    bool Holds() const
    {
        return primal <= CertificateTolerance && dual <= CertificateTolerance && gap <= CertificateTolerance;
    }
};

// The certificate of x with the row multipliers lambda (grad f = sum lambda_i
// a_i + bound terms; lambda_i <= 0 on the <= rows, taken as 0 where it is
// not), gradient and value f(x). The rest of the gradient of each free
// variable goes to the bound it points to: at a lower bound it must be
// positive, at an upper one negative, and times the distance to that bound
// it adds to the gap; what no bound can take is the dual residual.
Certificate Certify(const LinearProblem& problem, const std::vector<double>& x, const std::vector<double>& lambda,
                    const std::vector<double>& gradient, double value);

#endif
