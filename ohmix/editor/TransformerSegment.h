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

protected:
    QPolygon hitArea() const override;
    void paintSymbol(QPainter* painter) override;

private:
    TransformerItem* transformer;
};

#endif
