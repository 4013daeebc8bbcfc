// The refusal of a range that leaves the points of its piecewise-linear
// curve (RangeLeavesPoints, CurveSlope.h): no study prices an output or a
// demand that its curve does not reach.
#ifndef FLOWCORE_CURVERANGES_H
#define FLOWCORE_CURVERANGES_H

#include <flowcore/Bus.h>
#include <flowcore/CostCurve.h>

#include "DCOPFProblem.h"

#include <string>
#include <vector>

// "the range of WHOSE, lo MW to hi MW, leaves the points of its CURVE curve,
// a MW to b MW" (lo and hi in MW), or, for a curve without points, "...
// leaves its CURVE curve, which has no points"; empty where the range lies
// on the points.
std::string RangeOffCurve(const std::string& whose, const char* curve, const CostCurve& c, double lo, double hi);

// The sentence for the first free unit of p (PMin to PMax at its bus's
// MVABase) or free demand (its range at PBase) whose range leaves its
// curve's points, empty where there is none.
std::string TermRangeOffCurve(const OPFProblem& p, const std::vector<Bus>& buses, double PBase);

#endif
