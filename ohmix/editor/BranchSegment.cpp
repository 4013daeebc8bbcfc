/*
 * Builds one straight piece of a branch, owned by its branch item.
 */
#include "BranchSegment.h"

#include "BranchItem.h"

BranchSegment::BranchSegment(QGraphicsScene* scene, BranchItem* owner)
    : PolylineSegment(scene, owner)
{
}
