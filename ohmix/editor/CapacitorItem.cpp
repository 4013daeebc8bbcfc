#include "CapacitorItem.h"

#include <algorithm>
#include <cmath>

#include <QDataStream>

#include "BusBoxSymbols.h"
#include "BusItem.h"
#include "CanvasView.h"
#include "CapacitorPropertiesDialog.h"
#include "EditorGlobals.h"
#include "ItemRegistries.h"
#include "NetSettings.h"
#include "PropertyDialog.h"
#include "RecordEncodings.h"

CapacitorItem::CapacitorItem(QGraphicsScene* scene, const QPoint& at) : BusBoxItem(scene)
{
    busNumber = &shunt.I();
    shunt.I() = FirstPickedBus->number();
    dataLabel();
    placeNew(at, QPoint(22, 15));
    attach();
    if (GlobalNetSettings.getShuntLabelType() == "Shunt Value")
        showLabel();
}

CapacitorItem::CapacitorItem(QGraphicsScene* scene) : BusBoxItem(scene)
{
    busNumber = &shunt.I();
    dataLabel();
    label.setPosition(0, 0);
    setAngle(0);
    show();
}

CapacitorItem::~CapacitorItem()
{
    if (DrawingCleared)
        return;
    if (bus) {
        auto& list = bus->capacitors;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    LeaveRegistry(CapacitorItems, *busNumber, this);
}

void CapacitorItem::attach()
{
    CapacitorItems.insert(*busNumber, this);
    bus->capacitors.push_back(this);
    if (CanvasView* view = EditorView())
        view->addToExtent(this);
}

void CapacitorItem::busRenumbered(const int& newNumber)
{
    MoveInRegistry(CapacitorItems, *busNumber, newNumber, this);
    *busNumber = newNumber;
}

void CapacitorItem::dataLabel()
{
    const double b = shunt.BINIT();
    label.setText((b >= 0 ? "j" : "-j") + QString::number(std::fabs(b), 'f', 1));
    update();
}

QString CapacitorItem::statusText() const
{
    return "Capacitor: " + QString::number(*busNumber);
}

void CapacitorItem::properties()
{
    CapacitorPropertiesDialog dialog(nullptr, "CapacitorPropertiesDialog", true, PropertyDialogFlags);
    if (dialog.setDataAndExec(&shunt) == 1 && dialog.recordCopy != shunt) {
        shunt = dialog.recordCopy;
        MarkDrawingModified();
        // The next study rebuilds the admittance matrices.
        EditorNet.GBMade = false;
        dataLabel();
    }
    EditorStatus(statusText());
}

void CapacitorItem::drawSymbol(QPainter& painter, const QRect& localBox) const
{
    BusBoxSymbols::drawCapacitor(painter, localBox, angle);
}

QDataStream& operator<<(QDataStream& s, const CapacitorItem& item)
{
    item.writeHead(s);
    s << item.shunt;
    item.writeLabelPart(s);
    return s;
}

QDataStream& operator>>(QDataStream& s, CapacitorItem& item)
{
    item.readHead(s);
    s >> item.shunt;
    if (item.readLabelPartAndAttach(s, *item.busNumber))
        item.attach();
    return s;
}
