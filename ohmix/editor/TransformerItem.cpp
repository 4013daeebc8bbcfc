/*
 * Builds and maintains a two-winding transformer item. A transformer is either drawn between two
 * picked buses or left empty for a stream read. While it lives it stays listed on both end buses
 * and in TransformerItems, and the PolylineItem hooks keep the branch and adjustment parts of
 * record in step when the circuit identifier or a bus number changes. Exactly one segment,
 * symbolSegment, paints the two circles. Whenever segments are shortened, merged or split, the
 * symbol is moved to a segment long enough for it. The stream operators carry the record, ends,
 * bends and label placement through a TransformerDocumentRecord.
 */
#include "TransformerItem.h"

#include <algorithm>
#include <cmath>

#include "BusItem.h"
#include "EditorGlobals.h"
#include "ItemRegistries.h"
#include "NetSettings.h"
#include "PolylineDocument.h"
#include "RecordEncodings.h"
#include "SegmentGeometry.h"
#include "TransformerPropertiesDialog.h"
#include "TransformerSegment.h"

namespace {

// Erases only the first occurrence of item; if the item is absent, the list is left unchanged.
void Detach(std::vector<TransformerItem*>& list, TransformerItem* item)
{
    const auto found = std::find(list.begin(), list.end(), item);
    if (found != list.end())
        list.erase(found);
}

} // namespace

TransformerItem::TransformerItem(QGraphicsScene* scene, const QPoint& firstPress,
                                 const QPoint& secondPress)
    : PolylineItem(scene, 0.3, 0.0)
{
    addFirstSegment();
    symbolSegment = segments.first();
    buildBetweenPickedBuses(firstPress, secondPress);
    PTITransformerAdjustment& adjustment = record.AdjustmentPart();
    adjustment.I() = *fromNumber;
    adjustment.J() = *toNumber;
    adjustment.ICONT() = *fromNumber;
    // The label is shown at creation only when the network settings ask for parameter labels.
    if (GlobalNetSettings.getTransformerLabelType() == "Parameters") {
        showLabel();
        update();
    }
}

TransformerItem::TransformerItem(QGraphicsScene* scene) : PolylineItem(scene, 0.3, 0.0)
{
    startForLoading();
    symbolSegment = segments.first();
}

TransformerItem::~TransformerItem()
{
    // While DrawingCleared is set, neither the bus lists nor the registry are touched.
    if (DrawingCleared)
        return;
    if (fromBus)
        Detach(fromBus->transformers, this);
    if (toBus)
        Detach(toBus->transformers, this);
    // Removes the entry under the item's current (I, J, CKT) key.
    leaveRegistry(key());
}

PolylineSegment* TransformerItem::newSegment() { return new TransformerSegment(scene(), this); }

void TransformerItem::enterRegistry() { TransformerItems.insert(key(), this); }

void TransformerItem::leaveRegistry(const BranchKey& oldKey) { LeaveRegistry(TransformerItems, oldKey, this); }

void TransformerItem::attachToBuses()
{
    // Both end buses must already be set; each call adds one more entry to each bus's list.
    fromBus->transformers.push_back(this);
    toBus->transformers.push_back(this);
}

void TransformerItem::setCircuitId(const std::string& ckt)
{
    // CKT is held in both parts; both are set so that the registry key, taken from the branch
    // part, and the adjustment record agree.
    record.BranchPart().CKT() = ckt;
    record.AdjustmentPart().CKT() = ckt;
}

void TransformerItem::renumberEnd(int oldNumber, int newNumber)
{
    PTITransformerAdjustment& adjustment = record.AdjustmentPart();
    // Only one end changes: the from end when it holds oldNumber, otherwise the to end. For
    // example, ends 3 and 5 with 5 renumbered to 7 become 3 and 7.
    if (*fromNumber == oldNumber) {
        *fromNumber = newNumber;
        adjustment.I() = newNumber;
    } else {
        *toNumber = newNumber;
        adjustment.J() = newNumber;
    }
    // The controlled bus is named by number: it follows the renumbered bus.
    if (adjustment.ICONT() == oldNumber)
        adjustment.ICONT() = newNumber;
}

void TransformerItem::dataLabel()
{
    const PTIBranch& branch = record.BranchPart();
    const double x = branch.X();
    // Example: R 0.01, X -0.1, RATIO 1 and ANGLE -30 give "0.0-j0.1" and "1.0/-30"; R and X get
    // one decimal, ANGLE none.
    label.setLabelText(QString::number(branch.R(), 'f', 1) + (x >= 0 ? "+j" : "-j") +
                       QString::number(std::abs(x), 'f', 1) + "\n" +
                       QString::number(branch.RATIO(), 'f', 1) + "/" +
                       QString::number(branch.ANGLE(), 'f', 0));
    update();
}

