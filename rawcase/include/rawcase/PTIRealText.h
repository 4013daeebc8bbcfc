#ifndef RAWCASE_PTIREALTEXT_H
#define RAWCASE_PTIREALTEXT_H

#include <string>

// The text of a real in a raw record: fixed notation with at least four
// decimals and as many more as it takes to read back as the same double
// (0.00625 stays 0.00625, 1 is 1.0000). A value whose fixed form would be
// longer than any shortest scientific form (24 characters) is written in its
// shortest scientific form instead (1e300 gives 1e+300). NaN and infinities
// give nan, inf and -inf.
std::string PTIRealText(double value);

#endif
