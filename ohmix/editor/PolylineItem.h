#ifndef OHMIX_EDITOR_POLYLINEITEM_H
#define OHMIX_EDITOR_POLYLINEITEM_H

#include <string>

#include <QColor>
#include <QGraphicsLineItem>
#include <QList>

#include "Item.h"
#include "ItemRegistries.h"
#include "Label.h"

class BusItem;
class PTIBranch;
class PolylineSegment;
struct LabelPlacement;
struct SegmentBend;

// What branches and transformers share: an element drawn between two buses
// as a polyline of segments. The item's own line runs from the from end (on
// fromBus) to the to end (on toBus); it is never drawn or hit, the segments
// are. The ends slide along their bars and stay 6 px inside them; the label's
// centre keeps its place in the label segment's frame (labelFraction of the
// length along it, labelDistance to its right).
class PolylineItem : public QGraphicsLineItem, public Item {
public:
    // Segments leave with the item; the derived item has already left its
    // registry and its buses' lists.
    ~PolylineItem() override;

    int x1() const { return int(line().x1()); }
    int y1() const { return int(line().y1()); }
    int x2() const { return int(line().x2()); }
    int y2() const { return int(line().y2()); }
    // The item's line and the outer points of the first and last segments.
    void setEnds(int xa, int ya, int xb, int yb);
    // The label's centre from (labelSegment, labelFraction, labelDistance).
    void placeLabel();
    // A bus moved by (dx, dy) (truncated) or turned about (cx, cy): the end
    // on that bus goes with it.
    void followBus(BusItem* bus, double dx, double dy);
    void rotateWithBus(BusItem* bus, double cx, double cy, double degrees);
    // The segment touching the bus: first for the from bus, last for the to
    // bus, else null.
    PolylineSegment* segmentAtBus(BusItem* bus) const;
    // The registry key (I, J, CKT) of the record.
    BranchKey key() const;
    // True unless another branch or transformer between the same two buses,
    // in either direction, holds exactly this circuit identifier.
    bool isCircuitIdFree(const std::string& ckt) const;
    // Moves the registry entry from (I, J, oldCkt) to (I, J, CKT).
    void rekey(const std::string& oldCkt);
    // The case-document state of the polyline and the label.
    QList<SegmentBend> bends() const;
    LabelPlacement labelPlacement() const;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}
    void setActivated(bool yes) override;

    void insertBend(const QPoint& at) override;
    int attachPosition(BusItem* bus) override;
    bool pickPart(QGraphicsItem* clicked) override;
    void storeLabelOffset() override;
    void endBusRenumbered(const int& oldNumber, const int& newNumber) override;
    void reservedHook() override {}
    void showLabel() override;
    void hideLabel() override;
    void bringToFront() override;
    void sendToBack() override;
    void contextMenu(const QPoint& globalPos) override;
    void endMove() override;
    void startMove(const QPoint& at) override;
    void moveTo(const QPoint& to, const QPoint& from) override;
    bool inLabelZone(const QPoint& labelCentre) override;

    // Hooks of the derived items.
    virtual PTIBranch& branchRecord() = 0;
    const PTIBranch& branchRecord() const;
    // A fresh segment of the item's own kind, hidden, not in the list.
    virtual PolylineSegment* newSegment() = 0;
    // After the outer points, a bend or the segment list changed.
    virtual void polylineChanged() {}
    // A bend between prev and merged is being removed (prev is still listed).
    virtual void bendRemoved(PolylineSegment* prev, PolylineSegment* merged)
    {
        (void)prev;
        (void)merged;
    }
    // A bend split `split`, the new segment `inserted` lying before it.
    virtual void bendInserted(PolylineSegment* inserted, PolylineSegment* split)
    {
        (void)inserted;
        (void)split;
    }

    BusItem* fromBus = nullptr;
    BusItem* toBus = nullptr;
    PolylineSegment* pickedSegment = nullptr;
    PolylineSegment* labelSegment = nullptr;
    int dragMode = 0;  // 0 none (a bend may be dragged), 1 from end, 2 to end
    double labelFraction;
    double labelDistance;
    QList<PolylineSegment*> segments;
    Label label;
    QColor colour = Qt::black;

protected:
    // Hidden and without segments: the derived constructor adds the first
    // one (addFirstSegment, or startForLoading for a document's item).
    PolylineItem(QGraphicsScene* scene, double fraction, double distance);
    // One segment, which is the label segment.
    void addFirstSegment();
    // The loading constructor: one segment, the data label placed on it, shown.
    void startForLoading();

    // The interactive construction between FirstPickedBus and
    // SecondPickedBus, the points being where they were picked: ends on the
    // bars, pulled inside, label placed, first free circuit identifier,
    // registered and attached.
    void buildBetweenPickedBuses(const QPoint& fromPoint, const QPoint& toPoint);
    // The loading constructor's state made from a document record.
    void buildFromDocument(const QPoint& from, const QPoint& to, const QList<SegmentBend>& bends,
                           const LabelPlacement& placement);
    // Both end buses are drawn: false (and nothing done) when either is
    // missing. Taken by the document readers before they build.
    static bool endBusesExist(const PTIBranch& record);

    // "Branch: " or "Transformer: ".
    virtual QString kindPrefix() const = 0;
    // The registry and the buses' lists of the item's kind.
    // Enters the registry under key(); leaves the entry under `key` when it
    // is this item's.
    virtual void enterRegistry() = 0;
    virtual void leaveRegistry(const BranchKey& key) = 0;
    virtual void attachToBuses() = 0;
    virtual void setCircuitId(const std::string& ckt) = 0;
    // Renumbers the end that held oldNumber.
    virtual void renumberEnd(int oldNumber, int newNumber) = 0;
    // The symbol flag a bend of the document carries (transformers).
    virtual bool carriesSymbol(const PolylineSegment*) const { return false; }
    virtual void markSymbol(PolylineSegment*) {}

    // The status text: the prefix and CKT without quotes and outer blanks.
    void showStatus() const;

private:
    void dragEnd(bool first, const QPoint& to, const QPoint& from);
    void pullEndInside(bool first);

    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
};

#endif