void TransformerItem::properties()
{
    TransformerPropertiesDialog dialog(nullptr, "TransformerPropertiesDialog", true,
                                       PropertyDialogFlags);
    // Only an accepted dialog whose copy differs from the record changes anything. The old CKT is
    // kept so the registry entry can be rekeyed when the identifier changed.
    if (dialog.setDataAndExec(this) == 1 && dialog.recordCopy != record) {
        const std::string oldCkt = record.BranchPart().CKT();
        record = dialog.recordCopy;
        if (record.BranchPart().CKT() != oldCkt)
            rekey(oldCkt);
        // Marking the editor net out of date makes the next study rebuild it from the records.
        MarkDrawingModified();
        MarkEditorNetOutOfDate();
        dataLabel();
    }
    // The status line is refreshed whether the dialog was accepted or not.
    showStatus();
}

bool TransformerItem::chooseSymbolSegment()
{
    // With one segment, or with a symbol segment no longer in the polyline, the first segment
    // takes the symbol even if it is too short.
    if (segments.size() == 1 || !segments.contains(symbolSegment)) {
        symbolSegment = segments.first();
        return true;
    }
    // The search starts from the present symbol segment's index and accepts only a segment not
    // shorter than the symbol.
    PolylineSegment* segment =
        nearestSegmentWhere(segments.indexOf(symbolSegment), [](PolylineSegment* candidate) {
            return !ShorterThanSymbol(candidate->points());
        });
    // Nothing qualifies: symbolSegment keeps its old value.
    if (!segment)
        return false;
    // Both segments are repainted: the old one to erase the circles, the new one to draw them.
    symbolSegment->update();
    symbolSegment = segment;
    segment->update();
    return true;
}

void TransformerItem::partCtrlClicked(QGraphicsItem* clicked)
{
    for (PolylineSegment* segment : segments) {
        // Only a different segment long enough for the symbol takes it; any other click does
        // nothing.
        if (segment == clicked && segment != symbolSegment &&
            !ShorterThanSymbol(segment->points())) {
            symbolSegment->update();
            symbolSegment = segment;
            segment->update();
            return;
        }
    }
}

void TransformerItem::polylineChanged()
{
    // Acts only once the symbol's own segment has become too short.
    if (symbolSegment && ShorterThanSymbol(symbolSegment->points()))
        chooseSymbolSegment();
}

void TransformerItem::bendRemoved(PolylineSegment* prev, PolylineSegment* merged)
{
    // When the segment carrying the symbol is the one before the removed bend and no segment
    // qualifies, the merged segment takes the symbol.
    if (prev == symbolSegment && !chooseSymbolSegment())
        symbolSegment = merged;
}

void TransformerItem::bendInserted(PolylineSegment* inserted, PolylineSegment*)
{
    // A split that leaves the symbol's segment long enough keeps the symbol there. Otherwise the
    // new piece takes it if it is long enough, or else the nearest qualifying segment does.
    if (!ShorterThanSymbol(symbolSegment->points()))
        return;
    if (!ShorterThanSymbol(inserted->points()))
        symbolSegment = inserted;
    else
        chooseSymbolSegment();
}

QDataStream& operator<<(QDataStream& s, const TransformerItem& item)
{
    TransformerDocumentRecord document;
    document.from = QPoint(item.x1(), item.y1());
    document.to = QPoint(item.x2(), item.y2());
    document.record = item.record;
    document.bends = item.bends();
    document.label = item.labelPlacement();
    WriteTransformerRecord(s, document);
    return s;
}

QDataStream& operator>>(QDataStream& s, TransformerItem& item)
{
    TransformerDocumentRecord document;
    // The record is assigned only after both checks pass, so a refused item keeps its default
    // record.
    if (!ReadTransformerRecord(s, document) ||
        !TransformerItem::endBusesExist(document.record.BranchPart())) {
        s.setStatus(QDataStream::ReadCorruptData);
        item.hide();
        return s;
    }
    // The record is set before the build so that I, J and CKT, read through fromNumber, toNumber
    // and key(), hold the document's values during it.
    item.record = document.record;
    item.buildFromDocument(document.from, document.to, document.bends, document.label);
    return s;
}
