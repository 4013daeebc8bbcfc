#ifndef OHMIX_EDITOR_ITEM_H
#define OHMIX_EDITOR_ITEM_H

#include <QPoint>

class BusItem;
class QGraphicsItem;

// The editor's interface of every drawing item, its second base after the Qt
// graphics item class. The canvas view finds the clicked graphics item and
// from then on talks to it through this interface. Coordinates are scene
// (canvas) pixels, y growing downwards.
class Item {
public:
    virtual ~Item() = default;

    // Turn by 90 degrees clockwise / counter-clockwise.
    virtual void rotateCW() {}
    virtual void rotateCCW() {}
    // Moves a one-per-bus item to the other side of its bus.
    virtual void flip() {}
    // Inserts or removes a bend of the picked segment at a point (Shift+click).
    virtual void insertBend(const QPoint& at) { (void)at; }
    // For a bus whose end is dragged: the coordinate along the bus that the
    // end must not pass because this item is attached there; -1 for none.
    virtual int attachPosition(BusItem* bus) { (void)bus; return -1; }
    // Whether a clicked graphics item is one of this item's own parts (and
    // remembers it).
    virtual bool pickPart(QGraphicsItem* clicked) { (void)clicked; return false; }
    virtual void partCtrlClicked(QGraphicsItem* clicked) { (void)clicked; }
    // Records where the label stands relative to the item after a label drag.
    virtual void storeLabelOffset() {}
    virtual void swapLabel(bool swapped) { (void)swapped; }
    virtual void horizontalLabel() {}
    // Asks the user for a label text.
    virtual void customLabel() {}
    // Re-key after the number of the bus the item hangs on changed.
    virtual void busRenumbered(const int& newNumber) { (void)newNumber; }
    virtual void endBusRenumbered(const int& oldNumber, const int& newNumber)
    {
        (void)oldNumber;
        (void)newNumber;
    }
    virtual void reservedHook() = 0;
    virtual void showLabel() = 0;
    virtual void hideLabel() = 0;
    // Rewrites the label from the element's data.
    virtual void dataLabel() = 0;
    virtual void bringToFront() = 0;
    virtual void sendToBack() = 0;
    // Opens the element's property dialog.
    virtual void properties() = 0;
    virtual void contextMenu(const QPoint& globalPos) = 0;
    // A left-button drag: start, each step (new point and previous point), end.
    virtual void endMove() = 0;
    virtual void startMove(const QPoint& at) = 0;
    virtual void moveTo(const QPoint& to, const QPoint& from) = 0;
    // Whether a proposed label centre is acceptable for this item's label.
    virtual bool inLabelZone(const QPoint& labelCentre) = 0;

    // The canvas's active flag (the selected item, or the label being
    // dragged). Items override setActivated to register with the view and
    // change their actions; they call this base to keep the flag.
    virtual void setActivated(bool yes) { active = yes; }
    bool activated() const { return active; }

private:
    bool active = false;
};

// The Item of a graphics item, null for the view's own lines.
Item* ItemOf(QGraphicsItem* graphics);

#endif
