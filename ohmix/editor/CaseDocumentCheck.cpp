// The first pass of reading a case document: every record decoded into plain
// values and checked before any item is built.

#include "CaseDocument.h"

#include <cmath>
#include <set>

#include <QIODevice>

#include "CostCurve.h"
#include "ItemRegistries.h"
#include "PolylineDocument.h"
#include "RecordEncodings.h"

namespace {

class DocumentCheck {
public:
    explicit DocumentCheck(QDataStream& s) : s_(s) {}

    bool run()
    {
        return section(&DocumentCheck::bus) && section(&DocumentCheck::generator) &&
               section(&DocumentCheck::load) && section(&DocumentCheck::capacitor) &&
               section(&DocumentCheck::branch) && section(&DocumentCheck::transformer);
    }

private:
    using RecordCheck = bool (DocumentCheck::*)();

    bool section(RecordCheck record)
    {
        qint32 magic = 0;
        quint32 count = 0;
        s_ >> magic >> count;
        if (!ok())
            return false;
        if (magic != DocumentMagic)
            return false;
        // One record at a time: a count beyond the data ends with the data.
        for (quint32 i = 0; i < count; ++i)
            if (!(this->*record)() || !ok())
                return false;
        return true;
    }

    bool bus()
    {
        PTIBus record;
        LabelPlacement label;
        qint32 custom = 0;
        qint32 x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        s_ >> x1 >> y1 >> x2 >> y2;
        const bool ends = OnCanvas(QPoint(x1, y1)) && OnCanvas(QPoint(x2, y2)) &&
                          IsBar(x1, y1, x2, y2);
        s_ >> angle() >> record >> label >> custom;
        if (custom != 0) {
            QString text;
            s_ >> text;
        }
        return ok() && ends && placed(label) && buses_.insert(record.I()).second;
    }

    bool generator()
    {
        PTIGenerator record;
        CostCurve curve;
        LabelPlacement label;
        const bool corner = points(1);
        s_ >> angle() >> record >> curve >> label;
        return ok() && corner && placed(label) && onBus(record.I()) &&
               generators_.insert({record.I(), record.ID()}).second;
    }

    bool load()
    {
        PTILoad record;
        CostCurve curve;
        LabelPlacement label;
        const bool corner = points(1);
        s_ >> angle() >> record >> curve >> label;
        // A bus carries one load: its record mirrors that load's power.
        return ok() && corner && placed(label) && onBus(record.I()) &&
               loadedBuses_.insert(record.I()).second;
    }

    bool capacitor()
    {
        PTISwitchedShunt record;
        LabelPlacement label;
        const bool corner = points(1);
        s_ >> angle() >> record >> label;
        return ok() && corner && placed(label) && onBus(record.I()) &&
               capacitors_.insert(record.I()).second;
    }

    bool branch()
    {
        BranchDocumentRecord record;
        return ReadBranchRecord(s_, record) && polyline(record) &&
               branches_.insert(KeyOf(record.record)).second;
    }

    bool transformer()
    {
        TransformerDocumentRecord record;
        return ReadTransformerRecord(s_, record) && polyline(record) &&
               transformers_.insert(KeyOf(record.record.BranchPart())).second;
    }

    template <class Record>
    bool polyline(const Record& record)
    {
        bool inside = OnCanvas(record.from) && OnCanvas(record.to) && placed(record.label);
        for (const SegmentBend& bend : record.bends)
            inside = inside && OnCanvas(bend.at);
        const PTIBranch& branch = BranchOf(record.record);
        return inside && onBus(branch.I()) && onBus(branch.J());
    }

    static const PTIBranch& BranchOf(const PTIBranch& branch) { return branch; }
    static const PTIBranch& BranchOf(const PTITransformer& transformer)
    {
        return transformer.BranchPart();
    }
    static BranchKey KeyOf(const PTIBranch& branch)
    {
        return {{branch.I(), branch.J()}, branch.CKT()};
    }

    // Reads `count` points of two int32; false when one lies off the canvas.
    bool points(int count)
    {
        bool inside = true;
        for (int i = 0; i < count; ++i) {
            qint32 x = 0;
            qint32 y = 0;
            s_ >> x >> y;
            inside = inside && OnCanvas(QPoint(x, y));
        }
        return inside;
    }

    // A horizontal bar from left to right or a vertical one from top to
    // bottom: the bus's label placement searches a zone along such a bar.
    static bool IsBar(qint32 x1, qint32 y1, qint32 x2, qint32 y2)
    {
        return (y1 == y2 && x1 <= x2) || (x1 == x2 && y1 <= y2);
    }

    // The label angle, which any int32 may hold.
    qint32& angle() { return angle_; }

    static bool placed(const LabelPlacement& label) { return Within(label.x) && Within(label.y); }
    bool onBus(int number) const { return buses_.count(number) != 0; }

    static bool Within(double v)
    {
        return std::isfinite(v) && std::fabs(v) <= CanvasCoordinateLimit;
    }
    static bool OnCanvas(const QPoint& p) { return Within(p.x()) && Within(p.y()); }

    bool ok() const { return s_.status() == QDataStream::Ok; }

    QDataStream& s_;
    qint32 angle_ = 0;
    std::set<int> buses_;
    std::set<BusIdKey> generators_;
    std::set<int> loadedBuses_;
    std::set<int> capacitors_;
    std::set<BranchKey> branches_;
    std::set<BranchKey> transformers_;
};

} // namespace

bool CheckCaseDocument(QDataStream& s)
{
    QIODevice* device = s.device();
    const qint64 start = device->pos();
    DocumentCheck check(s);
    if (!check.run()) {
        // Content refused while the data held out: malformed.
        if (s.status() == QDataStream::Ok)
            s.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    // Back at the sections, for building them.
    if (!device->seek(start)) {
        s.setStatus(QDataStream::ReadPastEnd);
        return false;
    }
    return true;
}
