/*
 * Encodes and decodes the case-document records of branches and transformers. Each record holds
 * the two end points, the element record, a segment count one above the number of bends, each
 * bend's point and flags, and the label placement. One template serves both kinds. The only
 * difference is that transformer bends carry an extra symbol flag before the label flag, so each
 * record must be read with the same flag choice it was written with.
 */
#include "PolylineDocument.h"

#include "RecordEncodings.h"

namespace {

void WriteFlag(QDataStream& s, bool flag)
{
    s << qint32(flag ? 1 : 0);
}

// The flag starts at 0, so a read that fails yields false.
bool ReadFlag(QDataStream& s)
{
    qint32 flag = 0;
    s >> flag;
    return flag != 0;
}

void WritePoint(QDataStream& s, const QPoint& p)
{
    s << qint32(p.x()) << qint32(p.y());
}

// The coordinates start at 0, so a failed read gives the point (0, 0).
QPoint ReadPoint(QDataStream& s)
{
    qint32 x = 0;
    qint32 y = 0;
    s >> x >> y;
    return QPoint(x, y);
}

template <class Record>
void WriteRecord(QDataStream& s, const Record& item, bool withSymbol)
{
    WritePoint(s, item.from);
    WritePoint(s, item.to);
    s << item.record;
    // The count is of segments, not bends. For example, two bends give three segments and a stored
    // count of 3.
    s << qint32(item.bends.size() + 1);
    for (const SegmentBend& bend : item.bends) {
        WritePoint(s, bend.at);
        if (withSymbol)
            WriteFlag(s, bend.symbol);
        WriteFlag(s, bend.label);
    }
    s << item.label;
}

template <class Record>
bool ReadRecord(QDataStream& s, Record& item, bool withSymbol)
{
    item.from = ReadPoint(s);
    item.to = ReadPoint(s);
    s >> item.record;
    qint32 count = 0;
    s >> count;
    if (s.status() != QDataStream::Ok)
        return false;
    // A count below 1 cannot describe a polyline. Marking the stream corrupt lets callers stop
    // here just as they do for any other read failure.
    if (count < 1) {
        s.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    // The list grows bend by bend, so a huge count ends with the stream.
    item.bends.clear();
    // The loop starts at 1, so a count of n yields n - 1 bends. The status check ends the loop
    // once the data runs out.
    for (qint32 i = 1; i < count && s.status() == QDataStream::Ok; ++i) {
        SegmentBend bend;
        bend.at = ReadPoint(s);
        if (withSymbol)
            bend.symbol = ReadFlag(s);
        bend.label = ReadFlag(s);
        item.bends.append(bend);
    }
    s >> item.label;
    return s.status() == QDataStream::Ok;
}

} // namespace

QDataStream& operator<<(QDataStream& s, const LabelPlacement& label)
{
    s << label.x << label.y;
    WriteFlag(s, label.visible);
    WriteFlag(s, label.swapped);
    WriteFlag(s, label.horizontal);
    return s;
}

QDataStream& operator>>(QDataStream& s, LabelPlacement& label)
{
    s >> label.x >> label.y;
    label.visible = ReadFlag(s);
    label.swapped = ReadFlag(s);
    label.horizontal = ReadFlag(s);
    return s;
}

void WriteBranchRecord(QDataStream& s, const BranchDocumentRecord& branch)
{
    WriteRecord(s, branch, false);
}

void WriteTransformerRecord(QDataStream& s, const TransformerDocumentRecord& transformer)
{
    WriteRecord(s, transformer, true);
}

bool ReadBranchRecord(QDataStream& s, BranchDocumentRecord& branch)
{
    return ReadRecord(s, branch, false);
}

bool ReadTransformerRecord(QDataStream& s, TransformerDocumentRecord& transformer)
{
    return ReadRecord(s, transformer, true);
}
