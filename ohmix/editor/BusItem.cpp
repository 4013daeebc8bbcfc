#include "BusItem.h"

#include <QAction>
#include <QGraphicsScene>
#include <QPainter>
#include <QPen>

#include "AttachedItemHooks.h"
#include "CanvasView.h"
#include "EditorGlobals.h"
#include "ItemRegistries.h"
#include "NetSettings.h"

int BusEndLimit = 0;

namespace {

// 'B<number>' with the number padded to 7 characters: bus 12 is 'B12     '.
std::string NewBusName(int number)
{
    return "'B" + QString::number(number).leftJustified(7, ' ').toStdString() + "'";
}

template <typename List, typename Action>
void ForEach(const List& items, Action action)
{
    for (auto* item : List(items))
        action(item);
}

} // namespace

BusItem::BusItem(QGraphicsScene* scene, const QPoint& at) : label(scene, this)
{
    bus.I() = BusItems.isEmpty() ? 1 : BusItems.lastKey() + 1;
    bus.NAME() = NewBusName(bus.I());
    applyPen();
    setPoints(at.x() - 24, at.y(), at.x() + 24, at.y());
    hide();
    scene->addItem(this);
    dataLabel();
    label.setPosition(x2() - 1, y2() - label.getTextRect().height() + 1);
    registerNumber();
    updateAddActions();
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

BusItem::BusItem(QGraphicsScene* scene) : label(scene, this)
{
    applyPen();
    scene->addItem(this);
    dataLabel();
    label.setPosition(0, 0);
    setAngle(0);
    show();
}

BusItem::~BusItem()
{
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
    const auto entry = BusItems.find(bus.I());
    if (entry != BusItems.end() && entry.value() == this)
        BusItems.erase(entry);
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
    setPoints(x1() + int(dx), y1() + int(dy), x2() + int(dx), y2() + int(dy));
    label.moveBy(dx, dy);
}

QPolygon BusItem::areaPoints() const
{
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
    labelIsCustom = false;
    const QString text =
        QString::number(bus.VM(), 'f', 1) + "/" + QString::number(bus.VA(), 'f', 1);
    if (text != label.text()) {
        label.setText(text);
        placeLabel();
    }
    update();
}

void BusItem::bringToFront()
{
    ForEach(branches, [](BranchItem* b) { ItemOf(b)->bringToFront(); });
    ForEach(transformers, [](TransformerItem* t) { ItemOf(t)->bringToFront(); });
    ForEach(capacitors, [](CapacitorItem* c) { ItemOf(c)->bringToFront(); });
    ForEach(loads, [](LoadItem* l) { ItemOf(l)->bringToFront(); });
    ForEach(generators, [](GeneratorItem* g) { ItemOf(g)->bringToFront(); });
    RaiseToTop(this);
}

void BusItem::sendToBack()
{
    LowerToBottom(this);
    ForEach(generators, [](GeneratorItem* g) { ItemOf(g)->sendToBack(); });
    ForEach(loads, [](LoadItem* l) { ItemOf(l)->sendToBack(); });
    ForEach(capacitors, [](CapacitorItem* c) { ItemOf(c)->sendToBack(); });
    ForEach(transformers, [](TransformerItem* t) { ItemOf(t)->sendToBack(); });
    ForEach(branches, [](BranchItem* b) { ItemOf(b)->sendToBack(); });
}

void BusItem::setAngle(const int& degrees)
{
    angle = degrees;
    while (angle >= 360)
        angle -= 360;
    while (angle < 0)
        angle += 360;
    label.setAngle(angle);
}

bool BusItem::inZone(const QPoint& c) const
{
    const QRect& r = label.getTextRect();
    const int a = (r.width() * 5) / 8;
    const int b = (r.height() * 5) / 8;
    const QRect zone = orientation == 0
                           ? QRect(QPoint(x1() - a, y1() - b), QPoint(x2() + a, y2() + b))
                           : QRect(QPoint(x1() - b, y1() - a), QPoint(x2() + b, y2() + a));
    return zone.contains(c);
}

bool BusItem::inLabelZone(const QPoint& labelCentre) { return inZone(labelCentre); }

void BusItem::placeLabel()
{
    const QPoint bc((x1() + x2()) / 2, (y1() + y2()) / 2);
    while (!inZone(label.centre())) {
        const QPoint lc = label.centre();
        const int sx = bc.x() >= lc.x() ? 1 : -1;
        const int sy = bc.y() >= lc.y() ? 1 : -1;
        if (inZone(QPoint(bc.x(), lc.y()))) {
            while (!inZone(label.centre()))
                label.moveBy(sx, 0);
        } else if (inZone(QPoint(lc.x(), bc.y()))) {
            while (!inZone(label.centre()))
                label.moveBy(0, sy);
        } else {
            label.moveBy(sx, sy);
        }
    }
}

int BusItem::endLimit()
{
    const int first = orientation == 0 ? x1() : y1();
    const int second = orientation == 0 ? x2() : y2();
    if (dragMode == 2)
        return second - 24;
    if (dragMode == 3)
        return first + 24;
    return 0;
}

void BusItem::computeEndLimit()
{
    BusEndLimit = endLimit();
    const bool first = dragMode == 2;
    auto limitBy = [first](Item* item, BusItem* self) {
        const int at = item->attachPosition(self);
        BusEndLimit = first ? std::min(BusEndLimit, at) : std::max(BusEndLimit, at);
    };
    ForEach(branches, [&](BranchItem* b) { limitBy(ItemOf(b), this); });
    ForEach(transformers, [&](TransformerItem* t) { limitBy(ItemOf(t), this); });
    ForEach(generators, [&](GeneratorItem* g) { limitBy(ItemOf(g), this); });
    ForEach(loads, [&](LoadItem* l) { limitBy(ItemOf(l), this); });
    ForEach(capacitors, [&](CapacitorItem* c) { limitBy(ItemOf(c), this); });
}

void BusItem::startMove(const QPoint& at)
{
    CanvasView* view = EditorView();
    const bool horizontal = orientation == 0;
    const int p = horizontal ? at.x() : at.y();
    const int first = horizontal ? x1() : y1();
    const int second = horizontal ? x2() : y2();
    if (p - first > 3 && second - p > 3) {
        dragMode = 1;
        if (view)
            view->setViewCursor(Qt::SizeAllCursor);
        beginAttachedMove();
        return;
    }
    dragMode = p - first > 3 ? 3 : 2;
    if (view) {
        view->setViewCursor(horizontal ? Qt::SizeHorCursor : Qt::SizeVerCursor);
        view->removeFromExtent(this);
    }
    computeEndLimit();
}

void BusItem::moveTo(const QPoint& to, const QPoint& from)
{
    const bool horizontal = orientation == 0;
    switch (dragMode) {
    case 1: {
        const QPoint d = to - from;
        moveBy(d.x(), d.y());
        ForEach(branches, [&](BranchItem* b) { FollowBus(b, this, d.x(), d.y()); });
        ForEach(transformers, [&](TransformerItem* t) { FollowBus(t, this, d.x(), d.y()); });
        ForEach(generators, [&](GeneratorItem* g) { GraphicsOf(g)->moveBy(d.x(), d.y()); });
        ForEach(loads, [&](LoadItem* l) { GraphicsOf(l)->moveBy(d.x(), d.y()); });
        ForEach(capacitors, [&](CapacitorItem* c) { GraphicsOf(c)->moveBy(d.x(), d.y()); });
        break;
    }
    case 2:
        if (horizontal && to.x() < BusEndLimit)
            setPoints(to.x(), y1(), x2(), y2());
        else if (!horizontal && to.y() < BusEndLimit)
            setPoints(x1(), to.y(), x2(), y2());
        placeLabel();
        break;
    case 3:
        if (horizontal && to.x() > BusEndLimit)
            setPoints(x1(), y1(), to.x(), y2());
        else if (!horizontal && to.y() > BusEndLimit)
            setPoints(x1(), y1(), x2(), to.y());
        placeLabel();
        break;
    default:
        break;
    }
}

void BusItem::endMove()
{
    if (dragMode == 1)
        endAttachedMove();
    else if (dragMode == 2 || dragMode == 3)
        if (CanvasView* view = EditorView())
            view->addToExtent(this);
    dragMode = 0;
}

void BusItem::beginAttachedMove()
{
    CanvasView* view = EditorView();
    if (!view)
        return;
    view->removeFromExtent(this);
    ForEach(branches, [&](BranchItem* b) { view->removeFromExtent(SegmentAtBus(b, this)); });
    ForEach(transformers,
            [&](TransformerItem* t) { view->removeFromExtent(SegmentAtBus(t, this)); });
    ForEach(generators, [&](GeneratorItem* g) { view->removeFromExtent(GraphicsOf(g)); });
    ForEach(loads, [&](LoadItem* l) { view->removeFromExtent(GraphicsOf(l)); });
    ForEach(capacitors, [&](CapacitorItem* c) { view->removeFromExtent(GraphicsOf(c)); });
}

void BusItem::endAttachedMove()
{
    CanvasView* view = EditorView();
    if (!view)
        return;
    view->addToExtent(this);
    ForEach(branches, [&](BranchItem* b) { view->addToExtent(SegmentAtBus(b, this)); });
    ForEach(transformers, [&](TransformerItem* t) { view->addToExtent(SegmentAtBus(t, this)); });
    ForEach(generators, [&](GeneratorItem* g) { view->addToExtent(GraphicsOf(g)); });
    ForEach(loads, [&](LoadItem* l) { view->addToExtent(GraphicsOf(l)); });
    ForEach(capacitors, [&](CapacitorItem* c) { view->addToExtent(GraphicsOf(c)); });
}

void BusItem::rotateCW() { rotate(90); }

void BusItem::rotateCCW() { rotate(-90); }

void BusItem::rotate(int degrees)
{
    beginAttachedMove();
    const QPoint c((x1() + x2()) / 2, (y1() + y2()) / 2);
    const QTransform m =
        QTransform().translate(c.x(), c.y()).rotate(degrees).translate(-c.x(), -c.y());
    const QPoint a = m.map(QPoint(x1(), y1()));
    const QPoint b = m.map(QPoint(x2(), y2()));
    setPoints(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()),
              std::max(a.y(), b.y()));
    const QRect& r = label.getTextRect();
    const QPointF lc = m.map(QPointF(r.center()));
    label.setPosition(lc.x() - r.width() * 0.5, lc.y() - r.height() * 0.5);
    ForEach(branches, [&](BranchItem* i) { RotateWithBus(i, this, c.x(), c.y(), degrees); });
    ForEach(transformers,
            [&](TransformerItem* i) { RotateWithBus(i, this, c.x(), c.y(), degrees); });
    ForEach(generators, [&](GeneratorItem* i) { RotateAbout(i, c.x(), c.y(), degrees); });
    ForEach(loads, [&](LoadItem* i) { RotateAbout(i, c.x(), c.y(), degrees); });
    ForEach(capacitors, [&](CapacitorItem* i) { RotateAbout(i, c.x(), c.y(), degrees); });
    orientation = orientation == 0 ? 1 : 0;
    setAngle(angle + degrees);
    endAttachedMove();
}

void BusItem::renumber(const int& oldNumber)
{
    const auto entry = BusItems.find(oldNumber);
    if (entry != BusItems.end() && entry.value() == this)
        BusItems.erase(entry);
    const int newNumber = bus.I();
    ForEach(generators, [&](GeneratorItem* g) { ItemOf(g)->busRenumbered(newNumber); });
    ForEach(loads, [&](LoadItem* l) { ItemOf(l)->busRenumbered(newNumber); });
    ForEach(capacitors, [&](CapacitorItem* c) { ItemOf(c)->busRenumbered(newNumber); });
    ForEach(branches, [&](BranchItem* b) { ItemOf(b)->endBusRenumbered(oldNumber, newNumber); });
    ForEach(transformers,
            [&](TransformerItem* t) { ItemOf(t)->endBusRenumbered(oldNumber, newNumber); });
    BusItems[newNumber] = this;
    // The network's bus numbering is stale until it is rebuilt.
    EditorNetBuilt = false;
}
