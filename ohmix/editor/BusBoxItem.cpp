/*
 * Implements the box item shared by generators, loads and capacitors: a QGraphicsRectItem whose
 * position is the box's top-left and whose Label follows every position change through itemChange.
 * Placing, dragging, flipping and turning compute the new box with BusBoxGeometry from the bus
 * bar, apply it with setBox and then set the label's centre again. Activation, the label actions
 * and the context menu use the editor's shared actions and its open view, whose extent, selection
 * and current item the box enters and leaves. Reading a case document runs readHead before the
 * kind's record and readLabelPartAndAttach after it; the latter fails when the named bus is
 * absent.
 */
#include "BusBoxItem.h"

#include <QAction>
#include <QDataStream>
#include <QGraphicsScene>
#include <QMenu>
#include <QPainter>

#include "ActionMenu.h"
#include "BusBoxSymbols.h"
#include "BusItem.h"
#include "CanvasView.h"
#include "EditorGlobals.h"
#include "ItemRegistries.h"
#include "UserDialogs.h"

using namespace BusBoxGeometry;

// ItemSendsGeometryChanges is what lets itemChange see position changes; the rect starts at the
// horizontal-bar size until placeNew or a document read fits it to the bar.
BusBoxItem::BusBoxItem(QGraphicsScene* scene) : label(this)
{
    setFlag(ItemSendsGeometryChanges);
    setPen(Qt::NoPen);
    setRect(0, 0, 24, 32);
    scene->addItem(this);
    scene->addItem(&label);
}

BusBoxItem::~BusBoxItem()
{
    if (DrawingCleared) {
        // Off the scene before its label, which then leaves from the front.
        scene()->removeItem(this);
        return;
    }
    // Otherwise the view drops each pointer it holds to this box, so no selection or current item
    // is left pointing at it.
    if (CanvasView* view = EditorView()) {
        view->removeFromExtent(this);
        if (view->selection == this)
            view->selection = nullptr;
        if (view->currentItem == this)
            view->currentItem = nullptr;
    }
    hide();
}

QRect BusBoxItem::box() const
{
    // The rect always starts at (0, 0), as setBox and the read keep it, so the position alone
    // locates the box.
    return QRect(pos().toPoint(), rect().size().toSize());
}

void BusBoxItem::setBox(const QRect& r)
{
    // Announced before the rect changes so the scene drops the old bounding area.
    prepareGeometryChange();
    setRect(0, 0, r.width(), r.height());
    setPos(r.topLeft());
}

Bar BusBoxItem::bar() const
{
    // Without a bus the default bar is used: horizontal, with both ends at the origin.
    if (!bus)
        return Bar{};
    return Bar{bus->orientation, QPoint(bus->x1(), bus->y1()), QPoint(bus->x2(), bus->y2())};
}

QVariant BusBoxItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemPositionChange) {
        // The new position minus the current one is the step, which the label takes too before the
        // box moves.
        const QPointF d = value.toPointF() - pos();
        label.moveBy(d.x(), d.y());
    }
    return QGraphicsRectItem::itemChange(change, value);
}

void BusBoxItem::setAngle(const int& degrees)
{
    // The flip's 270 + 180 = 450 becomes 90, a value the switches in the geometry and symbol code
    // recognise.
    angle = reducedAngle(degrees);
    label.setAngle(angle);
}

void BusBoxItem::placeNew(const QPoint& press, const QPoint& verticalLabelOffset)
{
    bus = FirstPickedBus;
    const QRect r = newBox(bar(), press);
    setBox(r);
    const bool horizontal = bar().orientation == 0;
    const QPoint labelAt = r.topLeft() + (horizontal ? QPoint(12, -12) : verticalLabelOffset);
    label.setPosition(labelAt.x(), labelAt.y());
    setAngle(horizontal ? 0 : 90);
    // endMove clamps the new box within the bar's reach and enters it into the view's extent.
    endMove();
}

QRectF BusBoxItem::boundingRect() const
{
    // Room for the corner squares, which reach up to 3 pixels past each corner.
    return rect().adjusted(-3, -3, 3, 3);
}

void BusBoxItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    // The symbol is drawn in item coordinates, so the box is moved to the origin; save and restore
    // keep the painter's pen and brush for the items painted after it.
    const QRect local(QPoint(0, 0), rect().size().toSize());
    painter->save();
    drawSymbol(*painter, local);
    if (activated())
        BusBoxSymbols::drawCornerSquares(*painter, local);
    painter->restore();
}

void BusBoxItem::setActivated(bool yes)
{
    Item::setActivated(yes);
    update();
    GiveLabelKeyTo(label.isVisible() ? "hideLabelAction" : "showLabelAction");
    if (CanvasView* view = EditorView()) {
        if (yes) {
            view->currentItem = this;
            bringToFront();
            EditorStatus(statusText());
        } else {
            view->currentItem = nullptr;
            // The bar is drawn over the box's stub.
            if (bus)
                RaiseToTop(bus);
        }
    }
    // Flip is offered only while a box is active.
    if (QAction* flip = EditorAction("flipAction"))
        flip->setEnabled(yes);
}

void BusBoxItem::showLabel()
{
    label.show();
    RaiseToTop(&label);
    GiveLabelKeyTo("hideLabelAction");
}

void BusBoxItem::hideLabel()
{
    label.hide();
    GiveLabelKeyTo("showLabelAction");
}

void BusBoxItem::bringToFront()
{
    RaiseToTop(this);
}

