#include "Label.h"

#include <cmath>

#include <QAction>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <QHash>
#include <QMenu>
#include <QPainter>
#include <QTransform>

#include "CanvasView.h"
#include "EditorGlobals.h"
#include "ItemRegistries.h"
#include "UserDialogs.h"

namespace {

QPointF CentreOf(const QRect& r)
{
    return QPointF((r.left() + r.right()) * 0.5, (r.top() + r.bottom()) * 0.5);
}

// The move along one axis that brings c into [low, high].
int Into(int c, int low, int high)
{
    return c < low ? low - c : (c > high ? high - c : 0);
}

// The bounding box of a text in a font. Labels repeat their texts (every new
// label of a kind, the same values), and measuring lays the text out anew
// each time: the sizes are kept per text for the last font asked.
QSize MeasuredSize(const QFont& font, const QString& text)
{
    static QFont measuredFont;
    static QHash<QString, QSize> sizes;
    constexpr int MostKept = 1 << 16;
    // Comparing the fonts is cheap where QFont::key() builds a text.
    if (font != measuredFont || sizes.size() >= MostKept) {
        measuredFont = font;
        sizes.clear();
    }
    const auto kept = sizes.constFind(text);
    if (kept != sizes.constEnd())
        return kept.value();
    const QSize size = QFontMetrics(font).boundingRect(QRect(), Qt::AlignLeft, text).size();
    sizes.insert(text, size);
    return size;
}

QTransform TurnAbout(const QPointF& c, double degrees)
{
    return QTransform().translate(c.x(), c.y()).rotate(degrees).translate(-c.x(), -c.y());
}

} // namespace

Label::Label(Item* owner) : owner(owner)
{
    setPen(Qt::NoPen);
    textRect.moveTopLeft(QPoint(0, 0));
    hide();
}

Label::~Label()
{
    if (!DrawingCleared)
        hide();
}

void Label::setPosition(double x, double y)
{
    setPos(x, y);
    textRect.moveTopLeft(QPoint(int(x), int(y)));
}

QPoint Label::centre() const
{
    return QPoint((textRect.left() + textRect.right()) / 2,
                  (textRect.top() + textRect.bottom()) / 2);
}

void Label::pullInto(const QRect& zone)
{
    const QRect z = zone.normalized();
    // The centre is the rectangle's middle truncated toward zero, so where it
    // crosses 0 it lags the move by one pixel once: a second move makes up
    // for that.
    for (int pass = 0; pass < 2; ++pass) {
        const QPoint c = centre();
        const int dx = Into(c.x(), z.left(), z.right());
        const int dy = Into(c.y(), z.top(), z.bottom());
        if (dx == 0 && dy == 0)
            return;
        moveBy(dx, dy);
    }
}

QPolygonF Label::shapeAtOrigin() const
{
    const QRect atOrigin(QPoint(0, 0), textRect.size());
    // The closed outline QPolygon(atOrigin, true) gives, made at once.
    const double w = atOrigin.width();
    const double h = atOrigin.height();
    const QPolygonF corners{{0.0, 0.0}, {w, 0.0}, {w, h}, {0.0, h}, {0.0, 0.0}};
    if (horizontal)
        return corners;
    return TurnAbout(CentreOf(atOrigin), angle).map(corners);
}

void Label::rebuildPolygon()
{
    setPolygon(shapeAtOrigin());
}

void Label::setText(const QString& text)
{
    const QPointF at = pos();
    const int w0 = textRect.width();
    labelText = text;
    const QSize measured = MeasuredSize(font, text);
    const QSize size(measured.width() + 3, measured.height() + 3);
    // The polygon follows the size alone: a text of the same size keeps it.
    if (size != textRect.size()) {
        textRect.setSize(size);
        rebuildPolygon();
    }
    setPosition(at.x() + (w0 - textRect.width()) * 0.5, at.y());
}

