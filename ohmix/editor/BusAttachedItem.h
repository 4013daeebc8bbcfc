#ifndef OHMIX_EDITOR_BUSATTACHEDITEM_H
#define OHMIX_EDITOR_BUSATTACHEDITEM_H

#include <algorithm>
#include <string>
#include <vector>

#include <QDataStream>
#include <QMap>

#include "BusBoxItem.h"
#include "BusItem.h"
#include "CircuitIdentifiers.h"
#include "ItemRegistries.h"

// What generators, loads and capacitors share beyond their box: the bus
// number their record holds, the registry `Items` that keys them and their
// bus's list `OnBus` of them. Kind gives its key under a bus number
// (keyAt); a kind of which a bus holds several also gives its identifier
// (identifier), quoted as the record stores it.
template <class Kind, class Key, QMap<Key, Kind*>& Items, std::vector<Kind*> BusItem::*OnBus>
class BusAttachedItem : public BusBoxItem {
public:
    // Enters the registry, the bus's list and the view's extent.
    void attach()
    {
        Items.insert(self().keyAt(*busNumber), &self());
        (bus->*OnBus).push_back(&self());
        enterViewExtent();
    }

    void busRenumbered(const int& newNumber) override
    {
        MoveInRegistry(Items, self().keyAt(*busNumber), self().keyAt(newNumber), &self());
        *busNumber = newNumber;
    }

    // False when another item of the bus holds the identifier.
    bool isIdUnique(const std::string& id) const
    {
        if (!bus)
            return true;
        const std::vector<Kind*>& onBus = bus->*OnBus;
        return std::none_of(onBus.begin(), onBus.end(), [this, &id](const Kind* other) {
            return other != &self() && other->identifier() == id;
        });
    }

    // Re-keys the registry after the identifier changed from oldId.
    void idChanged(const std::string& oldId)
    {
        MoveInRegistry(Items, Key{*busNumber, oldId}, self().keyAt(*busNumber), &self());
    }

    // The item's record of a case document: the head, its own parts (its
    // record, a cost curve), the label part.
    template <class... Parts>
    void writeDocument(QDataStream& s, const Parts&... parts) const
    {
        writeHead(s);
        (s << ... << parts);
        writeLabelPart(s);
    }
    // Reads that record; true when the item took its bus (attach follows).
    template <class... Parts>
    bool readDocument(QDataStream& s, Parts&... parts)
    {
        readHead(s);
        (s >> ... >> parts);
        return readLabelPartAndAttach(s, *busNumber);
    }

    // The bus number in the item's record.
    int* busNumber = nullptr;

protected:
    BusAttachedItem(QGraphicsScene* scene, int& recordBusNumber)
        : BusBoxItem(scene), busNumber(&recordBusNumber)
    {
    }

    // An item to be read from a case document: its label at the origin,
    // angle 0, shown.
    void awaitRead()
    {
        label.setPosition(0, 0);
        setAngle(0);
        show();
    }

    // The first editor identifier that no other item of the bus holds.
    std::string firstFreeIdentifier() const
    {
        for (int n = 1;; ++n)
            if (const std::string id = EditorIdentifier(n); isIdUnique(id))
                return id;
    }

    // Leaves the bus's list and the registry.
    void detach()
    {
        if (bus) {
            std::vector<Kind*>& onBus = bus->*OnBus;
            onBus.erase(std::remove(onBus.begin(), onBus.end(), &self()), onBus.end());
        }
        LeaveRegistry(Items, self().keyAt(*busNumber), &self());
    }

private:
    Kind& self() { return static_cast<Kind&>(*this); }
    const Kind& self() const { return static_cast<const Kind&>(*this); }
};

#endif
