#ifndef OHMIX_EDITOR_LABEL_H
#define OHMIX_EDITOR_LABEL_H

#include <QFont>
#include <QGraphicsPolygonItem>
#include <QRect>
#include <QString>

#include "Item.h"
#include "ItemKind.h"

// The text label every element item owns. Its polygon (the text rectangle,
// turned by the angle unless horizontal) is its hit area; what it draws is
// its text. The item's position is the top-left of textRect; textRect is in
// scene coordinates. A new label stands at (0, 0), hidden; its owner adds it
// to the scene right after itself (so a bulk clear of the scene meets the
// owner first and the label just behind it) and shows it.
class Label : public QGraphicsPolygonItem, public Item {
public:
    explicit Label(Item* owner);
    ~Label() override;

    enum { Type = LabelKind };
    int type() const override { return Type; }

    // Moves the label and textRect's top-left to (x, y) (truncated for the
    // rectangle).
    void setPosition(double x, double y);
    void placeAt(double x, double y) { setPosition(x, y); }
    // Sets the text and sizes the rectangle to it; the text keeps its
    // horizontal centre and the top stays.
    void setText(const QString& text);
    void setLabelText(const QString& text) { setText(text); }
    // Moves the label the least whole pixels along each axis that bring its
    // centre into `zone` (edges included): where a walk one pixel at a time
    // towards the zone would stop, reached in one step.
    void pullInto(const QRect& zone);
    // Stores the angle (plus 180 when swapped) in [-180, 180) and turns the
    // polygon unless horizontal.
    void setAngle(const double& degrees);
    QString text() const { return labelText; }
    void moveBy(double dx, double dy);

    bool isHorizontal() const { return horizontal; }
    bool isSwapped() const { return swapped; }
    double getAngle() const { return angle; }
    const QRect& getTextRect() const { return textRect; }
    QPoint centre() const;
    Item* getOwner() const { return owner; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget) override;
    void setActivated(bool yes) override;

    void hideLabel() override;
    void bringToFront() override;
    void sendToBack() override;
    void contextMenu(const QPoint& globalPos) override;
    void startMove(const QPoint& at) override;
    void moveTo(const QPoint& to, const QPoint& from) override;
    void endMove() override;
    bool inLabelZone(const QPoint&) override { return true; }
    void swapLabel(bool s) override;
    void horizontalLabel() override;
    void reservedHook() override {}
    void showLabel() override {}
    void dataLabel() override {}
    void properties() override {}

private:
    // The polygon for textRect at the origin, turned unless horizontal.
    QPolygonF shapeAtOrigin() const;
    void rebuildPolygon();

    bool horizontal = false;
    bool swapped = false;
    double angle = 0.0;
    QRect textRect;
    QFont font{"helvetica", 10};
    QString labelText;
    Item* owner;
};

#endif
