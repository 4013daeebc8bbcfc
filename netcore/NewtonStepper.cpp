/*
 * Keeps a model's own Jacobian, read back with its positions unchanged.
 */
#include "NewtonStepper.h"

#include <utility>

void NewtonStepper::Keep(SparseMatrix jacobian)
{
    keptSize_ = jacobian.Size();
    keptIndex_.clear();
    kept_ = std::move(jacobian);
    unread_ = true;
}
