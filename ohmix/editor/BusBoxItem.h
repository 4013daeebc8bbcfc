#ifndef OHMIX_EDITOR_BUSBOXITEM_H
#define OHMIX_EDITOR_BUSBOXITEM_H

#include <QGraphicsRectItem>
#include <QRect>

#include "BusBoxGeometry.h"
#include "Item.h"
#include "Label.h"

class BusItem;
class QDataStream;

// What generators, loads and capacitors share: a box of 24 x 32 (32 x 24
// beside a vertical bar) hanging on one side of its bus, with a label. It
// slides along the bar, flips to the other side, turns and moves with its
// bus and keeps its label within reach. The item's position is the box's
// top-left corner; moving the item moves the label with it.
class BusBoxItem : public QGraphicsRectItem, public Item {
public:
    ~BusBoxItem() override;

    // The box in scene pixels, inclusive edges.
    QRect box() const;
    // Orientation 0 above (angle 0) or below (180) a horizontal bar, 90 or
    // 270 beside a vertical one; reduced into [0, 360), the label turns too.
    void setAngle(const int& degrees);
    // Pulls the label back into its zone.
    void placeLabel();
    // Turns the box and its label with the bus about (cx, cy).
    void rotateAbout(const double& cx, const double& cy, const double& degrees);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    void setActivated(bool yes) override;

    void flip() override;
    int attachPosition(BusItem* onBus) override;
    void reservedHook() override {}
    void showLabel() override;
    void hideLabel() override;
    void bringToFront() override;
    void sendToBack() override;
    void contextMenu(const QPoint& globalPos) override;
    void startMove(const QPoint& at) override;
    void moveTo(const QPoint& to, const QPoint& from) override;
    void endMove() override;
    bool inLabelZone(const QPoint& labelCentre) override;

    // The case document's frame around the record: the box's left, top and
    // angle before it, the label part (position and three flags) after it.
    void writeHead(QDataStream& s) const;
    void writeLabelPart(QDataStream& s) const;
    // Reads the head (the box moves there, the angle is kept as stored);
    // then, after the record, the label part (the label stands exactly where
    // it was stored), and takes the bus numbered `busNumber` with its size.
    // False, with the stream marked corrupt, when the drawing has no such bus.
    void readHead(QDataStream& s);
    bool readLabelPartAndAttach(QDataStream& s, int busNumber);

    int angle = 0;
    BusItem* bus = nullptr;
    Label label;

protected:
    explicit BusBoxItem(QGraphicsScene* scene);

    // Places a new box beside FirstPickedBus at the press, its label at
    // `verticalLabelOffset` from the box's top-left beside a vertical bar
    // (above a horizontal one it is 12 right of and 12 above the corner), and
    // keeps it within the bar's reach.
    void placeNew(const QPoint& press, const QPoint& verticalLabelOffset);
    // The open view's extent takes the box in.
    void enterViewExtent();

    // The kind's symbol in the box given in item coordinates.
    virtual void drawSymbol(QPainter& painter, const QRect& localBox) const = 0;
    // "Generator: 1" and the like.
    virtual QString statusText() const = 0;

    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    BusBoxGeometry::Bar bar() const;
    void setBox(const QRect& r);
    QPointF labelCentre() const;
    void placeLabelAtCentre(const QPointF& centre);
};

#endif
