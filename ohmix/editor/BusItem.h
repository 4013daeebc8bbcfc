#ifndef OHMIX_EDITOR_BUSITEM_H
#define OHMIX_EDITOR_BUSITEM_H

#include <vector>

#include <QColor>
#include <QGraphicsLineItem>

#include "Item.h"
#include "ItemKind.h"
#include "Label.h"
#include "PTIBus.h"

class BranchItem;
class CapacitorItem;
class GeneratorItem;
class LoadItem;
class QDataStream;
class TransformerItem;

// One bus drawn as a thick bar. The bar's end points are held as the line's
// points in scene coordinates (the item's position stays (0, 0)). A
// horizontal bar has y1 = y2 and x1 < x2, a vertical one x1 = x2 and y1 < y2.
// The bus keeps the lists of what hangs on it and drives them when it moves,
// turns, is renumbered or deleted; each attached item enters and leaves its
// bus's list itself. The editor's network points at `bus`, so the record
// stays in place while the item lives.
class BusItem : public QGraphicsLineItem, public Item {
public:
    // A new bus placed by the user at `at` (the add-bus mode).
    BusItem(QGraphicsScene* scene, const QPoint& at);
    // A bus to be read from a case document with operator>>; not registered.
    explicit BusItem(QGraphicsScene* scene);
    // Deletes every attached item, leaves BusItems and the extent sets.
    ~BusItem() override;

    enum { Type = BusKind };
    int type() const override { return Type; }

    int x1() const { return int(line().x1()); }
    int y1() const { return int(line().y1()); }
    int x2() const { return int(line().x2()); }
    int y2() const { return int(line().y2()); }
    void setPoints(int xa, int ya, int xb, int yb);
    int number() const { return bus.I(); }
    // The bus record, as the load item and the dialogs name it.
    PTIBus& record() { return bus; }

    // Both ends and the label move by (dx, dy), the ends truncated.
    void moveBy(double dx, double dy);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget) override;
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void setActivated(bool yes) override;

    void rotateCW() override;
    void rotateCCW() override;
    void customLabel() override;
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

    void setColour(const QColor& c);
    void resetColour();
    // Reduces into [0, 360) and turns the label to it.
    void setAngle(const int& degrees);
    // Brings the label's centre back into the label zone.
    void placeLabel();
    // The bar's own limit for an end drag (24 px from the far end).
    virtual int endLimit();
    void computeEndLimit();
    // Take the bus and the moving parts of its attached items out of the
    // view's extent sets, and put them back.
    void beginAttachedMove();
    void endAttachedMove();
    // After the record's number changed from oldNumber.
    void renumber(const int& oldNumber);
    // The hexagon around the bar, 4 px margin.
    QPolygon areaPoints() const;

    int orientation = 0;   // 0 horizontal, 1 vertical
    int dragMode = 0;      // 0 none, 1 whole bus, 2 first end, 3 second end
    std::vector<GeneratorItem*> generators;
    std::vector<LoadItem*> loads;
    std::vector<CapacitorItem*> capacitors;
    std::vector<BranchItem*> branches;
    std::vector<TransformerItem*> transformers;
    PTIBus bus;
    bool labelIsCustom = false;
    int angle = 0;         // label direction in [0, 360)
    Label label;
    QColor colour = Qt::black;

    // Add Branch and Add Transformer need two buses, the one-bus kinds one.
    static void updateAddActions();

private:
    void rotate(int degrees);
    void applyPen();
    void registerNumber();
    // Where the label's centre may stand: the bar grown by 5/8 of the
    // label's size (along the bar by its width, across by its height).
    QRect labelZone() const;
};

// Set when an end drag starts, read while it runs.
extern int BusEndLimit;

// The bus's case-document encoding.
QDataStream& operator<<(QDataStream& s, const BusItem& item);
QDataStream& operator>>(QDataStream& s, BusItem& item);

#endif
