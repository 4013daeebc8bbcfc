// The editor's network and the Run menu.

#include "PowerMain.h"

#include <vector>

#include <QApplication>
#include <QMenuBar>
#include <QStatusBar>

#include "AttachedItemHooks.h"
#include "BusItem.h"
#include "CanvasView.h"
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
                      RecordsOf<PTISwitchedShunt>(CapacitorItems), mvaBase);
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

// Runs are allowed only on a network that a save declared valid.
bool Refused(PowerMain* window)
{
    if (EditorNetValid)
        return false;
    window->statusBar()->showMessage("Invalid network...");
    return true;
}

// The view and the menu bar stay disabled while a solver runs.
void BeginRun(PowerMain* window, const char* status)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    window->canvasView->setEnabled(false);
    window->menuBar()->setEnabled(false);
    window->statusBar()->showMessage(status);
}

void EndRun(PowerMain* window)
{
    QApplication::restoreOverrideCursor();
    window->canvasView->setEnabled(true);
    window->menuBar()->setEnabled(true);
}

// Solves EditorNet (built first unless a save built it) and shows the
// results in the labels.
template <typename Solve>
void Run(PowerMain* window, const char* status, Solve solve)
{
    if (Refused(window))
        return;
    BeginRun(window, status);
    if (!EditorNetBuilt)
        window->buildNet();
    solve();
    UpdateDataLabels();
    window->statusBar()->showMessage("KAVRIN");
    EndRun(window);
}

} // namespace

void PowerMain::runNewtonRaphsonPF()
{
    Run(this, "Running NRPF...  Please wait...", [] { EditorNet.NewtonRaphson(); });
}

void PowerMain::runDCOPFFlexG()
{
    Run(this, "Running DCOPFFlexG...  Please wait...", [] { EditorNet.DCOPFFlexG(); });
}

void PowerMain::runDCOPFFlexD()
{
    Run(this, "Running DCOPFFlexD...  Please wait...", [] { EditorNet.DCOPFFlexD(); });
}

void PowerMain::runDCOPFFlexGD()
{
    Run(this, "Running DCOPFFlexGD...  Please wait...", [] { EditorNet.DCOPFFlexGD(); });
}

// Shows its message and solves nothing; no menu offers it.
void PowerMain::runGaussSeidelPF()
{
    if (Refused(this))
        return;
    BeginRun(this, "Running GSPF...  Please wait...");
    EndRun(this);
}

void PowerMain::runGAOPF() { statusBar()->showMessage("runGAOPF(): Not Implemented!"); }
