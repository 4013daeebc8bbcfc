#ifndef OHMIX_DENSE_SIZE_H
#define OHMIX_DENSE_SIZE_H

#include <climits>

// TNT counts a matrix's elements in an int, so a dense copy of a large
// network's matrix (G of more than 46,340 buses) would wrap that count and
// be filled past its storage. True when a rows x cols matrix can be held.
inline bool DenseSizeFits(long long rows, long long cols)
{
    return rows >= 0 && cols >= 0 && (rows == 0 || cols <= INT_MAX / rows);
}

#endif
