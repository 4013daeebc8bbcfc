#ifndef OHMIX_EDITOR_LOADITEM_H
#define OHMIX_EDITOR_LOADITEM_H

#include <iosfwd>
#include <string>

#include "BusBoxItem.h"
#include "CostCurve.h"
#include "ItemKind.h"
#include "PTILoad.h"

// A load drawn as an arrow beside its bus (one per bus). It holds its record
// and its demand curve, and keeps its bus record's PL and QL equal to its
// own, so that documents and exports carry the load through the bus.
class LoadItem : public BusBoxItem {
public:
    // A new load on FirstPickedBus pressed at `press`.
    LoadItem(QGraphicsScene* scene, const QPoint& press);
    // A load to be read from a case document with operator>>.
    explicit LoadItem(QGraphicsScene* scene);
    // Leaves its bus (whose PL and QL become 0) and LoadItems.
    ~LoadItem() override;

    enum { Type = LoadKind };
    int type() const override { return Type; }

    void busRenumbered(const int& newNumber) override;
    void dataLabel() override;
    void properties() override;

    // False when another load of the bus holds the identifier.
    bool isIdUnique(const std::string& id) const;
    // Re-keys LoadItems after the identifier changed from oldId.
    void idChanged(const std::string& oldId);
    // The load's line of the demand file.
    void writeDemandLine(std::ostream& out) const;
    // Enters LoadItems, the bus's list and the view's extent.
    void attach();
    // The bus record's PL and QL := the load's.
    void mirrorOnBus();
    void fitLabel() { placeLabel(); }

    int* busNumber = nullptr;
    PTILoad load;
    CostCurve cost;

protected:
    void drawSymbol(QPainter& painter, const QRect& localBox) const override;
    QString statusText() const override;
};

QDataStream& operator<<(QDataStream& s, const LoadItem& item);
QDataStream& operator>>(QDataStream& s, LoadItem& item);

#endif
