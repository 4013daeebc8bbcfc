#include "Data.h"

#include <new>
#include <vector>

// Released Real blocks wait here for the next Real. The list is never
// destroyed, so a Real released during the program's exit still finds it.
//
// Under AddressSanitizer every block goes back to the heap at once, so that
// a use after release is still reported.
#if defined(__SANITIZE_ADDRESS__)
#define OHMIX_REUSE_REAL_BLOCKS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OHMIX_REUSE_REAL_BLOCKS 0
#endif
#endif
#ifndef OHMIX_REUSE_REAL_BLOCKS
#define OHMIX_REUSE_REAL_BLOCKS 1
#endif

namespace {

std::vector<void*>& FreeBlocks()
{
    static auto* blocks = new std::vector<void*>;
    return *blocks;
}

} // namespace

void* Real::operator new(std::size_t size)
{
    std::vector<void*>& blocks = FreeBlocks();
    if (!OHMIX_REUSE_REAL_BLOCKS || size != sizeof(Real) || blocks.empty())
        return ::operator new(size);
    void* block = blocks.back();
    blocks.pop_back();
    return block;
}

void Real::operator delete(void* block, std::size_t size)
{
    if (!OHMIX_REUSE_REAL_BLOCKS || size != sizeof(Real)) {
        ::operator delete(block);
        return;
    }
    try {
        FreeBlocks().push_back(block);
    } catch (const std::bad_alloc&) {
        ::operator delete(block);
    }
}
