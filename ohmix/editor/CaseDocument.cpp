/*
 * Writes a case document and builds its items back from one. The header holds the magic number and
 * the stream version offset by DocumentVersionBase. The six sections follow in the same fixed
 * order on writing and building, buses first.
 */
#include "CaseDocument.h"

#include "BranchItem.h"
#include "BusItem.h"
#include "CapacitorItem.h"
#include "GeneratorItem.h"
#include "ItemRegistries.h"
#include "LoadItem.h"
#include "TransformerItem.h"

namespace {

template <class Registry>
void WriteSection(QDataStream& s, const Registry& registry)
{
    // Each section holds the magic number, the count, and then each item's own encoding in
    // registry iteration order.
    s << DocumentMagic << qint32(registry.size());
    for (const auto* item : registry)
        s << *item;
}

// Makes `count` items of one kind on the scene, each read by its loading
// constructor and operator>>; an item whose record is refused is deleted.
template <class ItemType>
bool BuildSection(QGraphicsScene* scene, QDataStream& s)
{
    qint32 magic = 0;
    quint32 count = 0;
    s >> magic >> count;
    if (s.status() != QDataStream::Ok || magic != DocumentMagic)
        return false;
    for (quint32 i = 0; i < count; ++i) {
        auto* item = new ItemType(scene);
        s >> *item;
        // Building stops at the first bad record. Only the item just made is deleted, and items
        // built earlier stay on the scene.
        if (s.status() != QDataStream::Ok) {
            delete item;
            return false;
        }
    }
    return true;
}

} // namespace

void WriteDocumentHeader(QDataStream& s)
{
    // For example, stream version 6 is stored as 116.
    s << DocumentMagic << qint16(DocumentVersionBase + s.version());
}

DocumentHeader ReadDocumentHeader(QDataStream& s)
{
    qint32 magic = 0;
    quint16 version = 0;
    s >> magic >> version;
    // A stored version of DocumentVersionBase or less is reported as not a document.
    if (s.status() != QDataStream::Ok || magic != DocumentMagic ||
        version <= DocumentVersionBase)
        return DocumentHeader::NotDocument;
    if (version > DocumentVersionBase + DocumentStreamVersion)
        return DocumentHeader::TooRecent;
    // The offset is removed again, so for example 116 sets the stream back to version 6.
    s.setVersion(version - DocumentVersionBase);
    return DocumentHeader::Readable;
}

void WriteCaseDocument(QDataStream& s)
{
    WriteSection(s, BusItems);
    WriteSection(s, GeneratorItems);
    WriteSection(s, LoadItems);
    WriteSection(s, CapacitorItems);
    WriteSection(s, BranchItems);
    WriteSection(s, TransformerItems);
}

bool BuildCaseDocument(QGraphicsScene* scene, QDataStream& s)
{
    // The && chain stops at the first section that fails.
    return BuildSection<BusItem>(scene, s) && BuildSection<GeneratorItem>(scene, s) &&
           BuildSection<LoadItem>(scene, s) && BuildSection<CapacitorItem>(scene, s) &&
           BuildSection<BranchItem>(scene, s) && BuildSection<TransformerItem>(scene, s);
}
