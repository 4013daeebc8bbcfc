#include "TransformerSegment.h"

#include <QPainter>

#include "SegmentGeometry.h"
#include "TransformerItem.h"

TransformerSegment::TransformerSegment(QGraphicsScene* scene, TransformerItem* owner)
    : PolylineSegment(scene, owner), transformer(owner)
{
}

QPolygon TransformerSegment::hitArea() const { return TransformerSegmentHitArea(points()); }

void TransformerSegment::paintSymbol(QPainter* painter)
{
    QRect first;
    QRect second;
    if (transformer->symbolSegment != this || !SymbolCircles(points(), first, second))
        return;
    // The first outline is drawn again over the second circle's white disc,
    // so both circles show whole.
    painter->setPen(QPen(Qt::red, 1, Qt::SolidLine));
    painter->setBrush(Qt::white);
    painter->drawEllipse(first);
    painter->drawEllipse(second);
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(first);
}
