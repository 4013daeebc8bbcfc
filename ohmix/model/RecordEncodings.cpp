/*
 * Streams element records through QDataStream with one field list per record type. Each list is a
 * template that takes either a Writer or a Reader functor, so both directions follow the same
 * order and what is read back matches what was written. The functors encode ints as qint32,
 * doubles as is and strings as Latin-1 QStrings, and return themselves so calls chain. Switched
 * shunts add a range check on noBlocks, cost curves pad their coefficients, and a transformer
 * streams its branch record followed by its adjustment record.
 */
#include "RecordEncodings.h"

#include <QString>

namespace {

// Writes and reads of the three value kinds, so every record lists its fields
// once per direction in stream order.
class Writer {
public:
    // Holds only a reference, so the stream must outlive the Writer; here each Writer is a
    // temporary inside one operator.
    explicit Writer(QDataStream& s) : s_(s) {}
    Writer& operator()(int value)
    {
        // Narrowing to qint32 fixes the encoding at 32 bits regardless of int's size.
        s_ << qint32(value);
        return *this;
    }
    Writer& operator()(double value)
    {
        s_ << value;
        return *this;
    }
    Writer& operator()(const std::string& text)
    {
        // Latin-1 turns each byte into one character, so the Reader's toLatin1 gives back the same
        // bytes.
        s_ << QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
        return *this;
    }

private:
    QDataStream& s_;
};

// Mirrors Writer overload by overload. A change to one side without the other breaks every stored
// document.
class Reader {
public:
    explicit Reader(QDataStream& s) : s_(s) {}
    Reader& operator()(int& value)
    {
        // Initialized so the value is defined even if the stream supplies nothing.
        qint32 read = 0;
        s_ >> read;
        value = read;
        return *this;
    }
    Reader& operator()(double& value)
    {
        s_ >> value;
        return *this;
    }
    Reader& operator()(std::string& text)
    {
        QString read;
        s_ >> read;
        text = read.toLatin1().toStdString();
        return *this;
    }

private:
    QDataStream& s_;
};

// The field lists, shared by both directions (R is a Writer with const
// records or a Reader with mutable ones).
template <class R, class Bus>
void BusFields(R&& io, Bus& b)
{
    // The accessors return references, so the Reader stores straight into the record. With a const
    // record, only the Writer's by-value and const-reference overloads can bind.
    io(b.I())(b.NAME())(b.BASKV())(b.IDE())(b.GL())(b.BL())(b.AREA())(b.ZONE())(b.VM())(b.VA());
}

template <class R, class Branch>
void BranchFields(R&& io, Branch& b)
{
    // CKT, a string, sits between J and R. Reordering any call here changes the document format.
    io(b.I())(b.J())(b.CKT())(b.R())(b.X())(b.B())(b.RATEA())(b.RATEB())(b.RATEC())(b.RATIO())
        (b.ANGLE())(b.GI())(b.BI())(b.GJ())(b.BJ())(b.ST());
}

template <class R, class Gen>
void GeneratorFields(R&& io, Gen& g)
{
    // The cost curve is not part of this list and is streamed through its own operator.
    io(g.I())(g.ID())(g.PG())(g.QG())(g.QT())(g.QB())(g.VS())(g.IREG())(g.MBASE())(g.ZR())(g.ZX())
        (g.RT())(g.XT())(g.GTAP())(g.STAT())(g.RMPCT())(g.PT())(g.PB());
}

template <class R, class Load>
void LoadFields(R&& io, Load& l)
{
    io(l.I())(l.ID())(l.STATUS())(l.AREA())(l.ZONE())(l.PL())(l.QL())(l.IP())(l.IQ())(l.YP())
        (l.YQ());
}

template <class R, class Adjustment>
void AdjustmentFields(R&& io, Adjustment& a)
{
    io(a.I())(a.J())(a.CKT())(a.ICONT())(a.RMA())(a.RMI())(a.VMA())(a.VMI())(a.STEP())(a.TABLE());
}

// Everything of a switched shunt before noBlocks.
template <class R, class Shunt>
void ShuntBlockFields(R&& io, Shunt& sh)
{
    io(sh.I())(sh.MODSW())(sh.VSWHI())(sh.VSWLO())(sh.SWREM())(sh.VDES())(sh.BINIT());
    // All eight N values and then all eight B values are streamed regardless of noBlocks, so
    // unused slots round-trip too.
    for (int k = 0; k < PTISwitchedShuntFields::MaxBlocks; ++k)
        io(sh.N(k));
    for (int k = 0; k < PTISwitchedShuntFields::MaxBlocks; ++k)
        io(sh.B(k));
}

} // namespace

