/*
 * Implements the bus bar item: a thick QGraphicsLineItem holding its PTI bus record and a label,
 * registered in BusItems under its bus number. It keeps the lists of attached branches,
 * transformers, generators, loads and capacitors; stacking and renumbering pass on to each
 * attached item, and deleting a bus outside a full clear deletes those items first. The bar's
 * shape is a band 4 pixels around the line. The label shows voltage magnitude and angle unless a
 * custom text was set, and the add-item actions are enabled by how many buses are registered. One
 * constructor places a new numbered bus at a press; the other awaits a case document read.
 */
#include "BusItem.h"

#include <QAction>
#include <QGraphicsScene>
#include <QPainter>
#include <QPen>

#include "AttachedItemHooks.h"
#include "CanvasView.h"
#include "EditorGlobals.h"
#include "ForEachAttached.h"
#include "ItemRegistries.h"
#include "NetSettings.h"

int BusEndLimit = 0;

namespace {

// 'B<number>' with the number padded to 7 characters: bus 12 is 'B12     '.
std::string NewBusName(int number)
{
    return "'B" + QString::number(number).leftJustified(7, ' ').toStdString() + "'";
}

} // namespace

BusItem::BusItem(QGraphicsScene* scene, const QPoint& at) : label(this)
{
    // One past the highest registered number, or 1 in an empty registry: buses 1, 2 and 7 give 8,
    // so numbers freed below the highest are not reused.
    bus.I() = BusItems.isEmpty() ? 1 : BusItems.lastKey() + 1;
    bus.NAME() = NewBusName(bus.I());
    applyPen();
    // A 48-pixel horizontal bar centred on the press.
    setPoints(at.x() - 24, at.y(), at.x() + 24, at.y());
    hide();
    scene->addItem(this);
    scene->addItem(&label);
    dataLabel();
    // The label's left edge is one pixel before the right end, and its bottom row lies on the
    // bar's line.
    label.setPosition(x2() - 1, y2() - label.getTextRect().height() + 1);
    // The bus is registered before updateAddActions, so it already counts towards the action
    // thresholds.
    registerNumber();
    updateAddActions();
    // "Voltage" shows the data label, and "Name" replaces it with the record's name and marks it
    // custom; any other value does not show the label here.
    const QString type = GlobalNetSettings.getBusLabelType();
    if (type == "Voltage") {
        showLabel();
    } else if (type == "Name") {
        labelIsCustom = true;
        label.setText(QString::fromLatin1(bus.NAME().c_str()));
        placeLabel();
        showLabel();
    }
}

// The number and name come later from the document; this constructor does not register the bus.
BusItem::BusItem(QGraphicsScene* scene) : label(this)
{
    applyPen();
    scene->addItem(this);
    scene->addItem(&label);
    dataLabel();
    label.setPosition(0, 0);
    setAngle(0);
    show();
}

BusItem::~BusItem()
{
    if (DrawingCleared) {
        // Off the scene before its label, which then leaves from the front.
        scene()->removeItem(this);
        return;
    }
    // Each attached item's destructor takes it off this bus's list.
    while (!branches.empty())
        delete GraphicsOf(branches.front());
    while (!transformers.empty())
        delete GraphicsOf(transformers.front());
    while (!generators.empty())
        delete GraphicsOf(generators.front());
    while (!loads.empty())
        delete GraphicsOf(loads.front());
    while (!capacitors.empty())
        delete GraphicsOf(capacitors.front());
    // The bus leaves the registry only after its attached items are gone; the view and the
    // picked-bus globals then drop their pointers, and the add actions are recounted without it.
    LeaveRegistry(BusItems, bus.I(), this);
    if (CanvasView* view = EditorView()) {
        view->removeFromExtent(this);
        if (view->selection == this)
            view->selection = nullptr;
        if (view->currentItem == this)
            view->currentItem = nullptr;
    }
    if (FirstPickedBus == this)
        FirstPickedBus = nullptr;
    if (SecondPickedBus == this)
        SecondPickedBus = nullptr;
    updateAddActions();
    hide();
}

