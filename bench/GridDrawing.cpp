/*
 * Builds an editor case document in memory for a grid of N numbered buses laid out row by row.
 * GridDrawingDocument sizes the Grid, writes the stream header, then drives one Writer through six
 * sections in order: buses, generators, loads, capacitors, branches and transformers. Each section
 * is led by DocumentMagic and its record count. Which buses carry units, loads, capacitors or
 * transformers follows from the bus number alone. Record values come from one seeded Uniform
 * shared by all sections, so a given N always yields the same values; the tallies are copied to
 * counts when it is given.
 */
#include "GridDrawing.h"

#include <cmath>
#include <cstdint>
#include <functional>

#include <QBuffer>
#include <QDataStream>

#include "CaseDocument.h"
#include "CostCurve.h"
#include "PTIBus.h"
#include "PTIGenerator.h"
#include "PTILoad.h"
#include "PTISwitchedShunt.h"
#include "PolylineDocument.h"
#include "RecordEncodings.h"

namespace {

// Grid pitch and bar length in canvas pixels.
constexpr int Left = 60;
constexpr int Top = 80;
constexpr int ColumnPitch = 200;
constexpr int RowPitch = 160;
// A bar runs BarLength pixels right of barStart; the device and line anchors below (offsets 4 to
// 92) all fall on it.
constexpr int BarLength = 96;

// A small deterministic generator of values in [0, 1).
class Uniform {
public:
    double next()
    {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        // The shifted state is scaled so that the result stays below 1; every call advances the
        // state once.
        return double(state_ >> 11) * (1.0 / 9007199254740992.0);
    }

private:
    std::uint64_t state_ = 0x2545F4914F6CDD1DULL;
};

// Bus n sits at column (n - 1) % columns and row (n - 1) / columns; links are returned as a bus
// number, 0 meaning none.
struct Grid {
    int buses = 0;
    int columns = 0;

    int column(int bus) const { return (bus - 1) % columns; }
    QPoint barStart(int bus) const
    {
        return QPoint(Left + column(bus) * ColumnPitch, Top + ((bus - 1) / columns) * RowPitch);
    }
    // With 4 columns and 10 buses, bus 4 ends its row and bus 10 is the last bus, so both give 0;
    // bus 9 gives 10.
    int rightOf(int bus) const { return column(bus) + 1 < columns && bus < buses ? bus + 1 : 0; }
    int below(int bus) const
    {
        // Only even columns link down, and only when the bus below exists: with 4 columns and 10
        // buses, bus 1 gives 5, bus 2 gives 0, and bus 7 gives 0 because 11 exceeds 10.
        return column(bus) % 2 == 0 && bus + columns <= buses ? bus + columns : 0;
    }
};

// Generators on one bus in five, two or three on one in four of those.
int UnitsOn(int bus)
{
    if (bus % 5 != 1)
        return 0;
    // Bus 1 gets 2 units, buses 6, 11 and 16 one each, 21 three and 41 two: bus / 5 picks one unit
    // bus in four, and bus / 20 adds the third unit.
    return (bus / 5) % 4 == 0 ? 2 + (bus / 20) % 2 : 1;
}
// Unit buses (n % 5 == 1) and buses with n % 5 == 3 carry none, so 3 buses in every 5 have one
// load.
bool HasLoad(int bus) { return bus % 5 != 1 && bus % 5 != 3; }
// Buses 7, 27, 47 and so on.
bool HasCapacitor(int bus) { return bus % 20 == 7; }
// One link to the right in four is a transformer.
bool RightIsTransformer(int bus) { return bus % 4 == 2; }

// One digit gets a trailing space inside the quotes: 1 gives '1 ', 12 gives '12'.
std::string Identifier(int n) { return n <= 9 ? "'" + std::to_string(n) + " '" : "'" + std::to_string(n) + "'"; }

LabelPlacement VisibleLabelAt(double x, double y)
{
    LabelPlacement label;
    label.x = x;
    label.y = y;
    label.visible = true;
    return label;
}

void WriteLabel(QDataStream& s, double x, double y) { s << VisibleLabelAt(x, y); }

// Writes the magic value and the count before the records; the callers compute count with the same
// tests as their loops, so it matches the records written.
void Section(QDataStream& s, int count, const std::function<void()>& writeRecords)
{
    s << DocumentMagic << qint32(count);
    writeRecords();
}

class Writer {
public:
    Writer(QDataStream& s, const Grid& grid, GridDrawingCounts& counts)
        : s_(s), grid_(grid), counts_(counts)
    {
    }

    void buses()
    {
        Section(s_, grid_.buses, [this] {
            for (int n = 1; n <= grid_.buses; ++n)
                bus(n);
        });
        counts_.Buses = grid_.buses;
    }

