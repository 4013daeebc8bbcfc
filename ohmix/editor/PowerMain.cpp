/*
 * Builds the editor's main window: a 710 by 530 white scene shown through a CanvasView, menus and
 * a toolbar filled with actions found by object name, and a status bar with a zoom label. The
 * constructor marks the editor network as not built, attaches it, and installs the file's
 * CanvasRefresh as EditorRefreshHook. Closing and destruction clear that hook and EditorWindow
 * only when they point here. A disabled view counts as a run in progress, during which help and
 * closing do nothing.
 */
#include "PowerMain.h"

#include <QAction>
#include <QCloseEvent>
#include <QGraphicsScene>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>

#include "CanvasRefresh.h"
#include "CanvasView.h"
#include "EditorGlobals.h"
#include "EditorPictures.h"
#include "EditorNetwork.h"
#include "NetSettings.h"
#include "Prefs.h"
#include "QMenuBar2.h"
#include "UserDialogs.h"

namespace {

// Has file scope, so the hook's pointer stays valid after the window is gone. The window compares
// against its address before clearing the hook.
CanvasRefresh Refresh;

} // namespace

// The console names the window "Net Editor"; without a name it is "PowerMain".
PowerMain::PowerMain(QWidget* parent, const char* name, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
{
    canvas = new QGraphicsScene(0, 0, 710, 530);
    canvas->setBackgroundBrush(Qt::white);
    setObjectName(name ? name : "PowerMain");
    setWindowTitle("K A V R I N");
    EditorNetValid = false;
    EditorNetBuilt = false;
    AttachEditorNetwork(&EditorNet);
    EditorNet.GBMade = false;
    EditorNet.Loaded = false;
    EditorNet.Valid = false;
    canvasView = new CanvasView(canvas, this);
    setCentralWidget(canvasView);
    // Must run before the menus and toolbar, which look up actions by object name. action()
    // returns null for any name with no matching child.
    createActions();
    createMenus();
    createToolBar();
    createStatusBar();
    readSettings();
    setWindowIcon(EditorWindowIcon());
    // Kept so runConfigParams can tell whether the base changed.
    mvaBase = GlobalNetSettings.MVABase;
    EditorRefreshHook = &Refresh;
}

PowerMain::~PowerMain()
{
    if (EditorRefreshHook == &Refresh)
        EditorRefreshHook = nullptr;
    DetachEditorNetwork(&EditorNet);
    // The network points into the items' records: forget them first.
    EditorNet.Empty();
    // The view goes before the scene it shows.
    delete canvasView;
    canvasView = nullptr;
    delete canvas;
    if (EditorWindow == this)
        EditorWindow = nullptr;
}

QAction* PowerMain::action(const char* name) const { return findChild<QAction*>(name); }

// The view being disabled is what marks a run as in progress.
bool PowerMain::runInProgress() const { return !canvasView->isEnabled(); }

void PowerMain::createMenus()
{
    auto* bar = new QMenuBar2(this);
    bar->setObjectName("MenuBar");
    setMenuBar(bar);
    // A null name in the list becomes a separator.
    auto add = [this](QMenu* menu, std::initializer_list<const char*> names) {
        for (const char* name : names) {
            if (name)
                menu->addAction(action(name));
            else
                menu->addSeparator();
        }
    };
    QMenu* file = bar->addMenu(tr("&File"));
    add(file, {"fileNewAction", "fileOpenAction", "fileCloseCase", nullptr, "fileSaveAction",
               "fileSaveAsAction"});
    QMenu* exportMenu = file->addMenu(tr("Export"));
    add(exportMenu, {"fileSaveCaseAction", "fileExportImage", "fileExportMat"});
    recentFilesMenu = file->addMenu(tr("Recent Files"));
    QMenu* edit = bar->addMenu(tr("&Edit"));
    add(edit, {nullptr, "cutAction", "copyAction", "pasteAction", nullptr, "addBusAction",
               "addBrunchAction", "addGeneratorAction", "addLoadAction", "addCapacitorAction",
               "addTransformerAction", "deleteAction", nullptr, "rotateCWAction",
               "rotateCCWAction", "flipAction", nullptr, "bringToFrontAction",
               "sendToBackAction", nullptr, "actionConfig"});
    QMenu* run = bar->addMenu(tr("&Run"));
    add(run, {"actionNewtonRaphsonPF", "actionDCOPFFlexG", "actionDCOPFFlexD",
              "actionDCOPFFlexGD"});
    QMenu* view = bar->addMenu(tr("&View"));
    add(view, {"zoomInAction", "zoomOutAction", nullptr, "Snap"});
    QMenu* help = bar->addMenu(tr("&Help"));
    add(help, {"helpAboutAction"});
    // Opening or moving through a menu ends an add mode.
    for (QMenu* menu : {file, edit, run, view, help}) {
        connect(menu, &QMenu::aboutToShow, canvasView, &CanvasView::unsetAddAction);
        connect(menu, &QMenu::hovered, canvasView, &CanvasView::unsetAddAction);
    }
}

void PowerMain::createToolBar()
{
    QToolBar* bar = addToolBar(tr("Tools"));
    bar->setObjectName("toolbar");
    for (const char* name :
         {"fileNewAction", "fileOpenAction", "fileSaveAction", "", "cutAction", "copyAction",
          "pasteAction", "", "addBusAction", "addBrunchAction", "addGeneratorAction",
          "addLoadAction", "addCapacitorAction", "addTransformerAction", "deleteAction", "",
          "rotateCWAction", "rotateCCWAction", "", "zoomInAction", "zoomOutAction"}) {
        // Here an empty string, not null, marks a separator.
        if (*name)
            bar->addAction(action(name));
        else
            bar->addSeparator();
    }
}

void PowerMain::createStatusBar()
{
    zoomLabel = new QLabel(tr("Zoom = 100%"), this);
    statusBar()->addPermanentWidget(zoomLabel, 0);
    statusBar()->showMessage("KAVRIN");
}

void PowerMain::helpAbout()
{
    if (runInProgress())
        return;
    Dialogs().about(nullptr, "KAVRIN", "KAVRIN\n       Harrowgate");
}

void PowerMain::runConfigParams()
{
    // Copied before the dialog so the solver limits can be compared afterwards.
    const NetSettings before = GlobalNetSettings;
    Prefs prefs(this);
    prefs.show();
    Dialogs().exec(prefs);
    // The drawing, its runs and its exports share one base. The network
    // takes the base and the solver's limits when it is built.
    const NetSettings& now = GlobalNetSettings;
    // The base is compared with the window's stored value and the solver limits with the copy. Any
    // difference marks the network out of date.
    if (now.MVABase != mvaBase || now.NRMaxIter != before.NRMaxIter ||
        now.NRMaxPMis != before.NRMaxPMis || now.NRMaxQMis != before.NRMaxQMis ||
        now.GSMaxIter != before.GSMaxIter || now.GSMaxPMis != before.GSMaxPMis ||
        now.GSMaxQMis != before.GSMaxQMis) {
        mvaBase = now.MVABase;
        MarkEditorNetOutOfDate();
    }
}

void PowerMain::closeEvent(QCloseEvent* event)
{
    // Ignored first, so every early return keeps the window open.
    event->ignore();
    if (runInProgress())
        return;
    if (canvasView->modified) {
        const int answer = Dialogs().choice(
            this, "KAVRIN",
            "The document contained unsaved changes.\n"
            "Do you want to save the changes before exiting?",
            {"&Save", "&Discard", "&Cancel"}, 0, 2);
        // 2 is Cancel and 0 is Save; Discard (1) goes straight on to closing.
        if (answer == 2)
            return;
        // A cancelled or failed save keeps the window and its drawing.
        if (answer == 0 && !saveDocument())
            return;
    }
    // Settings are written only once the close is certain.
    writeSettings();
    statusBar()->showMessage("Exiting application...");
    if (EditorWindow == this)
        EditorWindow = nullptr;
    // The network built-ins refresh the editor only while it is open.
    if (EditorRefreshHook == &Refresh)
        EditorRefreshHook = nullptr;
    // closed is emitted after the global pointers are cleared, so receivers no longer find this
    // window in them.
    event->accept();
    emit closed();
    // Deleted once control is back in the event loop, not inside its own
    // close handler.
    deleteLater();
}
