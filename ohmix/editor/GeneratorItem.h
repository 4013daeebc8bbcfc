#ifndef OHMIX_EDITOR_GENERATORITEM_H
#define OHMIX_EDITOR_GENERATORITEM_H

#include <iosfwd>
#include <string>

#include "BusAttachedItem.h"
#include "CostCurve.h"
#include "ItemKind.h"
#include "PTIGenerator.h"

// A generator drawn as a circle with a sine beside its bus. It holds its
// record (the editor's network points at it) and its cost curve, which the
// supply file and the case document carry.
class GeneratorItem
    : public BusAttachedItem<GeneratorItem, BusIdKey, GeneratorItems, &BusItem::generators> {
public:
    // A new generator on FirstPickedBus pressed at `at`: the first free
    // identifier on the bus; a load or isolated bus becomes a generator bus.
    GeneratorItem(QGraphicsScene* scene, const QPoint& at);
    // A generator to be read from a case document with operator>>.
    explicit GeneratorItem(QGraphicsScene* scene);
    // Leaves its bus and GeneratorItems; the bus's last generator leaves a
    // load bus behind (a swing bus stays the swing bus).
    ~GeneratorItem() override;

    enum { Type = GeneratorKind };
    int type() const override { return Type; }

    void dataLabel() override;
    void properties() override;

    BusIdKey keyAt(int bus) const { return {bus, generator.ID()}; }
    const std::string& identifier() const { return generator.ID(); }
    // The generator's line of the supply file.
    void writeSupplyLine(std::ostream& os) const;

    PTIGenerator generator;
    CostCurve cost;

protected:
    void drawSymbol(QPainter& painter, const QRect& localBox) const override;
    QString statusText() const override;

private:
    // After the bus's type changed: the drawing is modified and the bus
    // label is refreshed.
    void busTypeChanged();
};

QDataStream& operator<<(QDataStream& s, const GeneratorItem& item);
QDataStream& operator>>(QDataStream& s, GeneratorItem& item);

#endif
