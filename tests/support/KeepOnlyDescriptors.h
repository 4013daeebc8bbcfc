#ifndef OHMIX_TESTS_SUPPORT_KEEPONLYDESCRIPTORS_H
#define OHMIX_TESTS_SUPPORT_KEEPONLYDESCRIPTORS_H

// For a child process that lives on beside the test: a pipe end of the
// test's that the child kept open would keep the pipe from ending.

#include <algorithm>

#include <unistd.h>

// Closes every descriptor above the standard three but `a` and `b`
// (async-signal-safe).
inline void KeepOnlyDescriptors(int a, int b)
{
    const unsigned low = std::min(a, b), high = std::max(a, b);
    ::close_range(3, low - 1, 0);
    ::close_range(low + 1, high - 1, 0);
    ::close_range(high + 1, ~0u, 0);
}

#endif
