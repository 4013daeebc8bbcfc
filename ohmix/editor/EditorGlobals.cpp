/*
 * Holds the editor's shared state: the one window, its network with the built flag, and the buses
 * picked by the add modes. Every helper that reaches the window checks for it first and does
 * nothing, or returns null, without one.
 */
#include "EditorGlobals.h"

#include <QAction>
#include <QStatusBar>

#include "CanvasView.h"
#include "PowerMain.h"

PowerMain* EditorWindow = nullptr;
Net EditorNet;
bool EditorNetBuilt = false;
bool EditorNetValid = false;
BusItem* FirstPickedBus = nullptr;
BusItem* SecondPickedBus = nullptr;
QPoint FirstPickPoint;

QAction* EditorAction(const char* name)
{
    return EditorWindow ? EditorWindow->findChild<QAction*>(name) : nullptr;
}

void MarkEditorNetOutOfDate()
{
    // Emptying comes first, so that no record of a deleted item is reached before the next build.
    EditorNet.Empty();
    EditorNetBuilt = false;
}

void BringEditorNetUpToDate()
{
    // A build happens only once per run of edits; the build is what sets EditorNetBuilt again.
    if (EditorWindow && !EditorNetBuilt)
        EditorWindow->buildNet();
}

CanvasView* EditorView() { return EditorWindow ? EditorWindow->canvasView : nullptr; }

void EditorStatus(const QString& text)
{
    if (EditorWindow)
        EditorWindow->statusBar()->showMessage(text);
}

void MarkDrawingModified()
{
    if (CanvasView* view = EditorView())
        view->modified = true;
}

void GiveLabelKeyTo(const char* name)
{
    // One key for both: Qt ignores a shortcut that two actions hold.
    for (const char* each : {"showLabelAction", "hideLabelAction"})
        if (QAction* action = EditorAction(each))
            action->setShortcut(qstrcmp(each, name) == 0 ? QKeySequence(QObject::tr("F11"))
                                                         : QKeySequence());
}
