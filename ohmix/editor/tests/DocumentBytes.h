#ifndef OHMIX_DOCUMENT_BYTES_H
#define OHMIX_DOCUMENT_BYTES_H

#include <cstring>

#include <QByteArray>
#include <QList>

// Case-document bytes put together by hand, value by value, without the
// editor's data streams: big-endian int32, IEEE doubles, flags as int32 0/1
// and texts as a byte count followed by UTF-16 code units.
class DocumentBytes {
public:
    DocumentBytes& hex(const char* digits)
    {
        bytes += QByteArray::fromHex(digits);
        return *this;
    }
    DocumentBytes& i32(qint32 v)
    {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += char((quint32(v) >> shift) & 0xff);
        return *this;
    }
    DocumentBytes& f64(double v)
    {
        quint64 bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        for (int shift = 56; shift >= 0; shift -= 8)
            bytes += char((bits >> shift) & 0xff);
        return *this;
    }
    DocumentBytes& flag(bool v) { return i32(v ? 1 : 0); }
    // A Latin-1 text: 2 bytes a character, the high byte 0.
    DocumentBytes& text(const char* latin1)
    {
        const int n = int(std::strlen(latin1));
        i32(2 * n);
        for (int i = 0; i < n; ++i)
            bytes.append('\0').append(latin1[i]);
        return *this;
    }
    DocumentBytes& f64s(std::initializer_list<double> values)
    {
        for (double v : values)
            f64(v);
        return *this;
    }
    DocumentBytes& i32s(std::initializer_list<qint32> values)
    {
        for (qint32 v : values)
            i32(v);
        return *this;
    }
    // Label position and its visible, swapped and horizontal flags.
    DocumentBytes& label(double x, double y, bool visible, bool swapped, bool horizontal)
    {
        return f64(x).f64(y).flag(visible).flag(swapped).flag(horizontal);
    }

    QByteArray bytes;
};

// A whole document: the header and, for each of the six sections (buses,
// generators, loads, capacitors, branches, transformers), its magic, its
// record count and its records.
struct DocumentLayout {
    QByteArray header = QByteArray::fromHex("358c4e68" "0074");   // magic, version 116
    QByteArray magics[6];
    QList<QByteArray> records[6];
    // A count to write in place of the number of records (-1: that number).
    qint64 counts[6] = {-1, -1, -1, -1, -1, -1};

    DocumentLayout()
    {
        for (QByteArray& magic : magics)
            magic = QByteArray::fromHex("358c4e68");
    }

    QByteArray bytes() const
    {
        DocumentBytes out;
        out.bytes = header;
        for (int k = 0; k < 6; ++k) {
            out.bytes += magics[k];
            out.i32(qint32(counts[k] >= 0 ? quint32(counts[k]) : quint32(records[k].size())));
            for (const QByteArray& record : records[k])
                out.bytes += record;
        }
        return out.bytes;
    }
};

enum DocumentSection { Buses, Generators, Loads, Capacitors, Branches, Transformers };

#endif
