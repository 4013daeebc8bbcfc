#ifndef OHMIX_EDITOR_CASEDOCUMENT_H
#define OHMIX_EDITOR_CASEDOCUMENT_H

#include <QDataStream>

class QGraphicsScene;

// The case document (.nvx): a big-endian data stream holding the header
// (DocumentMagic as int32, DocumentVersionBase + the stream version as int16)
// and six sections, buses, generators, loads, capacitors, branches and
// transformers, each DocumentMagic, a count and that many item records in the
// key order of their registry. The item records are the items' own stream
// encodings.

constexpr qint32 DocumentMagic = 0x358C4E68;
constexpr int DocumentVersionBase = 110;
// The data-stream version the writer uses (version 6).
constexpr int DocumentStreamVersion = QDataStream::Qt_3_3;

enum class DocumentHeader { Readable, NotDocument, TooRecent };

// Writes the header with the stream's version.
void WriteDocumentHeader(QDataStream& s);
// Reads and checks the header; when it is readable the stream takes the
// document's data-stream version. A version from before the first stream
// version counts as no document.
DocumentHeader ReadDocumentHeader(QDataStream& s);

// The six sections from the registries.
void WriteCaseDocument(QDataStream& s);

// Decodes the six sections as plain values and checks them: section magics,
// complete records, bus numbers and item keys held once, every bus an item
// names present, at most one load on a bus, bus bars horizontal or vertical with their ends
// in order, segment counts of at least 1,
// canvas coordinates within +-CanvasCoordinateLimit. Builds nothing; when
// they pass, the stream is back at the start of the sections, so its device
// must be able to seek back. False with the stream's status telling why:
// ReadPastEnd when the data ended early or cannot be gone through again,
// ReadCorruptData otherwise.
bool CheckCaseDocument(QDataStream& s);
constexpr int CanvasCoordinateLimit = 1000000;

// Builds the items of sections that CheckCaseDocument has passed on the scene
// through their loading constructors, from the start of the sections. When
// building fails all the same, what was built is left for the caller to
// clear.
bool BuildCaseDocument(QGraphicsScene* scene, QDataStream& s);

#endif
