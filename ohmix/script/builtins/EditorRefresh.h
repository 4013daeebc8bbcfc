#ifndef OHMIX_EDITOR_REFRESH_H
#define OHMIX_EDITOR_REFRESH_H

#include <string>

class Net;

// What the network built-ins ask of the network editor: before they study
// the editor's network "enet", that it is built from the drawing as it stands
// (an edit only marks it out of date); after they change or solve a network,
// that the editor's items rebuild their labels from their records (which
// "enet" refers to), its canvas is redrawn and pending events are let
// through; a built-in that changed those records marks the drawing modified,
// so that closing the editor asks to save it. The editor window installs its
// refresh in EditorRefreshHook while it exists and removes it when it closes;
// while no editor window exists the hook is null and nothing is refreshed.
class EditorRefresh {
public:
    virtual ~EditorRefresh() = default;

    // The editor's network is built from the drawing unless it already
    // stands for the drawing as it is; the build's reports go to the console.
    virtual void BuildNetwork() = 0;

    // Every item rebuilds its data label from its record (UpdateDataLabels).
    virtual void UpdateDataLabels() = 0;
    // The window's canvas view is repainted with erase.
    virtual void RepaintCanvas() = 0;
    // The event loop processes pending events, user input excluded.
    virtual void ProcessPendingEvents() = 0;
    // The drawing holds unsaved changes.
    virtual void MarkDrawingModified() = 0;
    // Why the editor's Run would not solve the editor's network as it was
    // last built: the text it writes to the console, every problem on a line
    // of its own; empty when the network may be solved.
    virtual std::string RunRefusal() = 0;
};

// The open editor window's refresh; null while there is no editor window.
// Not owned.
extern EditorRefresh* EditorRefreshHook;

// How much of the editor a built-in refreshes, each level including the ones
// before it.
enum class EditorRefreshDepth {
    Labels,            // SSNetLoad, SSNetGen, SSNetVolt, SSNetGenST
    LabelsAndCanvas,   // SSNetED and the three DC optimisations
    LabelsCanvasAndEvents  // SSNetNRPF
};

// A built-in is about to study `net` (null for a name without a network):
// when it is the open editor's network, the editor builds it first if an
// edit left it out of date.
void BuildEditorNetworkBeforeStudy(const Net* net);

// Refreshes the editor to the given depth when an editor window exists.
void RefreshEditor(EditorRefreshDepth depth);

// A built-in changed records of `net`: when it is the editor's network, the
// open editor's drawing is marked modified.
void EditorRecordsChanged(const Net& net);

// Raises a script error with the editor's refusal when `net` is the open
// editor's network and its Run would not solve it.
void RequireEditorWouldRun(const Net& net);

#endif
