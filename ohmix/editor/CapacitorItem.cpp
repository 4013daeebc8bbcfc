/*
 * Builds a switched-shunt item in one of two ways. The first is new on FirstPickedBus at a pressed
 * point, attached to that bus at once. The second is empty, and operator>> fills it and attaches
 * it only when the record reads well. Its label shows the initial susceptance as a j value. The
 * properties dialog edits a copy, which replaces the record only on acceptance with a change. The
 * destructor detaches the item unless the whole drawing is being cleared.
 */
#include "CapacitorItem.h"

#include <cmath>

#include <QDataStream>

#include "BusBoxSymbols.h"
#include "BusItem.h"
#include "CapacitorPropertiesDialog.h"
#include "EditorGlobals.h"
#include "ItemRegistries.h"
#include "NetSettings.h"
#include "PropertyDialog.h"
#include "RecordEncodings.h"

CapacitorItem::CapacitorItem(QGraphicsScene* scene, const QPoint& at)
    : BusAttachedItem(scene, shunt.I())
{
    // The bus number comes from FirstPickedBus, which pickTargetBus sets before making the item.
    shunt.I() = FirstPickedBus->number();
    dataLabel();
    placeNew(at, QPoint(22, 15));
    attach();
    if (GlobalNetSettings.getShuntLabelType() == "Shunt Value")
        showLabel();
}

CapacitorItem::CapacitorItem(QGraphicsScene* scene) : BusAttachedItem(scene, shunt.I())
{
    dataLabel();
    awaitRead();
}

CapacitorItem::~CapacitorItem()
{
    if (!DrawingCleared)
        detach();
}

void CapacitorItem::dataLabel()
{
    const double b = shunt.BINIT();
    // For example, a BINIT of -12.34 gives the label "-j12.3".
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
    // The dialog's result must be 1 and the copy must differ. Otherwise nothing is changed or
    // marked modified.
    if (dialog.setDataAndExec(&shunt) == 1 && dialog.recordCopy != shunt) {
        shunt = dialog.recordCopy;
        MarkDrawingModified();
        MarkEditorNetOutOfDate();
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
    item.writeDocument(s, item.shunt);
    return s;
}

QDataStream& operator>>(QDataStream& s, CapacitorItem& item)
{
    if (item.readDocument(s, item.shunt))
        item.attach();
    return s;
}
