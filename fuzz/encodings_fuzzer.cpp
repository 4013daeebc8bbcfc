// Fuzz target: decoding the records and cost curves of case documents. The
// input is a data stream (version Qt_3_3, as documents use) of entries, each
// a byte choosing the kind followed by that kind's encoding. Every decoded
// value is encoded again.

#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>

#include "RecordEncodings.h"

namespace {

// Decodes one value of type T into a fresh object (a transformer owning its
// two records, as the editor's transformer items) and writes it to out.
template <class T>
void RoundTrip(QDataStream& in, QDataStream& out)
{
    T value;
    in >> value;
    out << value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data),
                                                     static_cast<qsizetype>(size));
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_3_3);
    QByteArray written;
    QDataStream out(&written, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_3_3);
    while (!in.atEnd() && in.status() == QDataStream::Ok) {
        quint8 kind = 0;
        in >> kind;
        switch (kind % 8) {
        case 0: RoundTrip<PTIBus>(in, out); break;
        case 1: RoundTrip<PTIBranch>(in, out); break;
        case 2: RoundTrip<PTIGenerator>(in, out); break;
        case 3: RoundTrip<PTILoad>(in, out); break;
        case 4: RoundTrip<PTITransformerAdjustment>(in, out); break;
        case 5: RoundTrip<PTISwitchedShunt>(in, out); break;
        case 6: RoundTrip<PTITransformer>(in, out); break;
        case 7: RoundTrip<CostCurve>(in, out); break;
        }
    }
    return 0;
}
