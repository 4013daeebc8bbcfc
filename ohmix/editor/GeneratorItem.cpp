/*
 * Keeps a generator item, its record and its cost curve in step with its bus. A new generator
 * makes a load bus a generator bus, and deleting the bus's last one makes it a load bus again; a
 * swing bus keeps its type. The property dialog edits copies that are taken only when accepted and
 * changed. Every change of record or bus type marks the drawing modified and the editor network
 * out of date. Reading from a document attaches the item only after a successful read.
 */
#include "GeneratorItem.h"


#include <QDataStream>

#include "BusBoxSymbols.h"
#include "BusItem.h"
#include "BusTypes.h"
#include "CostLine.h"
#include "DialogFields.h"
#include "EditorGlobals.h"
#include "GeneratorPropertiesDialog.h"
#include "ItemRegistries.h"
#include "NetSettings.h"
#include "PowerLabel.h"
#include "PropertyDialog.h"
#include "RecordEncodings.h"

GeneratorItem::GeneratorItem(QGraphicsScene* scene, const QPoint& at)
    : BusAttachedItem(scene, generator.I())
{
    // FirstPickedBus must be set: it is the bus the user picked in the add mode.
    generator.I() = FirstPickedBus->number();
    dataLabel();
    placeNew(at, QPoint(8, 28));
    // The identifier is chosen before attach, so that the item enters its registry under its final
    // key.
    generator.ID() = firstFreeIdentifier();
    int& type = bus->bus.IDE();
    // The empty check must run before attach puts this generator on the bus's list; only the bus's
    // first generator changes its type.
    if (bus->generators.empty() && type != BusType::Swing)
        type = BusType::Generator;
    attach();
    if (GlobalNetSettings.getGeneratorLabelType() == "Output")
        showLabel();
}

GeneratorItem::GeneratorItem(QGraphicsScene* scene) : BusAttachedItem(scene, generator.I())
{
    dataLabel();
    awaitRead();
}

GeneratorItem::~GeneratorItem()
{
    // While the whole drawing is being deleted, the bus may already be gone, so nothing is
    // touched.
    if (DrawingCleared)
        return;
    detach();
    // The generator has left the list by now, so empty means it was the last one.
    if (bus && bus->generators.empty() && bus->bus.IDE() != BusType::Swing)
        bus->bus.IDE() = BusType::Load;
}

void GeneratorItem::dataLabel()
{
    label.setText(PowerLabel(generator.PG(), generator.QG()));
    placeLabel();
    update();
}

QString GeneratorItem::statusText() const
{
    return "Generator: " + ShowIdentifier(generator.ID());
}

void GeneratorItem::properties()
{
    // Taken before the dialog, which may change the bus's type; 0 without a bus.
    const int typeBefore = bus ? bus->bus.IDE() : 0;
    GeneratorPropertiesDialog dialog(nullptr, "GeneratorPropertiesDialog", true, PropertyDialogFlags);
    // Changed only when the dialog was accepted (1) and the record or cost curve differs from the
    // item's.
    const bool changed = dialog.setDataAndExec(this) == 1 &&
                         (dialog.recordCopy != generator || dialog.costCurveCopy != cost);
    if (changed) {
        const std::string oldId = generator.ID();
        generator = dialog.recordCopy;
        cost = dialog.costCurveCopy;
        // idChanged is given the identifier the item was known by.
        if (generator.ID() != oldId)
            idChanged(oldId);
        MarkDrawingModified();
        dataLabel();
    }
    // A type change counts even when the dialog was cancelled.
    const bool typeChanged = bus && bus->bus.IDE() != typeBefore;
    if (typeChanged)
        busTypeChanged();
    if (changed || typeChanged)
        MarkEditorNetOutOfDate();
    EditorStatus(statusText());
}

void GeneratorItem::busTypeChanged()
{
    MarkDrawingModified();
    // A label the user wrote stays as it is.
    if (!bus->labelIsCustom)
        bus->dataLabel();
}

void GeneratorItem::writeSupplyLine(std::ostream& os) const
{
    // The supply line is the bus number, the generator's identifier and its cost curve.
    WriteCostLine(os, *busNumber, generator.ID(), cost);
}

void GeneratorItem::drawSymbol(QPainter& painter, const QRect& localBox) const
{
    BusBoxSymbols::drawGenerator(painter, localBox, angle);
}

QDataStream& operator<<(QDataStream& s, const GeneratorItem& item)
{
    item.writeDocument(s, item.generator, item.cost);
    return s;
}

QDataStream& operator>>(QDataStream& s, GeneratorItem& item)
{
    // A failed read leaves the item off its bus and registry.
    if (item.readDocument(s, item.generator, item.cost))
        item.attach();
    return s;
}
