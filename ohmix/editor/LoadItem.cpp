/*
 * Creates, edits and stores load items. A new load takes its bus from FirstPickedBus, while a read
 * load gets its fields from a case document. In both cases the label is fitted, the load's PL and
 * QL are copied onto the bus record, and the item is attached. An accepted property edit that
 * changed the record or the cost curve replaces both, then refreshes the label, the bus copy and
 * the editor's modified and out-of-date marks. Destruction detaches the load and zeroes the bus's
 * PL and QL, except when the whole drawing is being cleared.
 */
#include "LoadItem.h"


#include <QDataStream>

#include "BusBoxSymbols.h"
#include "BusItem.h"
#include "CostLine.h"
#include "DialogFields.h"
#include "EditorGlobals.h"
#include "ItemRegistries.h"
#include "LoadPropertiesDialog.h"
#include "NetSettings.h"
#include "PowerLabel.h"
#include "PropertyDialog.h"
#include "RecordEncodings.h"

LoadItem::LoadItem(QGraphicsScene* scene, const QPoint& press) : BusAttachedItem(scene, load.I())
{
    load.I() = FirstPickedBus->number();
    dataLabel();
    placeNew(press, QPoint(8, 28));
    // As a read does, so that a saved load reads back where it was drawn.
    fitLabel();
    load.ID() = firstFreeIdentifier();
    mirrorOnBus();
    attach();
    if (GlobalNetSettings.getLoadLabelType() == "Load")
        showLabel();
}

LoadItem::LoadItem(QGraphicsScene* scene) : BusAttachedItem(scene, load.I())
{
    dataLabel();
    awaitRead();
}

LoadItem::~LoadItem()
{
    // During a clear of the whole drawing, the item neither detaches nor touches its bus record.
    if (DrawingCleared)
        return;
    detach();
    if (bus) {
        bus->record().PL() = 0.0;
        bus->record().QL() = 0.0;
    }
}

void LoadItem::mirrorOnBus()
{
    bus->record().PL() = load.PL();
    bus->record().QL() = load.QL();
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
        // The former identifier is kept so that idChanged receives the value the load had before
        // the dialog's copy replaced it.
        const std::string oldId = load.ID();
        load = dialog.recordCopy;
        cost = dialog.costCurveCopy;
        if (load.ID() != oldId)
            idChanged(oldId);
        MarkDrawingModified();
        dataLabel();
        mirrorOnBus();
        MarkEditorNetOutOfDate();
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
    item.writeDocument(s, item.load, item.cost);
    return s;
}

QDataStream& operator>>(QDataStream& s, LoadItem& item)
{
    // Only a successful read fits the label, mirrors PL and QL onto the bus and attaches. After a
    // failed read the item stays unattached and its bus record is untouched.
    if (item.readDocument(s, item.load, item.cost)) {
        item.fitLabel();
        item.mirrorOnBus();
        item.attach();
    }
    return s;
}
