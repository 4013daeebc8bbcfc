#ifndef OHMIX_EVERY_KIND_DOCUMENT_H
#define OHMIX_EVERY_KIND_DOCUMENT_H

#include <QPointF>

#include "DocumentBytes.h"

// A small case document holding one item of every kind, written field by
// field in the documented layout. Bus 1 (the swing bus, bar (100, 100) to
// (148, 100)) has a custom label and a generator; bus 2 (bar (300, 100) to
// (348, 100)) a data label, a load and a capacitor; a branch with one bend
// and a transformer with two bends join them. Each builder takes what the
// refusal cases vary; the label positions lie where no reader needs to move
// them (a load's label and a data bus label are pulled into their zones).

// Custom text "Plant", label at `label`.
inline QByteArray CustomLabelBus(qint32 number = 1, QPointF label = {160.5, 70.25})
{
    DocumentBytes b;
    b.i32s({100, 100, 148, 100}).i32(0)                      // bar ends, label angle
        .i32(number).text("'ONE     '").f64(138.0).i32(3)      // I, NAME, BASKV, IDE
        .f64s({0.0, 0.0}).i32s({1, 1}).f64s({1.06, 0.0})       // GL, BL, AREA, ZONE, VM, VA
        .label(label.x(), label.y(), true, false, false)
        .flag(true).text("Plant");
    return b.bytes;
}

// Its label's top-left corner at the bar's middle lies in the bar's zone
// whatever the text's size.
inline QByteArray DataLabelBus(qint32 number = 2, QPointF label = {324.0, 100.0})
{
    DocumentBytes b;
    b.i32s({300, 100, 348, 100}).i32(0)
        .i32(number).text("'TWO     '").f64(138.0).i32(1)
        .f64s({0.0, 0.0}).i32s({1, 1}).f64s({1.0, -2.5})
        .label(label.x(), label.y(), true, false, false)
        .flag(false);
    return b.bytes;
}

// Box (112, 68) above bus 1's bar, label swapped.
inline QByteArray Generator(qint32 bus = 1, QPointF label = {124.0, 40.5})
{
    DocumentBytes b;
    b.i32s({112, 68, 0})                                           // box corner, angle
        .i32(bus).text("'1 '").f64s({50.0, 10.0, 100.0, -100.0, 1.06})   // I, ID, PG..VS
        .i32(0).f64s({100.0, 0.0, 1.0, 0.0, 0.0, 1.0})               // IREG, MBASE..GTAP
        .i32(1).f64s({100.0, 200.0, 0.0})                            // STAT, RMPCT, PT, PB
        .f64s({0.0, 200.0, 5.0, 20.0, 0.01})                         // cost: min, max, c0..c2
        .label(label.x(), label.y(), true, true, false);
    return b.bytes;
}

// Box (312, 68) above bus 2's bar; the label 12 px left of the box's corner
// has its centre in the box's label zone, horizontal.
inline QByteArray Load(qint32 bus = 2, const char* id = "'1 '", QPointF label = {300.0, 68.0})
{
    DocumentBytes b;
    b.i32s({312, 68, 0})
        .i32(bus).text(id).i32s({1, 1, 1})                           // I, ID, STATUS, AREA, ZONE
        .f64s({30.0, 10.0, 0.0, 0.0, 0.0, 0.0})                      // PL, QL, IP, IQ, YP, YQ
        .f64s({0.0, 50.0, 0.0, 40.0, -0.1})
        .label(label.x(), label.y(), true, false, true);
    return b.bytes;
}

// Box (324, 101) below bus 2's bar (angle 180), one block of 2 x 6 Mvar.
inline QByteArray Capacitor(qint32 bus = 2, qint32 blocks = 1, QPointF label = {330.0, 140.0})
{
    DocumentBytes b;
    b.i32s({324, 101, 180})
        .i32s({bus, 1}).f64s({1.1, 0.9}).i32(0).f64s({1.0, 12.0})   // I, MODSW, VSWHI, VSWLO, SWREM, VDES, BINIT
        .i32s({2, 0, 0, 0, 0, 0, 0, 0})                              // N1..N8
        .f64s({6.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0})              // B1..B8
        .i32(blocks)
        .label(label.x(), label.y(), false, false, false);
    return b.bytes;
}

// (110, 100) to (310, 100), bent at (210, 150); the label on the first segment.
inline QByteArray Branch(qint32 from = 1, qint32 to = 2, qint32 segments = 2,
                         QPointF label = {200.0, 160.5})
{
    DocumentBytes b;
    b.i32s({110, 100, 310, 100})
        .i32s({from, to}).text("'1 '")                               // I, J, CKT
        .f64s({0.01, 0.1, 0.02, 100.0, 110.0, 120.0, 1.0, 0.0})      // R, X, B, RATEA..C, RATIO, ANGLE
        .f64s({0.0, 0.0, 0.0, 0.0}).i32(1)                           // GI, BI, GJ, BJ, ST
        .i32(segments)
        .i32s({210, 150}).flag(true)                                 // bend, label here
        .label(label.x(), label.y(), true, false, false);
    return b.bytes;
}

// (140, 100) down to (140, 200), across to (340, 200), up to (340, 100): the
// label on the first segment, the symbol on the second.
inline QByteArray Transformer(qint32 from = 1, qint32 to = 2, qint32 segments = 3,
                              QPointF label = {150.0, 140.0})
{
    DocumentBytes b;
    b.i32s({140, 100, 340, 100})
        .i32s({from, to}).text("'2 '")
        .f64s({0.005, 0.05, 0.0, 150.0, 160.0, 170.0, 1.05, 0.0})
        .f64s({0.0, 0.0, 0.0, 0.0}).i32(1)
        .i32s({from, to}).text("'2 '").i32(0)                        // adjustment: I, J, CKT, ICONT
        .f64s({1.1, 0.9, 1.05, 0.95, 0.00625}).i32(0)                // RMA, RMI, VMA, VMI, STEP, TABLE
        .i32(segments)
        .i32s({140, 200}).flag(false).flag(true)                     // bend, symbol, label
        .i32s({340, 200}).flag(true).flag(false)
        .label(label.x(), label.y(), true, false, false);
    return b.bytes;
}

inline DocumentLayout EveryKindDocument()
{
    DocumentLayout d;
    d.records[Buses] = {CustomLabelBus(), DataLabelBus()};
    d.records[Generators] = {Generator()};
    d.records[Loads] = {Load()};
    d.records[Capacitors] = {Capacitor()};
    d.records[Branches] = {Branch()};
    d.records[Transformers] = {Transformer()};
    return d;
}

#endif
