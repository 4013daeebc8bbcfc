#ifndef OHMIX_EDITOR_CAPACITORITEM_H
#define OHMIX_EDITOR_CAPACITORITEM_H

#include "BusAttachedItem.h"
#include "ItemKind.h"
#include "PTISwitchedShunt.h"

// A switched shunt (capacitor bank) drawn beside its bus, one per bus,
// holding its record; its label shows the initial susceptance.
class CapacitorItem
    : public BusAttachedItem<CapacitorItem, int, CapacitorItems, &BusItem::capacitors> {
public:
    // A new capacitor on FirstPickedBus pressed at `at`.
    CapacitorItem(QGraphicsScene* scene, const QPoint& at);
    // A capacitor to be read from a case document with operator>>.
    explicit CapacitorItem(QGraphicsScene* scene);
    // Leaves its bus and CapacitorItems.
    ~CapacitorItem() override;

    enum { Type = CapacitorKind };
    int type() const override { return Type; }

    void dataLabel() override;
    void properties() override;

    int keyAt(int bus) const { return bus; }

    PTISwitchedShunt shunt;

protected:
    void drawSymbol(QPainter& painter, const QRect& localBox) const override;
    QString statusText() const override;
};

QDataStream& operator<<(QDataStream& s, const CapacitorItem& item);
QDataStream& operator>>(QDataStream& s, CapacitorItem& item);

#endif