void BusItem::setPoints(int xa, int ya, int xb, int yb)
{
    // Announced first because shape and boundingRect depend on the line's ends.
    prepareGeometryChange();
    setLine(xa, ya, xb, yb);
}

void BusItem::registerNumber()
{
    BusItems[bus.I()] = this;
    if (CanvasView* view = EditorView())
        view->addToExtent(this);
}

void BusItem::updateAddActions()
{
    const int count = int(BusItems.size());
    for (const char* name : {"addBrunchAction", "addTransformerAction"})
        if (QAction* action = EditorAction(name))
            action->setEnabled(count >= 2);
    for (const char* name : {"addGeneratorAction", "addLoadAction", "addCapacitorAction"})
        if (QAction* action = EditorAction(name))
            action->setEnabled(count >= 1);
}

void BusItem::applyPen()
{
    setPen(QPen(colour, 5, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
}

void BusItem::setColour(const QColor& c)
{
    colour = c;
    applyPen();
}

void BusItem::resetColour() { setColour(Qt::black); }

void BusItem::moveBy(double dx, double dy)
{
    // The line's ends are shifted rather than the item's position, truncating each step to whole
    // pixels, while the label moves by the unrounded step.
    setPoints(x1() + int(dx), y1() + int(dy), x2() + int(dx), y2() + int(dy));
    label.moveBy(dx, dy);
}

QPolygon BusItem::areaPoints() const
{
    // The ends are ordered left to right and a hexagon is built 4 pixels around the line; the
    // middle vertices depend on whether the right end is lower or higher. For a bar from (0, 10)
    // to (48, 10) the area spans x -4 to 52 and y 6 to 14.
    const bool firstLeft = x1() <= x2();
    const int xl = firstLeft ? x1() : x2(), yl = firstLeft ? y1() : y2();
    const int xr = firstLeft ? x2() : x1(), yr = firstLeft ? y2() : y1();
    QPolygon area;
    if (yl <= yr)
        area << QPoint(xl - 4, yl - 4) << QPoint(xl - 4, yl + 4) << QPoint(xr - 4, yr + 4)
             << QPoint(xr + 4, yr + 4) << QPoint(xr + 4, yr - 4) << QPoint(xl + 4, yl - 4);
    else
        area << QPoint(xl - 4, yl - 4) << QPoint(xl - 4, yl + 4) << QPoint(xl + 4, yl + 4)
             << QPoint(xr + 4, yr + 4) << QPoint(xr + 4, yr - 4) << QPoint(xr - 4, yr - 4);
    return area;
}

QPainterPath BusItem::shape() const
{
    QPainterPath path;
    path.addPolygon(QPolygonF(areaPoints()));
    path.closeSubpath();
    return path;
}

QRectF BusItem::boundingRect() const
{
    return QRectF(areaPoints().boundingRect()).adjusted(-1, -1, 1, 1);
}

void BusItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setPen(pen());
    painter->drawLine(line());
    // Yellow 6 x 6 handles on both ends appear only while the bus is active.
    if (!activated())
        return;
    painter->setPen(QPen(Qt::black));
    painter->setBrush(Qt::yellow);
    painter->drawRect(x1() - 3, y1() - 3, 6, 6);
    painter->drawRect(x2() - 3, y2() - 3, 6, 6);
}

void BusItem::setActivated(bool yes)
{
    Item::setActivated(yes);
    update();
    GiveLabelKeyTo(label.isVisible() ? "hideLabelAction" : "showLabelAction");
    if (CanvasView* view = EditorView()) {
        if (yes) {
            view->currentItem = this;
            bringToFront();
            EditorStatus("Bus: " + QString::fromLatin1(bus.NAME().c_str()));
        } else if (view->currentItem == this) {
            view->currentItem = nullptr;
        }
    }
    // Rotation is offered only while a bus is active.
    for (const char* name : {"rotateCWAction", "rotateCCWAction"})
        if (QAction* action = EditorAction(name))
            action->setEnabled(yes);
}

void BusItem::showLabel()
{
    label.show();
    RaiseToTop(&label);
    GiveLabelKeyTo("hideLabelAction");
}

void BusItem::hideLabel()
{
    label.hide();
    GiveLabelKeyTo("showLabelAction");
}

void BusItem::dataLabel()
{
    // Each call resets the custom flag, so a name label set in the constructor gives way to the
    // data text. VM 1.02 and VA -12.34 give "1.0/-12.3".
    labelIsCustom = false;
    const QString text =
        QString::number(bus.VM(), 'f', 1) + "/" + QString::number(bus.VA(), 'f', 1);
    // The label is re-placed only when its text changed, since the zone depends on the text's
    // size.
    if (text != label.text()) {
        label.setText(text);
        placeLabel();
    }
    update();
}

void BusItem::bringToFront()
{
    // In both orders the bar ends above its attached items: here they are raised first and the bus
    // last, while sendToBack lowers the bus first and the attached items after it.
    ForEachAttached(branches, [](BranchItem* b) { ItemOf(b)->bringToFront(); });
    ForEachAttached(transformers, [](TransformerItem* t) { ItemOf(t)->bringToFront(); });
    ForEachAttached(capacitors, [](CapacitorItem* c) { ItemOf(c)->bringToFront(); });
    ForEachAttached(loads, [](LoadItem* l) { ItemOf(l)->bringToFront(); });
    ForEachAttached(generators, [](GeneratorItem* g) { ItemOf(g)->bringToFront(); });
    RaiseToTop(this);
}

void BusItem::sendToBack()
{
    LowerToBottom(this);
    ForEachAttached(generators, [](GeneratorItem* g) { ItemOf(g)->sendToBack(); });
    ForEachAttached(loads, [](LoadItem* l) { ItemOf(l)->sendToBack(); });
    ForEachAttached(capacitors, [](CapacitorItem* c) { ItemOf(c)->sendToBack(); });
    ForEachAttached(transformers, [](TransformerItem* t) { ItemOf(t)->sendToBack(); });
    ForEachAttached(branches, [](BranchItem* b) { ItemOf(b)->sendToBack(); });
}

void BusItem::setAngle(const int& degrees)
{
    // The same reduction as for boxes: -90 becomes 270.
    angle = degrees;
    while (angle >= 360)
        angle -= 360;
    while (angle < 0)
        angle += 360;
    label.setAngle(angle);
}

QRect BusItem::labelZone() const
{
    const QRect& r = label.getTextRect();
    // The zone reaches past each end by 5/8 of the label's width and away from the bar by 5/8 of
    // its height: a 40 x 16 label on a horizontal bar gives 25 and 10. A vertical bar swaps the
    // two.
    const int a = (r.width() * 5) / 8;
    const int b = (r.height() * 5) / 8;
    return orientation == 0 ? QRect(QPoint(x1() - a, y1() - b), QPoint(x2() + a, y2() + b))
                            : QRect(QPoint(x1() - b, y1() - a), QPoint(x2() + b, y2() + a));
}

bool BusItem::inLabelZone(const QPoint& labelCentre) { return labelZone().contains(labelCentre); }

void BusItem::placeLabel() { label.pullInto(labelZone()); }

void BusItem::renumber(const int& oldNumber)
{
    // Called once bus.I() holds the new number: the old key is dropped, each attached item re-keys
    // itself (branches and transformers by both old and new numbers), and only then does the bus
    // enter under the new number.
    LeaveRegistry(BusItems, oldNumber, this);
    const int newNumber = bus.I();
    ForEachAttached(generators, [&](GeneratorItem* g) { ItemOf(g)->busRenumbered(newNumber); });
    ForEachAttached(loads, [&](LoadItem* l) { ItemOf(l)->busRenumbered(newNumber); });
    ForEachAttached(capacitors, [&](CapacitorItem* c) { ItemOf(c)->busRenumbered(newNumber); });
    ForEachAttached(branches, [&](BranchItem* b) { ItemOf(b)->endBusRenumbered(oldNumber, newNumber); });
    ForEachAttached(transformers,
            [&](TransformerItem* t) { ItemOf(t)->endBusRenumbered(oldNumber, newNumber); });
    BusItems[newNumber] = this;
    // The network's bus numbering is stale until it is rebuilt.
    MarkEditorNetOutOfDate();
}
