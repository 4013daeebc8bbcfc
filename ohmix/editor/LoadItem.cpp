#include "LoadItem.h"

#include <algorithm>

#include <QDataStream>

#include "BusBoxSymbols.h"
#include "BusItem.h"
#include "CanvasView.h"
#include "CircuitIdentifiers.h"
#include "CostLine.h"
#include "DialogFields.h"
#include "EditorGlobals.h"
#include "ItemRegistries.h"
#include "LoadPropertiesDialog.h"
#include "NetSettings.h"
#include "PowerLabel.h"
#include "PropertyDialog.h"
#include "RecordEncodings.h"

LoadItem::LoadItem(QGraphicsScene* scene, const QPoint& press) : BusBoxItem(scene)
{
    busNumber = &record.I();
    record.I() = FirstPickedBus->number();
    dataLabel();
    placeNew(press, QPoint(8, 28));
    // As a read does, so that a saved load reads back where it was drawn.
    fitLabel();
    for (int n = 1;; ++n) {
        record.ID() = EditorIdentifier(n);
        if (isIdUnique(record.ID()))
            break;
    }
    mirrorOnBus();
    attach();
    if (GlobalNetSettings.getLoadLabelType() == "Load")
        showLabel();
}

LoadItem::LoadItem(QGraphicsScene* scene) : BusBoxItem(scene)
{
    busNumber = &record.I();
    dataLabel();
    label.setPosition(0, 0);
    setAngle(0);
    show();
}

LoadItem::~LoadItem()
{
    if (bus) {
        auto& list = bus->loads;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        bus->bus.PL() = 0.0;
        bus->bus.QL() = 0.0;
    }
    const auto entry = LoadItems.find({*busNumber, record.ID()});
    if (entry != LoadItems.end() && entry.value() == this)
        LoadItems.erase(entry);
}

void LoadItem::attach()
{
    LoadItems.insert({*busNumber, record.ID()}, this);
    bus->loads.push_back(this);
    if (CanvasView* view = EditorView())
        view->addToExtent(this);
}

void LoadItem::mirrorOnBus()
{
    bus->bus.PL() = record.PL();
    bus->bus.QL() = record.QL();
}

bool LoadItem::isIdUnique(const std::string& id) const
{
    if (!bus)
        return true;
    return std::none_of(bus->loads.begin(), bus->loads.end(), [this, &id](const LoadItem* other) {
        return other != this && other->record.ID() == id;
    });
}

void LoadItem::rekey(const std::string& oldId)
{
    const auto entry = LoadItems.find({*busNumber, oldId});
    if (entry != LoadItems.end() && entry.value() == this)
        LoadItems.erase(entry);
    LoadItems.insert({*busNumber, record.ID()}, this);
}

void LoadItem::busRenumbered(const int& newNumber)
{
    const auto entry = LoadItems.find({*busNumber, record.ID()});
    if (entry != LoadItems.end() && entry.value() == this)
        LoadItems.erase(entry);
    *busNumber = newNumber;
    LoadItems.insert({*busNumber, record.ID()}, this);
}

void LoadItem::dataLabel()
{
    label.setText(PowerLabel(record.PL(), record.QL()));
    update();
}

QString LoadItem::statusText() const
{
    return "Load: " + ShowIdentifier(record.ID());
}

void LoadItem::properties()
{
    LoadPropertiesDialog dialog(nullptr, "LoadPropertiesDialog", true, PropertyDialogFlags);
    if (dialog.setDataAndExec(this) == 1 &&
        (dialog.recordCopy != record || dialog.costCurveCopy != demandCurve)) {
        const std::string oldId = record.ID();
        record = dialog.recordCopy;
        demandCurve = dialog.costCurveCopy;
        if (record.ID() != oldId)
            rekey(oldId);
        MarkDrawingModified();
        dataLabel();
        mirrorOnBus();
    }
    EditorStatus(statusText());
}

void LoadItem::writeDemandLine(std::ostream& out) const
{
    WriteCostLine(out, *busNumber, record.ID(), demandCurve);
}

void LoadItem::drawSymbol(QPainter& painter, const QRect& localBox) const
{
    BusBoxSymbols::drawLoad(painter, localBox, angle);
}

QDataStream& operator<<(QDataStream& s, const LoadItem& item)
{
    item.writeHead(s);
    s << item.record << item.demandCurve;
    item.writeLabelPart(s);
    return s;
}

QDataStream& operator>>(QDataStream& s, LoadItem& item)
{
    item.readHead(s);
    s >> item.record >> item.demandCurve;
    if (item.readLabelPartAndAttach(s, *item.busNumber)) {
        item.fitLabel();
        item.mirrorOnBus();
        item.attach();
    }
    return s;
}