    void generators()
    {
        int count = 0;
        for (int n = 1; n <= grid_.buses; ++n)
            count += UnitsOn(n);
        Section(s_, count, [this] {
            for (int n = 1; n <= grid_.buses; ++n)
                for (int k = 0; k < UnitsOn(n); ++k)
                    generator(n, k);
        });
        counts_.Generators = count;
    }

    void loads()
    {
        counts_.Loads = countBuses(HasLoad);
        Section(s_, counts_.Loads, [this] {
            for (int n = 1; n <= grid_.buses; ++n)
                if (HasLoad(n))
                    load(n);
        });
    }

    void capacitors()
    {
        counts_.Capacitors = countBuses(HasCapacitor);
        Section(s_, counts_.Capacitors, [this] {
            for (int n = 1; n <= grid_.buses; ++n)
                if (HasCapacitor(n))
                    capacitor(n);
        });
    }

    // Keys ascend as the editor writes them: by from bus, then to bus.
    void branches()
    {
        int count = 0;
        for (int n = 1; n <= grid_.buses; ++n)
            count += (grid_.rightOf(n) && !RightIsTransformer(n)) + (grid_.below(n) != 0);
        counts_.Branches = count;
        Section(s_, count, [this] {
            for (int n = 1; n <= grid_.buses; ++n) {
                if (const int right = grid_.rightOf(n); right && !RightIsTransformer(n))
                    WriteBranchRecord(s_, rightBranch(n, right));
                if (const int down = grid_.below(n))
                    WriteBranchRecord(s_, downBranch(n, down));
            }
        });
    }

    void transformers()
    {
        int count = 0;
        for (int n = 1; n <= grid_.buses; ++n)
            count += grid_.rightOf(n) && RightIsTransformer(n);
        counts_.Transformers = count;
        Section(s_, count, [this] {
            for (int n = 1; n <= grid_.buses; ++n)
                if (const int right = grid_.rightOf(n); right && RightIsTransformer(n))
                    transformer(n, right);
        });
    }

private:
    int countBuses(bool (*has)(int)) const
    {
        int count = 0;
        for (int n = 1; n <= grid_.buses; ++n)
            count += has(n);
        return count;
    }

    void bus(int n)
    {
        const QPoint a = grid_.barStart(n);
        PTIBus record;
        record.I() = n;
        record.NAME() = "'G" + QString::number(n).leftJustified(7, ' ').toStdString() + "'";
        record.BASKV() = n % 3 == 0 ? 345.0 : 138.0;
        // Bus 1 always takes code 3 and always has units, since UnitsOn(1) is 2; other unit buses
        // take 2, the rest 1.
        record.IDE() = n == 1 ? 3 : (UnitsOn(n) ? 2 : 1);
        // Every next() call advances the one sequence, so adding or moving a draw in any section
        // shifts all later values.
        record.VM() = 0.94 + 0.12 * random_.next();
        record.VA() = -45.0 + 50.0 * random_.next();
        s_ << qint32(a.x()) << qint32(a.y()) << qint32(a.x() + BarLength) << qint32(a.y())
           << qint32(0) << record;
        // The label's corner at the bar's middle: inside the bar's zone.
        WriteLabel(s_, a.x() + BarLength / 2, a.y());
        s_ << qint32(0);   // no custom text
    }

    void generator(int n, int k)
    {
        const QPoint a = grid_.barStart(n);
        // Unit boxes stand 32 pixels above the bar, 30 pixels apart, so the third unit (k = 2)
        // starts 64 pixels in.
        const QPoint box(a.x() + 4 + 30 * k, a.y() - 32);
        PTIGenerator record;
        record.I() = n;
        record.ID() = Identifier(k + 1);
        record.PG() = 20.0 + 480.0 * random_.next();
        record.QG() = -50.0 + 150.0 * random_.next();
        record.QT() = 300.0;
        record.QB() = -200.0;
        record.PT() = 600.0;
        // Fixed units, zero-cost units and quadratic ones, as published cases hold.
        const double c2 = n % 7 == 0 ? 0.0 : 1e-4 * std::pow(1e3, random_.next());
        // On every ninth bus the unit's curve has both bounds at PG; on every eleventh its middle
        // coefficient is 0 and no value is drawn for it.
        const CostCurve curve({0.0, n % 11 == 0 ? 0.0 : 10.0 + 30.0 * random_.next(), c2},
                              n % 9 == 0 ? record.PG() : 0.0, n % 9 == 0 ? record.PG() : 600.0);
        s_ << qint32(box.x()) << qint32(box.y()) << qint32(0) << record << curve;
        WriteLabel(s_, box.x() + 12, box.y() - 12);
    }

