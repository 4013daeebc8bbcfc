#include "StackReserve.h"

#include <pthread.h>

#include <cstddef>

namespace {

// The lowest address this thread's stack may use before the reserve, or
// null when the thread's stack cannot be told.
const char* ReserveStart()
{
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0)
        return nullptr;
    void* lowest = nullptr;
    std::size_t size = 0;
    const bool known = pthread_attr_getstack(&attributes, &lowest, &size) == 0 && lowest;
    pthread_attr_destroy(&attributes);
    if (!known)
        return nullptr;
    return static_cast<const char*>(lowest) + size / 4;
}

} // namespace

bool StackReserveReached()
{
    thread_local const char* const reserveStart = ReserveStart();
    // The frame address is on the real stack even where a sanitizer keeps
    // local variables elsewhere.
    const char* frame = static_cast<const char*>(__builtin_frame_address(0));
    return reserveStart && frame < reserveStart;
}
