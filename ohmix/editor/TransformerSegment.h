#ifndef OHMIX_EDITOR_TRANSFORMERSEGMENT_H
#define OHMIX_EDITOR_TRANSFORMERSEGMENT_H

#include "ItemKind.h"
#include "PolylineSegment.h"

class TransformerItem;

// One straight piece of a transformer. The owner's symbol segment draws the
// two-circle symbol on its midpoint; every segment's hit area holds the
// symbol's box.
class TransformerSegment : public PolylineSegment {
public:
    TransformerSegment(QGraphicsScene* scene, TransformerItem* owner);

    enum { Type = TransformerSegmentKind };
    int type() const override { return Type; }

    // The transformer's names of the segment's operations: the points set
    // with the owner's label kept on the segment, a bend removed at the start
    // or inserted at p, and the drag of the bend at the start.
    using PolylineSegment::setLine;
    void setLine(int x1, int y1, int x2, int y2) { setEnds(QPoint(x1, y1), QPoint(x2, y2)); }
    void toggleBend(const QPoint& p) { editBend(p); }
    void startDrag(const QPoint& p) { startBendDrag(p); }
    void endDrag() { endBendDrag(); }

protected:
    QPolygon hitArea() const override;
    void paintSymbol(QPainter* painter) override;

private:
    TransformerItem* transformer;
};

#endif