    void load(int n)
    {
        const QPoint a = grid_.barStart(n);
        const QPoint box(a.x() + 30, a.y() + 1);   // below the bar (angle 180)
        PTILoad record;
        record.I() = n;
        record.ID() = Identifier(1);
        record.PL() = 5.0 + 195.0 * random_.next();
        record.QL() = -10.0 + 60.0 * random_.next();
        const CostCurve curve({0.0, 40.0, -0.05}, 0.0, record.PL());
        s_ << qint32(box.x()) << qint32(box.y()) << qint32(180) << record << curve;
        WriteLabel(s_, box.x() - 8, box.y() + 34);
    }

    void capacitor(int n)
    {
        const QPoint a = grid_.barStart(n);
        const QPoint box(a.x() + 58, a.y() + 1);
        PTISwitchedShunt record;
        record.I() = n;
        record.BINIT() = 10.0 + 40.0 * random_.next();
        record.N(0) = 2;
        // Two steps of half BINIT, so the block's steps add up to BINIT: a BINIT of 30 gives two
        // of 15.
        record.B(0) = record.BINIT() / 2;
        record.noBlocks() = 1;
        s_ << qint32(box.x()) << qint32(box.y()) << qint32(180) << record;
        WriteLabel(s_, box.x(), box.y() + 34);
    }

    void fillLine(PTIBranch& record, int from, int to)
    {
        record.I() = from;
        record.J() = to;
        record.CKT() = Identifier(1);
        record.R() = 0.001 + 0.02 * random_.next();
        // X is ten times R, with R from 0.001 to just under 0.021.
        record.X() = 10 * record.R();
        record.B() = 0.05 * random_.next();
        record.RATEA() = 100.0 + 900.0 * random_.next();
    }

    // Three segments, down from the first bar, across and up to the next bar;
    // the label on the middle one.
    template <class Record>
    void rightPath(Record& item, int from, int to, bool symbol)
    {
        const QPoint a = grid_.barStart(from);
        const QPoint b = grid_.barStart(to);
        item.from = QPoint(a.x() + 84, a.y());
        item.to = QPoint(b.x() + 8, b.y());
        // Both bends are 70 pixels below the bars, so the path drops at x + 84 on the first bar,
        // runs across and rises at x + 8 on the next.
        item.bends = {SegmentBend{QPoint(a.x() + 84, a.y() + 70), false, false},
                      SegmentBend{QPoint(b.x() + 8, b.y() + 70), symbol, true}};
        item.label = VisibleLabelAt(a.x() + 130, a.y() + 74);
    }

    BranchDocumentRecord rightBranch(int from, int to)
    {
        BranchDocumentRecord item;
        fillLine(item.record, from, to);
        rightPath(item, from, to, false);
        return item;
    }

    BranchDocumentRecord downBranch(int from, int to)
    {
        const QPoint a = grid_.barStart(from);
        BranchDocumentRecord item;
        fillLine(item.record, from, to);
        item.from = QPoint(a.x() + 92, a.y());
        // A straight vertical line at x + 92 to the bar one row down, the bus that below()
        // returned.
        item.to = QPoint(a.x() + 92, a.y() + RowPitch);
        item.label = VisibleLabelAt(a.x() + 96, a.y() + 60);
        return item;
    }

    void transformer(int from, int to)
    {
        TransformerDocumentRecord item;
        fillLine(item.record.BranchPart(), from, to);
        item.record.BranchPart().RATIO() = 0.95 + 0.1 * random_.next();
        PTITransformerAdjustment& adjustment = item.record.AdjustmentPart();
        adjustment.I() = from;
        adjustment.J() = to;
        adjustment.CKT() = Identifier(1);
        rightPath(item, from, to, true);
        WriteTransformerRecord(s_, item);
    }

    QDataStream& s_;
    const Grid& grid_;
    GridDrawingCounts& counts_;
    Uniform random_;
};

} // namespace

QByteArray GridDrawingDocument(int buses, GridDrawingCounts* counts)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream s(&buffer);
    s.setVersion(DocumentStreamVersion);
    WriteDocumentHeader(s);
    Grid grid;
    grid.buses = buses;
    // The ceiling of the square root, at least 1: 10 buses give 4 columns in 3 rows, the last
    // holding 2, and 0 buses give 1.
    grid.columns = std::max(1, int(std::ceil(std::sqrt(double(buses)))));
    GridDrawingCounts written;
    Writer writer(s, grid, written);
    writer.buses();
    writer.generators();
    writer.loads();
    writer.capacitors();
    writer.branches();
    writer.transformers();
    // A null counts skips the copy; the document is built the same either way.
    if (counts)
        *counts = written;
    return bytes;
}
