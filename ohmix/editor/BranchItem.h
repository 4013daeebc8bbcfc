#ifndef OHMIX_EDITOR_BRANCHITEM_H
#define OHMIX_EDITOR_BRANCHITEM_H

#include "ItemKind.h"
#include "PTIBranch.h"
#include "PolylineItem.h"

class QDataStream;

// A branch (a line or cable) between two buses, with its PTI23 record and
// an impedance label. Registered in BranchItems under (I, J, CKT) and listed
// in BusItem::branches of both buses while it lives; the editor's network
// points at `branch`.
class BranchItem : public PolylineItem {
public:
    // A new branch from FirstPickedBus to SecondPickedBus, picked at the two
    // points (the add-branch mode).
    BranchItem(QGraphicsScene* scene, const QPoint& fromPoint, const QPoint& toPoint);
    // A branch to be read from a case document with operator>>.
    explicit BranchItem(QGraphicsScene* scene);
    ~BranchItem() override;

    enum { Type = BranchKind };
    int type() const override { return Type; }

    // R+jX with one decimal each.
    void dataLabel() override;
    void properties() override;

    // True unless another branch or transformer between the same buses
    // holds the identifier.
    bool isCircuitIdUnique(const std::string& ckt) const { return isCircuitIdFree(ckt); }

    PTIBranch& branchRecord() override { return branch; }
    using PolylineItem::branchRecord;
    PolylineSegment* newSegment() override;

    PTIBranch branch;

protected:
    QString kindPrefix() const override { return "Branch: "; }
    void enterRegistry() override;
    void leaveRegistry(const BranchKey& key) override;
    void attachToBuses() override;
    void setCircuitId(const std::string& ckt) override { branch.CKT() = ckt; }
    void renumberEnd(int oldNumber, int newNumber) override;

    friend QDataStream& operator>>(QDataStream& s, BranchItem& item);
};

QDataStream& operator<<(QDataStream& s, const BranchItem& item);
// Refuses (stream status ReadCorruptData, the item hidden and attached to
// nothing) a record whose segment count is below 1 or whose buses are not
// drawn; the caller then deletes the item.
QDataStream& operator>>(QDataStream& s, BranchItem& item);

#endif
