#include "GeneratorItem.h"

#include <algorithm>

#include <QDataStream>

#include "BusBoxSymbols.h"
#include "BusItem.h"
#include "BusTypes.h"
#include "CanvasView.h"
#include "CircuitIdentifiers.h"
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
    : BusBoxItem(scene)
{
    busNumber = &generator.I();
    generator.I() = FirstPickedBus->number();
    dataLabel();
    placeNew(at, QPoint(8, 28));
    for (int n = 1;; ++n) {
        generator.ID() = EditorIdentifier(n);
        if (isIdUnique(generator.ID()))
            break;
    }
    int& type = bus->bus.IDE();
    if (bus->generators.empty() && type != BusType::Swing)
        type = BusType::Generator;
    attach();
    if (GlobalNetSettings.getGeneratorLabelType() == "Output")
        showLabel();
}

GeneratorItem::GeneratorItem(QGraphicsScene* scene) : BusBoxItem(scene)
{
    busNumber = &generator.I();
    dataLabel();
    label.setPosition(0, 0);
    setAngle(0);
    show();
}

GeneratorItem::~GeneratorItem()
{
    if (DrawingCleared)
        return;
    if (bus) {
        auto& list = bus->generators;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        int& type = bus->bus.IDE();
        if (list.empty() && type != BusType::Swing)
            type = BusType::Load;
    }
    LeaveRegistry(GeneratorItems, {*busNumber, generator.ID()}, this);
}

void GeneratorItem::attach()
{
    GeneratorItems.insert({*busNumber, generator.ID()}, this);
    bus->generators.push_back(this);
    if (CanvasView* view = EditorView())
        view->addToExtent(this);
}

bool GeneratorItem::isIdUnique(const std::string& id) const
{
    if (!bus)
        return true;
    return std::none_of(bus->generators.begin(), bus->generators.end(), [this, &id](const GeneratorItem* other) {
        return other != this && other->generator.ID() == id;
    });
}

void GeneratorItem::idChanged(const std::string& oldId)
{
    MoveInRegistry(GeneratorItems, {*busNumber, oldId}, {*busNumber, generator.ID()}, this);
}

void GeneratorItem::busRenumbered(const int& newNumber)
{
    MoveInRegistry(GeneratorItems, {*busNumber, generator.ID()}, {newNumber, generator.ID()}, this);
    *busNumber = newNumber;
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
    const int typeBefore = bus ? bus->bus.IDE() : 0;
    GeneratorPropertiesDialog dialog(nullptr, "GeneratorPropertiesDialog", true, PropertyDialogFlags);
    if (dialog.setDataAndExec(this) == 1 && (dialog.recordCopy != generator || dialog.costCurveCopy != cost)) {
        const std::string oldId = generator.ID();
        generator = dialog.recordCopy;
        cost = dialog.costCurveCopy;
        if (generator.ID() != oldId)
            idChanged(oldId);
        MarkDrawingModified();
        dataLabel();
    }
    if (bus && bus->bus.IDE() != typeBefore)
        busTypeChanged();
    EditorStatus(statusText());
}

void GeneratorItem::busTypeChanged()
{
    MarkDrawingModified();
    EditorNetBuilt = false;
    if (!bus->labelIsCustom)
        bus->dataLabel();
}

void GeneratorItem::writeSupplyLine(std::ostream& os) const
{
    WriteCostLine(os, *busNumber, generator.ID(), cost);
}

void GeneratorItem::drawSymbol(QPainter& painter, const QRect& localBox) const
{
    BusBoxSymbols::drawGenerator(painter, localBox, angle);
}

QDataStream& operator<<(QDataStream& s, const GeneratorItem& item)
{
    item.writeHead(s);
    s << item.generator << item.cost;
    item.writeLabelPart(s);
    return s;
}

QDataStream& operator>>(QDataStream& s, GeneratorItem& item)
{
    item.readHead(s);
    s >> item.generator >> item.cost;
    if (item.readLabelPartAndAttach(s, *item.busNumber))
        item.attach();
    return s;
}
