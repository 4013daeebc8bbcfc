// The bus's case-document encoding: the bar's ends, the label angle, the
// record, the label's position and flags, and a fixed label text.

#include "BusItem.h"

#include <QDataStream>

#include "CanvasView.h"
#include "EditorGlobals.h"
#include "ItemRegistries.h"
#include "RecordEncodings.h"

QDataStream& operator<<(QDataStream& s, const BusItem& item)
{
    const Label& label = item.label;
    s << qint32(item.x1()) << qint32(item.y1()) << qint32(item.x2()) << qint32(item.y2())
      << qint32(item.angle) << item.bus << label.pos().x() << label.pos().y()
      << qint32(label.isVisible() ? 1 : 0) << qint32(label.isSwapped() ? 1 : 0)
      << qint32(label.isHorizontal() ? 1 : 0) << qint32(item.labelIsCustom ? 1 : 0);
    if (item.labelIsCustom)
        s << label.text();
    return s;
}

QDataStream& operator>>(QDataStream& s, BusItem& item)
{
    qint32 xa = 0, ya = 0, xb = 0, yb = 0, angle = 0;
    s >> xa >> ya >> xb >> yb >> angle >> item.bus;
    item.angle = angle;
    item.setPoints(xa, ya, xb, yb);
    item.orientation = xb - xa <= yb - ya ? 1 : 0;
    double lx = 0.0, ly = 0.0;
    qint32 visible = 0, swapped = 0, horizontal = 0, custom = 0;
    s >> lx >> ly >> visible >> swapped >> horizontal >> custom;
    Label& label = item.label;
    // From where it was stored, placing the text moves the label little or
    // not at all; it is put back there below all the same.
    label.setPosition(lx, ly);
    if (custom != 0) {
        QString text;
        s >> text;
        label.setText(text);
        item.labelIsCustom = true;
    } else {
        item.dataLabel();
    }
    label.setAngle(item.angle);
    if (swapped != 0)
        label.swapLabel(true);
    if (horizontal != 0)
        label.horizontalLabel();
    label.setPosition(lx, ly);
    if (visible != 0) {
        label.show();
        label.bringToFront();
    }
    // A custom text stays where it was stored; a data label is kept by its bar.
    if (!item.labelIsCustom)
        item.placeLabel();
    BusItems[item.bus.I()] = &item;
    if (CanvasView* view = EditorView())
        view->addToExtent(&item);
    return s;
}
