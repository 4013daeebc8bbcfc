#ifndef OHMIX_EDITOR_TRANSFORMERITEM_H
#define OHMIX_EDITOR_TRANSFORMERITEM_H

#include "ItemKind.h"
#include "PTITransformer.h"
#include "PolylineItem.h"

class QDataStream;
class TransformerSegment;

// A two-winding transformer between two buses: its PTI23 branch and
// adjustment records (owned by `record`), a polyline whose symbol segment
// draws the two circles, and a parameter label. Registered in
// TransformerItems under (I, J, CKT) of the branch part and listed in
// BusItem::transformers of both buses while it lives.
class TransformerItem : public PolylineItem {
public:
    // A new transformer from FirstPickedBus to SecondPickedBus, picked at
    // the two points (the add-transformer mode). The first bus is the
    // controlled bus.
    TransformerItem(QGraphicsScene* scene, const QPoint& firstPress, const QPoint& secondPress);
    // A transformer to be read from a case document with operator>>.
    explicit TransformerItem(QGraphicsScene* scene);
    ~TransformerItem() override;

    enum { Type = TransformerKind };
    int type() const override { return Type; }

    // R+jX, a line break, RATIO/ANGLE.
    void dataLabel() override;
    void properties() override;
    // Ctrl+click: the symbol moves to a segment of 30 px or more.
    void partCtrlClicked(QGraphicsItem* clicked) override;

    // Moves the symbol to the nearest segment of 30 px or more, alternately
    // after and before the present one; false (the symbol stays, undrawn)
    // when none qualifies.
    bool chooseSymbolSegment();

    PTIBranch& branchRecord() override { return record.BranchPart(); }
    const PTIBranch& branchRecord() const override { return record.BranchPart(); }
    PolylineSegment* newSegment() override;
    void polylineChanged() override;
    void bendRemoved(PolylineSegment* prev, PolylineSegment* merged) override;
    void bendInserted(PolylineSegment* inserted, PolylineSegment* split) override;

    // A bus at an end moved by (dx, dy), each truncated, or turned about
    // (cx, cy): the end on that bus goes with it.
    void moveEnd(BusItem* bus, const double& dx, const double& dy) { followBus(bus, dx, dy); }
    void rotateEnd(BusItem* bus, const double& cx, const double& cy, const double& degrees)
    {
        rotateWithBus(bus, cx, cy, degrees);
    }

    PTITransformer record;
    // The branch part's I and J, through which the registry keys are built.
    int* const fromNumber = &record.BranchPart().I();
    int* const toNumber = &record.BranchPart().J();
    PolylineSegment* symbolSegment = nullptr;
    // The transformer's names of the polyline's state: the end dragged (0
    // none, 1 first, 2 second), the label's place along and across its
    // segment, and the pen colour of the segments.
    int& moveMode = dragMode;
    double& labelRatio = labelFraction;
    double& labelOffset = labelDistance;
    QColor& penColor = colour;

protected:
    QString kindPrefix() const override { return "Transformer: "; }
    void enterRegistry() override;
    void leaveRegistry(const BranchKey& key) override;
    void attachToBuses() override;
    void setCircuitId(const std::string& ckt) override;
    void renumberEnd(int oldNumber, int newNumber) override;
    bool carriesSymbol(const PolylineSegment* segment) const override
    {
        return segment == symbolSegment;
    }
    void markSymbol(PolylineSegment* segment) override { symbolSegment = segment; }

    friend QDataStream& operator>>(QDataStream& s, TransformerItem& item);
};

QDataStream& operator<<(QDataStream& s, const TransformerItem& item);
// Refuses (stream status ReadCorruptData, the item hidden and attached to
// nothing) a record whose segment count is below 1 or whose buses are not
// drawn; the caller then deletes the item.
QDataStream& operator>>(QDataStream& s, TransformerItem& item);

#endif
