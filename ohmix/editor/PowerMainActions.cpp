// The editor window's 45 actions and their connections.

#include "PowerMain.h"

#include <QAction>

#include "CanvasView.h"
#include "EditorPictures.h"

namespace {

// The state an action starts in: Enabled and Disabled give a plain action, while ToggleOn and
// ToggleOff give a checkable one, checked or unchecked. Only Disabled starts the action disabled;
// both toggle states start enabled.
enum class Start { Enabled, Disabled, ToggleOn, ToggleOff };

using WindowSlot = void (PowerMain::*)();
using ViewSlot = void (CanvasView::*)();
using ViewToggle = void (CanvasView::*)(bool);

// One row of Actions, which createActions turns into one QAction. menuText becomes the action's
// text, and text becomes both its icon text and its tool tip. A null accel or icon leaves the
// action without a shortcut or without an icon.
struct ActionSpec {
    const char* name;
    const char* text;
    const char* menuText;
    // Where two actions once shared a key, the first of the pair keeps it
    // ("Ctrl+P": PTI23 export, not Flip; "Ctrl+L": Power Flows, not Rotate
    // Counterclockwise); Qt refuses an ambiguous shortcut altogether.
    const char* accel;
    const char* icon;
    // Each non-null slot of the three is connected by the loop. A row with all three null (Save Y,
    // Save J, Save Flows, Exit, Snap) gets no slot from the loop; Exit and Snap are wired after
    // it.
    WindowSlot windowSlot;
    ViewSlot viewSlot;
    // Connected to toggled, so the view slot receives the new checked state rather than a bare
    // trigger.
    ViewToggle viewToggle;
    // Also connects triggered to CanvasView::unsetAddAction, after the row's own slot. Qt calls
    // slots in the order they were connected, so the command runs first and add mode is cleared
    // afterwards. The add rows keep this false, so that picking an add tool does not cancel it at
    // once.
    bool clearsAddMode;
    Start start;
};

// The table order is the creation order and the order in which the actions are added to the
// window. The name strings are what action() is later asked for, so a rename must change both
// places. Every add tool but Add Bus starts disabled. Close reuses fileNew, so it asks about
// unsaved changes exactly as New does.
const ActionSpec Actions[] = {
    {"fileNewAction", "New", "&New", "Ctrl+N", "filenew", &PowerMain::fileNew, nullptr, nullptr, true, Start::Enabled},
    {"fileOpenAction", "Open", "&Open", "Ctrl+O", "fileopen", &PowerMain::fileOpen, nullptr, nullptr, true, Start::Enabled},
    {"fileSaveAction", "Save", "&Save", "Ctrl+S", "filesave", &PowerMain::fileSave, nullptr, nullptr, true, Start::Enabled},
    {"fileSaveAsAction", "Save As", "Save &As...", nullptr, nullptr, &PowerMain::fileSaveAs, nullptr, nullptr, true, Start::Enabled},
    {"fileExportImage", "Image", "&Image", "Ctrl+E", nullptr, &PowerMain::exportImage, nullptr, nullptr, true, Start::Enabled},
    {"fileExportMat", "MatPower", "&MatPower", "Ctrl+M", nullptr, &PowerMain::exportMat, nullptr, nullptr, true, Start::Enabled},
    {"fileSaveCaseAction", "PTI23", "&PTI23", "Ctrl+P", nullptr, &PowerMain::fileSaveCase, nullptr, nullptr, true, Start::Enabled},
    {"fileSaveY", "Admittance", "&Admittance", "Ctrl+A", nullptr, nullptr, nullptr, nullptr, false, Start::Enabled},
    {"fileSaveJ", "Jacobian", "&Jacobian", "Ctrl+J", nullptr, nullptr, nullptr, nullptr, false, Start::Enabled},
    {"fileSaveFlows", "Power Flows", "Power F&lows", "Ctrl+L", nullptr, nullptr, nullptr, nullptr, false, Start::Enabled},
    {"fileCloseCase", "Close", "&Close", "Ctrl+W", nullptr, &PowerMain::fileNew, nullptr, nullptr, true, Start::Enabled},
    {"exitPowerAction", "Exit", "E&xit", "Ctrl+Q", "exit", nullptr, nullptr, nullptr, false, Start::Enabled},
    {"cutAction", "Cut", "&Cut", "Ctrl+X", "editcut", nullptr, &CanvasView::cutItem, nullptr, true, Start::Enabled},
    {"copyAction", "Copy", "C&opy", "Ctrl+C", "editcopy", nullptr, &CanvasView::copyItem, nullptr, true, Start::Enabled},
    {"pasteAction", "Paste", "&Paste", "Ctrl+V", "editpaste", nullptr, &CanvasView::pasteItem, nullptr, true, Start::Enabled},
    {"addBusAction", "Add Bus", "Add Bus", "Ctrl+Shift+B", "addbus", nullptr, &CanvasView::addBus, nullptr, false, Start::Enabled},
    {"addBrunchAction", "Add Branch", "Add Branch", "Ctrl+Shift+R", "addbranch", nullptr, &CanvasView::addBranch, nullptr, false, Start::Disabled},
    {"addGeneratorAction", "Add Generator", "Add Generator", "Ctrl+Shift+G", "addgenerator", nullptr, &CanvasView::addGenerator, nullptr, false, Start::Disabled},
    {"addLoadAction", "Add Load", "Add Load", "Ctrl+Shift+L", "addload", nullptr, &CanvasView::addLoad, nullptr, false, Start::Disabled},
    {"addCapacitorAction", "Add Capacitor", "Add Capacitor", "Ctrl+Shift+C", "addcapacitor", nullptr, &CanvasView::addCapacitor, nullptr, false, Start::Disabled},
    {"addTransformerAction", "Add Transformer", "Add Transformer", "Ctrl+Shift+T", "addtransformer", nullptr, &CanvasView::addTransformer, nullptr, false, Start::Disabled},
    {"deleteAction", "Delete", "&Delete", "Del", "editdelete", nullptr, &CanvasView::deleteItem, nullptr, true, Start::Disabled},
    {"rotateCWAction", "Rotate Clockwise", "Rotate Clockwise", "Ctrl+R", "rotatecw", nullptr, &CanvasView::rotateItemCW, nullptr, true, Start::Disabled},
    {"rotateCCWAction", "Rotate Counterclockwise", "Rotate Counterclockwise", nullptr, "rotateccw", nullptr, &CanvasView::rotateItemCCW, nullptr, true, Start::Disabled},
    {"flipAction", "Flip", "Flip", nullptr, nullptr, nullptr, &CanvasView::flipItem, nullptr, true, Start::Disabled},
    {"zoomInAction", "Zoom In", "Zoom &In", "F8", "zoomin", nullptr, &CanvasView::zoomIn, nullptr, true, Start::Enabled},
    {"zoomOutAction", "Zoom Out", "Zoom &Out", "F9", "zoomout", nullptr, &CanvasView::zoomOut, nullptr, true, Start::Enabled},
    {"bringToFrontAction", "Bring to Front", "Bring to Front", "Ctrl+F", "bringtofront", nullptr, &CanvasView::bringToFront, nullptr, true, Start::Enabled},
    {"sendToBackAction", "Send to Back", "Send to Back", "Ctrl+B", "sendtoback", nullptr, &CanvasView::sendToBack, nullptr, true, Start::Enabled},
    {"propertiesAction", "Properties", "P&roperties", "F12", nullptr, nullptr, &CanvasView::itemProperties, nullptr, true, Start::Enabled},
    {"Snap", "Snap On", "&Snap On", nullptr, nullptr, nullptr, nullptr, nullptr, false, Start::ToggleOn},
    {"showLabelAction", "Show Label", "Show Label", nullptr, nullptr, nullptr, &CanvasView::showLabel, nullptr, false, Start::Enabled},
    {"dataLabel", "Magnitude/Angle", "Magnitude/Angle", nullptr, nullptr, nullptr, nullptr, &CanvasView::dataLabel1, false, Start::ToggleOff},
    {"customLabel", "Custom Label", "Custom Label", nullptr, nullptr, nullptr, nullptr, &CanvasView::customLabel, false, Start::ToggleOff},
    {"hideLabelAction", "Hide Label", "Hide Label", nullptr, nullptr, nullptr, &CanvasView::hideLabel, nullptr, false, Start::Enabled},
    {"swapLabelAction", "Swap Direction", "Swap Direction", nullptr, nullptr, nullptr, nullptr, &CanvasView::swapLabel, false, Start::ToggleOff},
    {"horizontalLabelAction", "Horizontal Label", "Horizontal Label", nullptr, nullptr, nullptr, &CanvasView::horizontalLabel, nullptr, false, Start::Enabled},
    {"helpAboutAction", "About", "About", nullptr, nullptr, &PowerMain::helpAbout, nullptr, nullptr, true, Start::Enabled},
    {"actionConfig", "Preferences", "Prefernces", nullptr, nullptr, &PowerMain::runConfigParams, nullptr, nullptr, true, Start::Enabled},
    {"actionNewtonRaphsonPF", "Newton-Raphson PF", "Newton-Raphson PF", nullptr, nullptr, &PowerMain::runNewtonRaphsonPF, nullptr, nullptr, true, Start::Enabled},
    {"actionGaussSeidelPF", "Gauss-Seidel PF", "Gauss-Seidel PF", nullptr, nullptr, &PowerMain::runGaussSeidelPF, nullptr, nullptr, true, Start::Enabled},
    {"actionDCOPFFlexG", "DCOPF Flexible Generation", "DCOPF Flexible Generation", nullptr, nullptr, &PowerMain::runDCOPFFlexG, nullptr, nullptr, true, Start::Enabled},
    {"actionDCOPFFlexD", "DCOPF Flexible Demand", "DCOPF Flexible Demand", nullptr, nullptr, &PowerMain::runDCOPFFlexD, nullptr, nullptr, true, Start::Enabled},
    {"actionDCOPFFlexGD", "DCOPF Flexible Generation/Demand", "DCOPF Flexible Generation/Demand", nullptr, nullptr, &PowerMain::runDCOPFFlexGD, nullptr, nullptr, true, Start::Enabled},
    {"actionGAOPF", "GAOPF", "GAOPF", nullptr, nullptr, &PowerMain::runGAOPF, nullptr, nullptr, true, Start::Disabled},
};

} // namespace

