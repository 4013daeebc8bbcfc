// The editor's network and the Run menu.

#include "PowerMain.h"

#include <vector>

#include <QStatusBar>

#include "AttachedItemHooks.h"
#include "BusItem.h"
#include "EditorGlobals.h"
#include "ItemRegistries.h"

namespace {

template <typename Record, typename Registry>
std::vector<Record*> RecordsOf(const Registry& registry)
{
    std::vector<Record*> records;
    for (auto* item : registry)
        if (Record* record = NetRecordOf(item))
            records.push_back(record);
    return records;
}

} // namespace

bool PowerMain::buildNet()
{
    if (BusItems.isEmpty()) {
        // The last bus is gone: the network must not point at its record.
        EditorNet.Empty();
        return false;
    }
    std::vector<PTIBus*> buses;
    for (BusItem* bus : BusItems)
        buses.push_back(&bus->bus);
    EditorNet.ReadPTI(buses, RecordsOf<PTILoad>(LoadItems), RecordsOf<PTIGenerator>(GeneratorItems),
                      RecordsOf<PTIBranch>(BranchItems),
                      RecordsOf<PTITransformer>(TransformerItems),
                      RecordsOf<PTISwitchedShunt>(CapacitorItems), 100.0);
    return true;
}

void UpdateDataLabels()
{
    for (BusItem* item : BusItems)
        item->dataLabel();
    for (LoadItem* item : LoadItems)
        ItemOf(item)->dataLabel();
    for (GeneratorItem* item : GeneratorItems)
        ItemOf(item)->dataLabel();
    for (BranchItem* item : BranchItems)
        ItemOf(item)->dataLabel();
    for (TransformerItem* item : TransformerItems)
        ItemOf(item)->dataLabel();
    for (CapacitorItem* item : CapacitorItems)
        ItemOf(item)->dataLabel();
}

namespace {

// The Run slots solve only a network that a save has declared valid; the
// solver runs themselves are not part of this build yet.
void RefuseInvalid(PowerMain* window)
{
    if (!EditorNetValid)
        window->statusBar()->showMessage("Invalid network...");
}

} // namespace

void PowerMain::runNewtonRaphsonPF() { RefuseInvalid(this); }
void PowerMain::runGaussSeidelPF() { RefuseInvalid(this); }
void PowerMain::runDCOPFFlexG() { RefuseInvalid(this); }
void PowerMain::runDCOPFFlexD() { RefuseInvalid(this); }
void PowerMain::runDCOPFFlexGD() { RefuseInvalid(this); }
void PowerMain::runGAOPF() { RefuseInvalid(this); }
