#ifndef OHMIX_EDITOR_POLYLINEDOCUMENT_H
#define OHMIX_EDITOR_POLYLINEDOCUMENT_H

#include <QDataStream>
#include <QList>
#include <QPoint>

#include "PTIBranch.h"
#include "PTITransformer.h"

// The case-document records of branches and transformers, decoded into plain
// values first so that a reader can check a record before it builds anything.
// Ints are 32-bit, flags ints 0/1 (any non-zero reads as true), doubles 8
// bytes, the element records in their own encodings.

// Where a label stands and how it is drawn.
struct LabelPlacement {
    double x = 0.0;
    double y = 0.0;
    bool visible = false;
    bool swapped = false;
    bool horizontal = false;
};

// The end point of every segment but the last, from the from end on, with the
// roles the segment carries. `symbol` is stored for transformers only.
struct SegmentBend {
    QPoint at;
    bool symbol = false;
    bool label = false;
};

// x1, y1, x2, y2, the element record, the segment count n (at least 1), n - 1
// bends, the label placement.
struct BranchDocumentRecord {
    QPoint from;
    QPoint to;
    PTIBranch record;
    QList<SegmentBend> bends;
    LabelPlacement label;
};

struct TransformerDocumentRecord {
    QPoint from;
    QPoint to;
    PTITransformer record;
    QList<SegmentBend> bends;
    LabelPlacement label;
};

QDataStream& operator<<(QDataStream& s, const LabelPlacement& label);
QDataStream& operator>>(QDataStream& s, LabelPlacement& label);

void WriteBranchRecord(QDataStream& s, const BranchDocumentRecord& branch);
void WriteTransformerRecord(QDataStream& s, const TransformerDocumentRecord& transformer);
// False when the stream failed or the segment count is below 1 (the stream's
// status is then ReadCorruptData).
bool ReadBranchRecord(QDataStream& s, BranchDocumentRecord& branch);
bool ReadTransformerRecord(QDataStream& s, TransformerDocumentRecord& transformer);

#endif
