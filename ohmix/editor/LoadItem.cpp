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
    busNumber = &load.I();
    load.I() = FirstPickedBus->number();
    dataLabel();
    placeNew(press, QPoint(8, 28));
    // As a read does, so that a saved load reads back where it was drawn.
    fitLabel();
    for (int n = 1;; ++n) {
        load.ID() = EditorIdentifier(n);
        if (isIdUnique(load.ID()))
            break;
    }
    mirrorOnBus();
    attach();
    if (GlobalNetSettings.getLoadLabelType() == "Load")
        showLabel();
}

LoadItem::LoadItem(QGraphicsScene* scene) : BusBoxItem(scene)
{
    busNumber = &load.I();
    dataLabel();
    label.setPosition(0, 0);
    setAngle(0);
    show();
}

LoadItem::~LoadItem()
{
    if (DrawingCleared)
        return;
    if (bus) {
        auto& list = bus->loads;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        bus->record().PL() = 0.0;
        bus->record().QL() = 0.0;
    }
    LeaveRegistry(LoadItems, {*busNumber, load.ID()}, this);
}

void LoadItem::attach()
{
    LoadItems.insert({*busNumber, load.ID()}, this);
    bus->loads.push_back(this);
    if (CanvasView* view = EditorView())
        view->addToExtent(this);
}

void LoadItem::mirrorOnBus()
{
    bus->record().PL() = load.PL();
    bus->record().QL() = load.QL();
}

bool LoadItem::isIdUnique(const std::string& id) const
{
    if (!bus)
        return true;
    return std::none_of(bus->loads.begin(), bus->loads.end(), [this, &id](const LoadItem* other) {
        return other != this && other->load.ID() == id;
    });
}

void LoadItem::idChanged(const std::string& oldId)
{
    MoveInRegistry(LoadItems, {*busNumber, oldId}, {*busNumber, load.ID()}, this);
}

void LoadItem::busRenumbered(const int& newNumber)
{
    MoveInRegistry(LoadItems, {*busNumber, load.ID()}, {newNumber, load.ID()}, this);
    *busNumber = newNumber;
}

void LoadItem::dataLabel()
{
    label.setText(PowerLabel(load.PL(), load.QL()));
    update();
}

QString LoadItem::statusText() const
{
    return "Load: " + ShowIdentifier(load.ID());
}

void LoadItem::properties()
{
    LoadPropertiesDialog dialog(nullptr, "LoadPropertiesDialog", true, PropertyDialogFlags);
    if (dialog.setDataAndExec(this) == 1 &&
        (dialog.recordCopy != load || dialog.costCurveCopy != cost)) {
        const std::string oldId = load.ID();
        load = dialog.recordCopy;
        cost = dialog.costCurveCopy;
        if (load.ID() != oldId)
            idChanged(oldId);
        MarkDrawingModified();
        dataLabel();
        mirrorOnBus();
    }
    EditorStatus(statusText());
}

void LoadItem::writeDemandLine(std::ostream& out) const
{
    WriteCostLine(out, *busNumber, load.ID(), cost);
}

void LoadItem::drawSymbol(QPainter& painter, const QRect& localBox) const
{
    BusBoxSymbols::drawLoad(painter, localBox, angle);
}

QDataStream& operator<<(QDataStream& s, const LoadItem& item)
{
    item.writeHead(s);
    s << item.load << item.cost;
    item.writeLabelPart(s);
    return s;
}

QDataStream& operator>>(QDataStream& s, LoadItem& item)
{
    item.readHead(s);
    s >> item.load >> item.cost;
    if (item.readLabelPartAndAttach(s, *item.busNumber)) {
        item.fitLabel();
        item.mirrorOnBus();
        item.attach();
    }
    return s;
}