void Label::setAngle(const double& degrees)
{
    angle = swapped ? degrees + 180.0 : degrees;
    while (angle >= 180.0)
        angle -= 360.0;
    while (angle < -180.0)
        angle += 360.0;
    if (horizontal)
        return;
    rebuildPolygon();
    update();
}

void Label::moveBy(double dx, double dy)
{
    QGraphicsPolygonItem::moveBy(dx, dy);
    textRect.translate(int(dx), int(dy));
}

void Label::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    painter->setPen(activated() ? QPen(Qt::gray) : QPen(Qt::black));
    painter->setFont(font);
    // textRect in the item's own coordinates.
    const QRect local(QPoint(0, 0), textRect.size());
    if (!horizontal)
        painter->setTransform(TurnAbout(CentreOf(local), angle), true);
    painter->drawText(local, Qt::AlignCenter, labelText);
    painter->restore();
}

void Label::setActivated(bool yes)
{
    Item::setActivated(yes);
    update();
    CanvasView* view = EditorView();
    if (!view)
        return;
    if (yes) {
        view->currentItem = this;
        view->selection = nullptr;
        RaiseToTop(this);
    } else if (view->currentItem == this) {
        view->currentItem = nullptr;
    }
}

void Label::hideLabel() { hide(); }

void Label::bringToFront()
{
    RaiseToTop(this);
    setActivated(false);
}

void Label::sendToBack()
{
    LowerToBottom(this);
    setActivated(false);
}

void Label::contextMenu(const QPoint& globalPos)
{
    QAction* front = EditorAction("bringToFrontAction");
    QAction* back = EditorAction("sendToBackAction");
    QAction* turn = EditorAction("horizontalLabelAction");
    QAction* swap = EditorAction("swapLabelAction");
    QAction* hideAction = EditorAction("hideLabelAction");
    if (!front || !back || !turn || !swap || !hideAction)
        return;
    QMenu menu;
    menu.addAction(front);
    menu.addAction(back);
    menu.addSeparator();
    menu.addAction(turn);
    if (!horizontal) {
        // Matching the state must not swap the label.
        const bool blocked = swap->blockSignals(true);
        swap->setChecked(swapped);
        swap->blockSignals(blocked);
        menu.addAction(swap);
    }
    menu.addSeparator();
    menu.addAction(hideAction);
    const QString offer = horizontal ? "Rotated Label" : "Horizontal Label";
    turn->setText(offer);
    turn->setIconText(offer);
    front->setShortcut(QKeySequence());
    back->setShortcut(QKeySequence());
    hideAction->setShortcut(QKeySequence());
    if (QAction* chosen = Dialogs().popUpMenu(menu, globalPos))
        chosen->trigger();
    setActivated(false);
    front->setShortcut(QKeySequence(QObject::tr("Ctrl+F")));
    back->setShortcut(QKeySequence(QObject::tr("Ctrl+B")));
}

void Label::startMove(const QPoint&)
{
    if (CanvasView* view = EditorView())
        view->setViewCursor(Qt::SizeAllCursor);
}

void Label::moveTo(const QPoint& to, const QPoint& from)
{
    const QPoint d = to - from;
    const QPoint proposed((textRect.left() + textRect.right()) / 2 + d.x(),
                          (textRect.top() + textRect.bottom()) / 2 + d.y());
    if (!owner->inLabelZone(proposed))
        return;
    if (mapToScene(polygon()).containsPoint(to, Qt::OddEvenFill))
        moveBy(d.x(), d.y());
}

void Label::endMove()
{
    setActivated(false);
    owner->storeLabelOffset();
}

void Label::swapLabel(bool s)
{
    if (horizontal || s == swapped)
        return;
    swapped = s;
    setAngle(s ? angle : angle + 180.0);
    setActivated(false);
}

void Label::horizontalLabel()
{
    horizontal = !horizontal;
    if (horizontal) {
        rebuildPolygon();
        update();
    } else {
        setAngle(swapped ? angle - 180.0 : angle);
    }
    setActivated(false);
}
