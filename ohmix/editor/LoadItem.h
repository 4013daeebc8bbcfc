#ifndef OHMIX_EDITOR_LOADITEM_H
#define OHMIX_EDITOR_LOADITEM_H

#include <iosfwd>
#include <string>

#include "BusAttachedItem.h"
#include "CostCurve.h"
#include "ItemKind.h"
#include "PTILoad.h"

// A load drawn as an arrow beside its bus (one per bus). It holds its record
// and its demand curve, and keeps its bus record's PL and QL equal to its
// own, so that documents and exports carry the load through the bus.
class LoadItem : public BusAttachedItem<LoadItem, BusIdKey, LoadItems, &BusItem::loads> {
public:
    // A new load on FirstPickedBus pressed at `press`.
    LoadItem(QGraphicsScene* scene, const QPoint& press);
    // A load to be read from a case document with operator>>.
    explicit LoadItem(QGraphicsScene* scene);
    // Leaves its bus (whose PL and QL become 0) and LoadItems.
    ~LoadItem() override;

    enum { Type = LoadKind };
    int type() const override { return Type; }

    void dataLabel() override;
    void properties() override;

    BusIdKey keyAt(int bus) const { return {bus, load.ID()}; }
    const std::string& identifier() const { return load.ID(); }
    // The load's line of the demand file.
    void writeDemandLine(std::ostream& out) const;
    // The bus record's PL and QL := the load's.
    void mirrorOnBus();
    void fitLabel() { placeLabel(); }

    PTILoad load;
    CostCurve cost;

protected:
    void drawSymbol(QPainter& painter, const QRect& localBox) const override;
    QString statusText() const override;
};

QDataStream& operator<<(QDataStream& s, const LoadItem& item);
QDataStream& operator>>(QDataStream& s, LoadItem& item);

#endif
