/*
 * Encodes case records with QDataStream at the Qt 3.3 format and checks them against fixed byte
 * strings, then decodes the bytes into fresh records and compares. The golden bytes show the
 * layout: big-endian 32-bit integers, 8-byte doubles, and record strings as a 4-byte byte count
 * followed by 16-bit characters. Fields the stream does not carry, such as PL, QL, VoltMag,
 * BusIndex and the generator's cost, keep the target's own values on decoding. A switched shunt
 * always writes eight blocks, and a block count outside 0 to 8 fails the read without touching the
 * target.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>

#include "RecordEncodings.h"

namespace {

// A stream as the case documents use it.
template <class T>
QByteArray Encode(const T& value)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The byte layout depends on the stream version, so Encode and Decode both set Qt_3_3 or the
    // golden bytes would not match.
    out.setVersion(QDataStream::Qt_3_3);
    out << value;
    return bytes;
}

template <class T>
QDataStream::Status Decode(const QByteArray& bytes, T& value)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_3_3);
    in >> value;
    // The status is returned so tests can tell a good read from a refused one.
    return in.status();
}

QByteArray Hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// The bytes of the double 1.0, repeated in several golden strings.
const char* const OneD = "3ff0000000000000";

} // namespace

TEST(RecordEncodingsTest, BusGoldenBytesWithoutLoad)
{
    PTIBus bus;
    bus.I() = 7;
    bus.NAME() = "'AB'";
    bus.BASKV() = 1.0;
    bus.IDE() = 2;
    bus.BL() = 0.5;
    bus.ZONE() = 3;
    bus.VA() = -1.0;
    bus.PL() = 40;
    bus.QL() = 20;
    // Order: I, NAME (8 bytes of text), BASKV 1.0, IDE 2, a zero double, BL 0.5, an integer 1,
    // ZONE 3, then 1.0 and VA −1.0; PL and QL are not among them.
    const QByteArray expected = Hex("00000007"
                                    "00000008" "0027004100420027"
                                    "3ff0000000000000"
                                    "00000002"
                                    "0000000000000000"
                                    "3fe0000000000000"
                                    "00000001"
                                    "00000003"
                                    "3ff0000000000000"
                                    "bff0000000000000");
    EXPECT_EQ(Encode(bus).toHex(), expected.toHex());

    PTIBus target;
    target.PL() = 9;
    target.QL() = 8;
    target.VoltMag = 1.07;
    // Decoding leaves PL, QL and VoltMag as they were, so bus gets the same 9 and 8 before the
    // comparison.
    EXPECT_EQ(Decode(expected, target), QDataStream::Ok);
    bus.PL() = 9;
    bus.QL() = 8;
    EXPECT_FALSE(target != bus);
    EXPECT_EQ(target.VoltMag, 1.07);
}

TEST(RecordEncodingsTest, StringsEmptyAndNull)
{
    PTIBus bus;
    bus.NAME() = "";
    const QByteArray bytes = Encode(bus);
    // An empty record string is an empty text, not a null one.
    EXPECT_EQ(bytes.mid(4, 4).toHex(), QByteArray("00000000"));

    QByteArray nullName = bytes;
    // ffffffff is QDataStream's marking of a null string; it decodes to an empty name.
    nullName.replace(4, 4, Hex("ffffffff"));
    PTIBus target;
    EXPECT_EQ(Decode(nullName, target), QDataStream::Ok);
    EXPECT_EQ(target.NAME(), "");

    // Record strings are 8-bit: a Latin-1 character round-trips.
    bus.NAME() = "'\xe9'";
    // Length 6 for three characters, with é held as the single unit 00e9.
    EXPECT_EQ(Encode(bus).mid(4, 10).toHex(), QByteArray("00000006002700e90027"));
    EXPECT_EQ(Decode(Encode(bus), target), QDataStream::Ok);
    EXPECT_EQ(target.NAME(), "'\xe9'");
}

TEST(RecordEncodingsTest, CostCurveGoldenBytes)
{
    // A default curve writes Min and Max first, then three coefficients of 1.0.
    EXPECT_EQ(Encode(CostCurve()).toHex(),
              QByteArray("0000000000000000" "408f3f3333333333").append(QByteArray(OneD).repeated(3)));

    // Reading fills the first three coefficients and keeps the others.
    CostCurve target({9, 9, 9, 4}, 1, 2);
    EXPECT_EQ(Decode(Encode(CostCurve({5, 6, 7}, 10, 20)), target), QDataStream::Ok);
    EXPECT_EQ(target.Coefficients, (std::vector<double>{5, 6, 7, 4}));
    EXPECT_EQ(target.Min, 10);
    EXPECT_EQ(target.Max, 20);

    // A short curve is written with zeros and read into three places.
    const CostCurve shortCurve({2.5}, 0, 1);
    // mid(16) skips Min and Max; the one coefficient is followed by two zeros.
    EXPECT_EQ(Encode(shortCurve).mid(16).toHex(),
              QByteArray("4004000000000000" "0000000000000000" "0000000000000000"));
    CostCurve empty({}, 0, 0);
    EXPECT_EQ(Decode(Encode(CostCurve()), empty), QDataStream::Ok);
    EXPECT_EQ(empty, CostCurve());
}

TEST(RecordEncodingsTest, RecordSizesAndRoundTrips)
{
    PTIGenerator gen;
    gen.I() = 3;
    gen.PG() = 12.5;
    gen.STAT() = 0;
    gen.BusIndex = 2;
    gen.Cost = CostCurve();
    // 18 values: 4 ints, one string of 4 characters, 13 doubles.
    EXPECT_EQ(Encode(gen).size(), 3 * 4 + 4 + 8 + 14 * 8);
    EXPECT_EQ(Encode(gen).left(16).toHex(), QByteArray("00000003" "00000008" "0027003100200027"));
    PTIGenerator genBack;
    EXPECT_EQ(Decode(Encode(gen), genBack), QDataStream::Ok);
    EXPECT_FALSE(genBack != gen);
    // BusIndex and Cost are not in the bytes: the decoded generator keeps BusIndex −1 and a curve
    // of zeros instead of gen's 2 and default curve.
    EXPECT_EQ(genBack.BusIndex, -1);
    EXPECT_EQ(genBack.Cost, CostCurve({0, 0, 0}, 0, 0));

    PTILoad load;
    load.I() = 4;
    load.YQ() = -2.5;
    // 76 bytes; the last 8 are YQ, −2.5.
    EXPECT_EQ(Encode(load).size(), 4 + 12 + 3 * 4 + 6 * 8);
    EXPECT_EQ(Encode(load).right(8).toHex(), QByteArray("c004000000000000"));
    PTILoad loadBack;
    EXPECT_EQ(Decode(Encode(load), loadBack), QDataStream::Ok);
    EXPECT_FALSE(loadBack != load);

    PTITransformer transformer;
    transformer.BranchPart().I() = 1;
    transformer.BranchPart().RATIO() = 0.95;
    transformer.AdjustmentPart().TABLE() = 2;
    const QByteArray bytes = Encode(transformer);
    // 16 branch values then 10 adjustment values.
    EXPECT_EQ(bytes.size(), 120 + 68);
    // A transformer is its branch part's 120 bytes followed by its adjustment part's 68, so the
    // last 4 bytes are TABLE, 2.
    EXPECT_EQ(bytes.left(120), Encode(transformer.BranchPart()));
    EXPECT_EQ(bytes.mid(120), Encode(transformer.AdjustmentPart()));
    EXPECT_EQ(bytes.right(4).toHex(), QByteArray("00000002"));
    PTITransformer transformerBack;
    EXPECT_EQ(Decode(bytes, transformerBack), QDataStream::Ok);
    EXPECT_FALSE(transformerBack != transformer);
}

TEST(RecordEncodingsTest, SwitchedShuntWritesAllEightBlocks)
{
    PTISwitchedShunt shunt;
    shunt.I() = 5;
    shunt.noBlocks() = 2;
    shunt.N(0) = 1;
    shunt.B(0) = 0.5;
    shunt.N(7) = 3;
    shunt.B(7) = -1.0;
    const QByteArray bytes = Encode(shunt);
    // 144 bytes: all eight N and B blocks are written although noBlocks is 2.
    EXPECT_EQ(bytes.size(), 3 * 4 + 4 * 8 + 8 * 4 + 8 * 8 + 4);
    // N values are integers from offset 44, four bytes apart, so N(7) sits at 44 + 28 = 72.
    EXPECT_EQ(bytes.mid(44, 4).toHex(), QByteArray("00000001"));
    EXPECT_EQ(bytes.mid(72, 4).toHex(), QByteArray("00000003"));
    // B values are doubles from offset 76, eight bytes apart, so B(7) sits at 76 + 56 = 132.
    EXPECT_EQ(bytes.mid(76, 8).toHex(), QByteArray("3fe0000000000000"));
    EXPECT_EQ(bytes.mid(132, 8).toHex(), QByteArray("bff0000000000000"));
    EXPECT_EQ(bytes.right(4).toHex(), QByteArray("00000002"));
    PTISwitchedShunt back;
    EXPECT_EQ(Decode(bytes, back), QDataStream::Ok);
    EXPECT_FALSE(back != shunt);
}

TEST(RecordEncodingsTest, DamagedShuntBlockCountIsRefused)
{
    PTISwitchedShunt shunt;
    for (int blocks : {-1, 9, 1000000}) {
        QByteArray bytes = Encode(shunt);
        // The last 4 bytes are the block count; it is overwritten with a value outside 0 to 8.
        bytes.replace(bytes.size() - 4, 4, Encode(qint32(blocks)));
        PTISwitchedShunt target;
        target.noBlocks() = 3;
        EXPECT_EQ(Decode(bytes, target), QDataStream::ReadCorruptData) << blocks;
        // A refused read keeps the target's own count of 3.
        EXPECT_EQ(target.noBlocks(), 3) << blocks;
    }
}

TEST(RecordEncodingsTest, BranchAndAdjustmentFieldOrder)
{
    PTIBranch branch;
    branch.I() = 1;
    branch.J() = 2;
    branch.CKT() = "'1 '";
    branch.BJ() = 0.25;
    branch.ST() = 0;
    const QByteArray bytes = Encode(branch);
    // I, J and then CKT as length 8 and four characters.
    EXPECT_EQ(bytes.left(20).toHex(), QByteArray("00000001" "00000002" "00000008" "0027003100200027"));
    EXPECT_EQ(bytes.mid(20, 8).toHex(), QByteArray("bff0000000000000"));  // R
    // The branch ends with BJ 0.25 and ST 0.
    EXPECT_EQ(bytes.right(12).toHex(), QByteArray("3fd0000000000000" "00000000"));

    PTITransformerAdjustment adjustment;
    adjustment.ICONT() = 9;
    const QByteArray adjustmentBytes = Encode(adjustment);
    EXPECT_EQ(adjustmentBytes.mid(20, 4).toHex(), QByteArray("00000009"));
    // RMA follows ICONT; its default is 1.5.
    EXPECT_EQ(adjustmentBytes.mid(24, 8).toHex(), QByteArray("3ff8000000000000"));  // RMA 1.5
    PTITransformerAdjustment back;
    back.ICONT() = 0;
    EXPECT_EQ(Decode(adjustmentBytes, back), QDataStream::Ok);
    // Decoding restores ICONT 9 over the 0 that back held.
    EXPECT_TRUE(back == adjustment);
}