QDataStream& operator<<(QDataStream& s, const PTIBus& bus)
{
    BusFields(Writer{s}, bus);
    return s;
}

QDataStream& operator>>(QDataStream& s, PTIBus& bus)
{
    BusFields(Reader{s}, bus);
    return s;
}

QDataStream& operator<<(QDataStream& s, const PTIBranch& branch)
{
    BranchFields(Writer{s}, branch);
    return s;
}

QDataStream& operator>>(QDataStream& s, PTIBranch& branch)
{
    BranchFields(Reader{s}, branch);
    return s;
}

QDataStream& operator<<(QDataStream& s, const PTIGenerator& gen)
{
    GeneratorFields(Writer{s}, gen);
    return s;
}

QDataStream& operator>>(QDataStream& s, PTIGenerator& gen)
{
    GeneratorFields(Reader{s}, gen);
    return s;
}

QDataStream& operator<<(QDataStream& s, const PTILoad& load)
{
    LoadFields(Writer{s}, load);
    return s;
}

QDataStream& operator>>(QDataStream& s, PTILoad& load)
{
    LoadFields(Reader{s}, load);
    return s;
}

QDataStream& operator<<(QDataStream& s, const PTITransformerAdjustment& adjustment)
{
    AdjustmentFields(Writer{s}, adjustment);
    return s;
}

QDataStream& operator>>(QDataStream& s, PTITransformerAdjustment& adjustment)
{
    AdjustmentFields(Reader{s}, adjustment);
    return s;
}

QDataStream& operator<<(QDataStream& s, const PTISwitchedShunt& shunt)
{
    ShuntBlockFields(Writer{s}, shunt);
    // noBlocks comes last, after every block value.
    Writer{s}(shunt.noBlocks());
    return s;
}

// noBlocks indexes the block arrays wherever it is used, so a damaged
// document's value must not reach the record.
QDataStream& operator>>(QDataStream& s, PTISwitchedShunt& shunt)
{
    ShuntBlockFields(Reader{s}, shunt);
    // Read into a local so that a bad value never reaches the record.
    int blocks = 0;
    Reader{s}(blocks);
    // For example, 9 or -1 is refused, while 0 and 8 are stored.
    if (blocks < 0 || blocks > PTISwitchedShuntFields::MaxBlocks)
        s.setStatus(QDataStream::ReadCorruptData);
    else
        shunt.noBlocks() = blocks;
    return s;
}

QDataStream& operator<<(QDataStream& s, const PTITransformer& transformer)
{
    // BranchPart and AdjustmentPart return references, so a transformer over borrowed records
    // reads into the owner's records.
    return s << transformer.BranchPart() << transformer.AdjustmentPart();
}

QDataStream& operator>>(QDataStream& s, PTITransformer& transformer)
{
    return s >> transformer.BranchPart() >> transformer.AdjustmentPart();
}

QDataStream& operator<<(QDataStream& s, const CostCurve& curve)
{
    // A short list is padded: {4} is written as 4, 0, 0. Coefficients past the third are not
    // written.
    const auto coefficient = [&curve](std::size_t k) {
        return k < curve.Coefficients.size() ? curve.Coefficients[k] : 0.0;
    };
    Writer{s}(curve.Min)(curve.Max)(coefficient(0))(coefficient(1))(coefficient(2));
    return s;
}

QDataStream& operator>>(QDataStream& s, CostCurve& curve)
{
    // Widening first makes indexes 0 to 2 exist. A list longer than three keeps its extra entries,
    // and only the first three are overwritten.
    curve.WidenToQuadratic();
    Reader{s}(curve.Min)(curve.Max)(curve.Coefficients[0])(curve.Coefficients[1])
        (curve.Coefficients[2]);
    return s;
}
