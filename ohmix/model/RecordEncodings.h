#ifndef OHMIX_MODEL_RECORDENCODINGS_H
#define OHMIX_MODEL_RECORDENCODINGS_H

#include <QDataStream>

#include <rawcase/PTITransformerAdjustment.h>

#include "CostCurve.h"
#include "PTIBranch.h"
#include "PTIBus.h"
#include "PTIGenerator.h"
#include "PTILoad.h"
#include "PTISwitchedShunt.h"
#include "PTITransformer.h"

// Encodings of the element records and cost curves in case documents: each
// writes its fields in a fixed order as 32-bit ints, 8-byte doubles and
// QStrings (the record's 8-bit string widened as Latin-1, quotes kept), and
// reads them back in the same order into an existing object, changing only
// the fields written. Documents use data-stream version Qt_3_3, big-endian.
//
// PTIBus: I, NAME, BASKV, IDE, GL, BL, AREA, ZONE, VM, VA (PL and QL are not
// written and keep their values on reading).
QDataStream& operator<<(QDataStream& s, const PTIBus& bus);
QDataStream& operator>>(QDataStream& s, PTIBus& bus);
// PTIBranch: the 16 record fields in record order.
QDataStream& operator<<(QDataStream& s, const PTIBranch& branch);
QDataStream& operator>>(QDataStream& s, PTIBranch& branch);
// PTIGenerator: the 18 record fields in record order (not the cost curve).
QDataStream& operator<<(QDataStream& s, const PTIGenerator& gen);
QDataStream& operator>>(QDataStream& s, PTIGenerator& gen);
// PTILoad: the 11 record fields in record order (not the demand curve).
QDataStream& operator<<(QDataStream& s, const PTILoad& load);
QDataStream& operator>>(QDataStream& s, PTILoad& load);
// PTITransformerAdjustment: the 10 record fields in record order.
QDataStream& operator<<(QDataStream& s, const PTITransformerAdjustment& adjustment);
QDataStream& operator>>(QDataStream& s, PTITransformerAdjustment& adjustment);
// PTISwitchedShunt: I, MODSW, VSWHI, VSWLO, SWREM, VDES, BINIT, all eight N,
// all eight B, noBlocks. A noBlocks outside 0..8 is refused: the stream's
// status becomes ReadCorruptData and noBlocks keeps its value.
QDataStream& operator<<(QDataStream& s, const PTISwitchedShunt& shunt);
QDataStream& operator>>(QDataStream& s, PTISwitchedShunt& shunt);
// PTITransformer: the branch record, then the adjustment record.
QDataStream& operator<<(QDataStream& s, const PTITransformer& transformer);
QDataStream& operator>>(QDataStream& s, PTITransformer& transformer);
// CostCurve: Min, Max, c0, c1, c2. Writing takes a missing coefficient as 0;
// reading fills the first three places, extending a shorter list to three.
QDataStream& operator<<(QDataStream& s, const CostCurve& curve);
QDataStream& operator>>(QDataStream& s, CostCurve& curve);

#endif