void BusBoxItem::sendToBack()
{
    LowerToBottom(this);
}

void BusBoxItem::contextMenu(const QPoint& globalPos)
{
    QMenu menu;
    AddEditorActions(menu, {"cutAction", "copyAction", "deleteAction", "", "flipAction", "",
                            "bringToFrontAction", "sendToBackAction", "",
                            label.isVisible() ? "hideLabelAction" : "showLabelAction",
                            "propertiesAction"});
    if (QAction* chosen = Dialogs().popUpMenu(menu, globalPos))
        chosen->trigger();
}

void BusBoxItem::startMove(const QPoint&)
{
    if (CanvasView* view = EditorView()) {
        // The box leaves the extent for the drag; endMove enters it again at its final place.
        view->removeFromExtent(this);
        view->setViewCursor(bar().orientation == 0 ? Qt::SizeHorCursor : Qt::SizeVerCursor);
    }
}

void BusBoxItem::moveTo(const QPoint& to, const QPoint& from)
{
    const int step = slideStep(bar(), box(), to, from);
    if (step == 0)
        return;
    // Only the coordinate along the bar changes, so the box stays on its side of the bar.
    if (bar().orientation == 0)
        moveBy(step, 0);
    else
        moveBy(0, step);
}

void BusBoxItem::endMove()
{
    // Without a bus there is no bar to clamp to, but the box still enters the extent.
    if (bus)
        setPos(clampedTopLeft(bar(), box()));
    enterViewExtent();
}

void BusBoxItem::enterViewExtent()
{
    if (CanvasView* view = EditorView())
        view->addToExtent(this);
}

int BusBoxItem::attachPosition(BusItem* onBus)
{
    // The bus passes its own dragMode, which tells which end is being dragged.
    return BusBoxGeometry::attachPosition(bar(), onBus->dragMode, box());
}

bool BusBoxItem::inLabelZone(const QPoint& labelCentre)
{
    return labelZone(box(), label.getTextRect().height()).contains(labelCentre);
}

void BusBoxItem::placeLabel()
{
    label.pullInto(labelZone(box(), label.getTextRect().height()));
}

QPointF BusBoxItem::labelCentre() const
{
    const QRect& r = label.getTextRect();
    // Halves in floating point, so an odd width keeps the exact centre.
    return QPointF(r.left() + r.width() / 2.0, r.top() + r.height() / 2.0);
}

void BusBoxItem::placeLabelAtCentre(const QPointF& centre)
{
    const QRect& r = label.getTextRect();
    label.setPosition(centre.x() - r.width() / 2.0, centre.y() - r.height() / 2.0);
}

void BusBoxItem::flip()
{
    CanvasView* view = EditorView();
    if (view)
        view->removeFromExtent(this);
    const QRect r = box();
    // The label's centre is taken before setBox, because setBox moves the label along through
    // itemChange; placeLabelAtCentre then sets it to the mirrored point.
    const QPointF lc = flippedPoint(r, angle, labelCentre());
    setBox(flippedBox(r, angle));
    placeLabelAtCentre(lc);
    setAngle(angle + 180);
    if (view)
        view->addToExtent(this);
}

void BusBoxItem::rotateAbout(const double& cx, const double& cy, const double& degrees)
{
    const QPointF centre(cx, cy);
    const QPointF lc = turnedPoint(labelCentre(), centre, degrees);
    setBox(turnedBox(box(), centre, degrees));
    placeLabelAtCentre(lc);
    // int(degrees) truncates; with the ±90 the header expects, angle 0 turned by -90 reduces to
    // 270.
    setAngle(int(degrees) + angle);
}

void BusBoxItem::writeHead(QDataStream& s) const
{
    // Three qint32 values, read back in this order by readHead.
    s << qint32(box().left()) << qint32(box().top()) << qint32(angle);
}

void BusBoxItem::writeLabelPart(QDataStream& s) const
{
    // The label position as two doubles, then three qint32 flags, in the order
    // readLabelPartAndAttach reads them.
    s << label.pos().x() << label.pos().y() << qint32(label.isVisible() ? 1 : 0)
      << qint32(label.isSwapped() ? 1 : 0) << qint32(label.isHorizontal() ? 1 : 0);
}

void BusBoxItem::readHead(QDataStream& s)
{
    qint32 left = 0, top = 0, storedAngle = 0;
    s >> left >> top >> storedAngle;
    setPos(left, top);
    // The angle is kept as stored, without reduction.
    angle = storedAngle;
}

bool BusBoxItem::readLabelPartAndAttach(QDataStream& s, int busNumber)
{
    double x = 0.0, y = 0.0;
    qint32 visible = 0, swapped = 0, horizontal = 0;
    // The label part is read in full before the bus is looked up.
    s >> x >> y >> visible >> swapped >> horizontal;
    const auto found = BusItems.find(busNumber);
    if (found == BusItems.end()) {
        // A document naming a bus it does not hold is refused.
        s.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    bus = found.value();
    // The size follows the found bus's orientation, not anything stored in the head.
    const QSize size = boxSize(bus->orientation);
    prepareGeometryChange();
    setRect(0, 0, size.width(), size.height());
    bringToFront();
    // The kind's data label is built first; the angle, the flags and the stored position are
    // applied to it afterwards.
    dataLabel();
    label.setAngle(angle);
    if (swapped != 0)
        label.swapLabel(true);
    if (horizontal != 0)
        label.horizontalLabel();
    label.placeAt(x, y);
    if (visible != 0) {
        label.show();
        label.bringToFront();
    }
    return true;
}
