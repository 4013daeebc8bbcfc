#ifndef OHMIX_LOOP_PASS_H
#define OHMIX_LOOP_PASS_H

#include <cstddef>
#include <vector>

#include "Data.h"

// The temporaries of one pass of a `while` or `for` loop: what its condition,
// body and step queue in TemporaryValues is released when the pass ends, so a
// loop runs in memory that does not grow with its number of passes.
//
// Everything queued before the loop began is left alone: the parse tree's
// constants and names (made when the text was read), the values the
// enclosing statement still holds, a caller's arguments. Of what the pass
// queued, the values now stored in the current function scope stay queued
// (released with the statement, as before). A pass left by an exception
// (an error, `return`) releases nothing: the statement's release does.
class LoopPass {
public:
    // The first pass begins at the current end of TemporaryValues.
    LoopPass();
    LoopPass(const LoopPass&) = delete;
    LoopPass& operator=(const LoopPass&) = delete;

    // Ends the pass: deletes what it queued except the values that outlive
    // it, and clears BuiltinResults, which may point at them. The next pass
    // begins.
    void end();

private:
    std::size_t mark_;
    std::vector<Data*> kept_;  // reused from pass to pass
};

#endif
