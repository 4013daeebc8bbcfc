// The editor's network and the Run menu.

#include "PowerMain.h"

#include <vector>

#include <QApplication>
#include <QMenuBar>
#include <QStatusBar>

#include "AttachedItemHooks.h"
#include "BusItem.h"
#include "CanvasView.h"
#include "ConsoleCapture.h"
#include "ConsoleOutput.h"
#include "EditorGlobals.h"
#include "ImpedanceNotEntered.h"
#include "ItemRegistries.h"
#include "RunChecks.h"
#include "SolvedRecordFields.h"
#include "UserDialogs.h"

namespace {

// What the network wrote to the console while it was last built.
QStringList BuildReports;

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
    BuildReports.clear();
    EditorNetBuilt = true;
    if (BusItems.isEmpty()) {
        // The last bus is gone: the network must not point at its record.
        EditorNet.Empty();
        return false;
    }
    std::vector<PTIBus*> buses;
    for (BusItem* bus : BusItems)
        buses.push_back(&bus->bus);
    ConsoleCapture capture;
    EditorNet.ReadPTI(buses, RecordsOf<PTILoad>(LoadItems), RecordsOf<PTIGenerator>(GeneratorItems),
                      RecordsOf<PTIBranch>(BranchItems),
                      RecordsOf<PTITransformer>(TransformerItems),
                      RecordsOf<PTISwitchedShunt>(CapacitorItems), mvaBase);
    BuildReports = capture.lines();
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

QString RunRefusal()
{
    const QStringList problems = RunProblems(BuildReports);
    return problems.isEmpty() ? QString() : RefusalText(problems, int(problems.size()));
}

QStringList CaseNotWritten()
{
    BringEditorNetUpToDate();
    return BuildRefusals(BuildReports) + ImpedancesNotEntered();
}

namespace {

// Runs are allowed once the drawing has been saved or read whole.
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

// What a run has to say: the status text and a warning box.
void Tell(PowerMain* window, const QString& status, const QString& text)
{
    window->statusBar()->showMessage(status);
    Dialogs().warning(window, "KAVRIN", text);
}

// Solves EditorNet (built first when an edit left it out of date) and shows the
// results in the labels. A drawing with problems (RunChecks.h) is not
// solved: they are shown instead. solve returns what its result says beyond
// the labels; its status stands in the status bar, and its problem and
// whatever the solver wrote to the console are shown in a box.
template <typename Solve>
void Run(PowerMain* window, const char* status, Solve solve)
{
    if (Refused(window))
        return;
    BeginRun(window, status);
    BringEditorNetUpToDate();
    const QStringList problems = RunProblems(BuildReports);
    if (!problems.isEmpty()) {
        EndRun(window);
        ConsoleWrite((RunRefusal() + "\n").toStdString());
        Tell(window, "Invalid network: " + problems.first(), RefusalText(problems, ShownProblems));
        return;
    }
    RunOutcome outcome;
    QStringList said;
    {
        ConsoleCapture capture;
        outcome = solve();
        said = capture.lines();
    }
    if (!outcome.problem.isNull())
        said << outcome.problem;
    UpdateDataLabels();
    window->statusBar()->showMessage(!outcome.status.isNull() ? outcome.status
                                     : said.isEmpty()         ? QString("KAVRIN")
                                                              : said.first().section('\n', 0, 0));
    EndRun(window);
    if (!said.isEmpty())
        Dialogs().warning(window, "KAVRIN", said.join("\n"));
}

} // namespace

void PowerMain::runNewtonRaphsonPF()
{
    Run(this, "Running NRPF...  Please wait...", [] {
        // The network writes back also what did not converge; the drawing
        // keeps only a solution.
        const SolvedRecordFields before;
        const TNT::Matrix<double> result = EditorNet.NewtonRaphson();
        if (!NewtonRaphsonConverged(result, EditorNet))
            before.restore();
        return NewtonRaphsonOutcome(result, EditorNet);
    });
}

void PowerMain::runDCOPFFlexG()
{
    Run(this, "Running DCOPFFlexG...  Please wait...", [] {
        EditorNet.DCOPFFlexG();
        return RunOutcome();
    });
}

void PowerMain::runDCOPFFlexD()
{
    Run(this, "Running DCOPFFlexD...  Please wait...", [] {
        EditorNet.DCOPFFlexD();
        return RunOutcome();
    });
}

void PowerMain::runDCOPFFlexGD()
{
    Run(this, "Running DCOPFFlexGD...  Please wait...", [] {
        EditorNet.DCOPFFlexGD();
        return RunOutcome();
    });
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
