#include "LoopPass.h"
#include "DataFactory.h"
#include "InterpreterTables.h"

#include <algorithm>

LoopPass::LoopPass() : mark_(TemporaryValues.size()) {}

// Only the current scope can hold a value the pass queued: a global variable
// is a named copy, never queued while it is stored; the scopes of calling
// functions were filled before the loop began, and a pass changes them only
// in place (indexed assignment); the scopes of the functions the pass called
// are gone.
void LoopPass::end()
{
    BuiltinResults.clear();
    if (TemporaryValues.size() == mark_)
        return;
    kept_.clear();
    if (ScopeStack.size() > 1)
        for (const auto& entry : CurrentScope())
            kept_.push_back(entry.second);
    std::sort(kept_.begin(), kept_.end());
    FreeTemporariesFrom(mark_, kept_);
}
