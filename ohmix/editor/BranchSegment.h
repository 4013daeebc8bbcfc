/*
 * Declares a branch's straight segment, a PolylineSegment whose type() reports BranchSegmentKind
 * so type checks can tell it from other polyline segments.
 */
#ifndef OHMIX_EDITOR_BRANCHSEGMENT_H
#define OHMIX_EDITOR_BRANCHSEGMENT_H

#include "ItemKind.h"
#include "PolylineSegment.h"

class BranchItem;

// One straight piece of a branch.
class BranchSegment : public PolylineSegment {
public:
    BranchSegment(QGraphicsScene* scene, BranchItem* owner);

    enum { Type = BranchSegmentKind };
    int type() const override { return Type; }
};

#endif
