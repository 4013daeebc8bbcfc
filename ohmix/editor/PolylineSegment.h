#ifndef OHMIX_EDITOR_POLYLINESEGMENT_H
#define OHMIX_EDITOR_POLYLINESEGMENT_H

#include <QGraphicsLineItem>
#include <QLine>
#include <QPolygon>

#include "Item.h"

class PolylineItem;

// One straight segment of a branch or a transformer: the part the user sees
// and presses. Consecutive segments share their joint; the start of every
// segment but the first is a bend, which is dragged, inserted and removed
// here. The owner holds the segments in order and deletes them. The view
// finds segments under the mouse; as an Item a segment hands every command
// to its owner, so pressing a segment selects the whole item.
class PolylineSegment : public QGraphicsLineItem, public Item {
public:
    // Hidden until the owner shows it; the points are (0, 0)-(1, 1).
    PolylineSegment(QGraphicsScene* scene, PolylineItem* owner);
    // Leaves the owner's list and the view's extent sets.
    ~PolylineSegment() override;

    QLine points() const { return line().toLine(); }
    // Sets the points; on the label segment the owner's label follows.
    void setEnds(const QPoint& start, const QPoint& end);
    // Sets the points only.
    void setPoints(const QPoint& start, const QPoint& end);
    // The band in which the owner's label centre may lie.
    QPolygon labelZone() const;

    // A press, drag and release of the bend at this segment's start.
    void startBendDrag(const QPoint& p);
    void dragBend(const QPoint& to);
    void endBendDrag();
    // Shift+click: removes the bend at the start when p is within 3 px of it,
    // else inserts one at p unless p is within 3 px of either end.
    void editBend(const QPoint& p);

    // A press on the segment activates its owner and remembers the segment.
    void setActivated(bool yes) override;
    // The owner's activation marks every segment.
    void setMarked(bool yes);

    void reservedHook() override {}
    void showLabel() override;
    void hideLabel() override;
    void dataLabel() override;
    void bringToFront() override;
    void sendToBack() override;
    void properties() override;
    void contextMenu(const QPoint& globalPos) override;
    void endMove() override;
    void startMove(const QPoint& at) override;
    void moveTo(const QPoint& to, const QPoint& from) override;
    bool inLabelZone(const QPoint& labelCentre) override;

    PolylineItem* owner;
    int dragging = 0;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget) override;

protected:
    // The hit area in scene coordinates: a hexagon 4 px around the line.
    virtual QPolygon hitArea() const;
    // Drawn over the line, under the end squares.
    virtual void paintSymbol(QPainter*) {}

private:
    PolylineSegment* previous() const;
    void removeBend();
    void insertBend(const QPoint& p);
};

#endif
