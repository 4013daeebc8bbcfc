/*
 * Draws a branch as a polyline of BranchSegment pieces between two buses, holding its PTIBranch
 * record in branch. The interactive constructor builds between the picked buses, while the loading
 * one waits for operator>> to supply the record and geometry. The item enters BranchItems under
 * its key and is added to each end bus's branches list; the destructor undoes both unless
 * DrawingCleared is set. properties edits a copy through BranchPropertiesDialog and commits it
 * only when accepted and changed, rekeying when the circuit id changes.
 */
#include "BranchItem.h"

#include <algorithm>

#include "BranchPropertiesDialog.h"
#include "BranchSegment.h"
#include "BusItem.h"
#include "EditorGlobals.h"
#include "ItemRegistries.h"
#include "NetSettings.h"
#include "PolylineDocument.h"
#include "RecordEncodings.h"

namespace {

void Detach(std::vector<BranchItem*>& list, BranchItem* item)
{
    // Removes the first matching entry only; an item not in the list is ignored.
    const auto found = std::find(list.begin(), list.end(), item);
    if (found != list.end())
        list.erase(found);
}

} // namespace

BranchItem::BranchItem(QGraphicsScene* scene, const QPoint& fromPoint, const QPoint& toPoint)
    : PolylineItem(scene, 0.5, 8.0)
{
    addFirstSegment();
    buildBetweenPickedBuses(fromPoint, toPoint);
    if (GlobalNetSettings.getBranchLabelType() == "Impedance") {
        showLabel();
        update();
    }
}

BranchItem::BranchItem(QGraphicsScene* scene) : PolylineItem(scene, 0.5, 8.0)
{
    startForLoading();
}

BranchItem::~BranchItem()
{
    // While the whole drawing is cleared, buses and registry are left as they are.
    if (DrawingCleared)
        return;
    if (fromBus)
        Detach(fromBus->branches, this);
    if (toBus)
        Detach(toBus->branches, this);
    leaveRegistry(key());
}

PolylineSegment* BranchItem::newSegment() { return new BranchSegment(scene(), this); }

void BranchItem::enterRegistry() { BranchItems.insert(key(), this); }

void BranchItem::leaveRegistry(const BranchKey& oldKey) { LeaveRegistry(BranchItems, oldKey, this); }

void BranchItem::attachToBuses()
{
    fromBus->branches.push_back(this);
    toBus->branches.push_back(this);
}

void BranchItem::renumberEnd(int oldNumber, int newNumber)
{
    if (branch.I() == oldNumber)
        branch.I() = newNumber;
    else
        branch.J() = newNumber;
}

void BranchItem::dataLabel()
{
    const double x = branch.X();
    // Shows R and X to one decimal with the sign placed before j: R 1.23, X -4.56 gives
    // "1.2-j4.6".
    label.setText(QString::number(branch.R(), 'f', 1) + (x >= 0 ? "+j" : "-j") +
                  QString::number(std::abs(x), 'f', 1));
    update();
}

void BranchItem::properties()
{
    BranchPropertiesDialog dialog(nullptr, "BranchPropertiesDialog", true, PropertyDialogFlags);
    if (dialog.setDataAndExec(this) == 1 && dialog.recordCopy != branch) {
        // The old circuit id is kept so the registry entry filed under the old key can be found.
        const std::string oldCkt = branch.CKT();
        branch = dialog.recordCopy;
        if (branch.CKT() != oldCkt)
            rekey(oldCkt);
        MarkDrawingModified();
        MarkEditorNetOutOfDate();
        dataLabel();
    }
    // The status is shown whether or not anything changed.
    showStatus();
}

QDataStream& operator<<(QDataStream& s, const BranchItem& item)
{
    BranchDocumentRecord record;
    record.from = QPoint(item.x1(), item.y1());
    record.to = QPoint(item.x2(), item.y2());
    record.record = item.branch;
    record.bends = item.bends();
    record.label = item.labelPlacement();
    WriteBranchRecord(s, record);
    return s;
}

QDataStream& operator>>(QDataStream& s, BranchItem& item)
{
    BranchDocumentRecord record;
    // On a failed read or a missing end bus the stream is marked corrupt and the item hidden, with
    // its record untouched.
    if (!ReadBranchRecord(s, record) || !BranchItem::endBusesExist(record.record)) {
        s.setStatus(QDataStream::ReadCorruptData);
        item.hide();
        return s;
    }
    item.branch = record.record;
    item.buildFromDocument(record.from, record.to, record.bends, record.label);
    return s;
}