// canvasView must already exist when this runs, because view slots are connected to it as the
// receiver. The window actions only become reachable once this has run.
void PowerMain::createActions()
{
    for (const ActionSpec& spec : Actions) {
        // Parented to the window, which owns the action and deletes it along with itself.
        auto* action = new QAction(tr(spec.menuText), this);
        action->setObjectName(spec.name);
        action->setIconText(tr(spec.text));
        action->setToolTip(tr(spec.text));
        if (spec.accel)
            action->setShortcut(QKeySequence(tr(spec.accel)));
        if (spec.icon)
            action->setIcon(EditorIcon(spec.icon));
        // For example, Snap (ToggleOn) is checkable, checked and enabled; dataLabel (ToggleOff) is
        // checkable and unchecked; GAOPF (Disabled) is not checkable and is disabled.
        const bool toggle = spec.start == Start::ToggleOn || spec.start == Start::ToggleOff;
        action->setCheckable(toggle);
        // The check state is set before any connection exists, so the view's toggle slots are not
        // called for the starting state.
        action->setChecked(spec.start == Start::ToggleOn);
        action->setEnabled(spec.start != Start::Disabled);
        // Accelerators of actions in no menu still work.
        addAction(action);
        if (spec.windowSlot)
            connect(action, &QAction::triggered, this, spec.windowSlot);
        if (spec.viewSlot)
            connect(action, &QAction::triggered, canvasView, spec.viewSlot);
        if (spec.viewToggle)
            connect(action, &QAction::toggled, canvasView, spec.viewToggle);
        if (spec.clearsAddMode)
            connect(action, &QAction::triggered, canvasView, &CanvasView::unsetAddAction);
    }
    // Exit goes through QWidget::close, so the window's closeEvent override runs just as it does
    // when the window itself is closed.
    connect(action("exitPowerAction"), &QAction::triggered, this, &QWidget::close);
    // Turning Snap either on or off leaves add mode.
    connect(action("Snap"), &QAction::toggled, canvasView, &CanvasView::unsetAddAction);
}
