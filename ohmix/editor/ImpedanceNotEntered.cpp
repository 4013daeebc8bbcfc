/*
 * Finds the branches and transformers whose impedance is still the R = X = -1 of a new element and
 * words one message for each, branches first, each kind in its registry's key order.
 */
#include "ImpedanceNotEntered.h"

#include "BranchItem.h"
#include "DialogFields.h"
#include "ItemRegistries.h"
#include "TransformerItem.h"

namespace {

template <typename Registry>
void AddNotEntered(const Registry& registry, const char* kind, QStringList& texts)
{
    for (PolylineItem* item : registry) {
        const PTIBranch& branch = item->branchRecord();
        if (!ImpedanceNotEntered(branch))
            continue;
        // For a branch between buses 1 and 2, circuit 1: "Branch 1-2 circuit 1 has no impedance
        // yet...".
        texts << QString("%1 %2-%3 circuit %4 has no impedance yet (R = -1, X = -1): "
                         "enter it in its properties")
                     .arg(kind)
                     .arg(branch.I())
                     .arg(branch.J())
                     .arg(ShowIdentifier(branch.CKT()));
    }
}

} // namespace

// Both must be exactly -1; R = -1 with any other X is an entered value.
bool ImpedanceNotEntered(const PTIBranch& branch) { return branch.R() == -1.0 && branch.X() == -1.0; }

QStringList ImpedancesNotEntered()
{
    QStringList texts;
    AddNotEntered(BranchItems, "Branch", texts);
    AddNotEntered(TransformerItems, "Transformer", texts);
    return texts;
}
