#ifndef OHMIX_EDITOR_EDITORGLOBALS_H
#define OHMIX_EDITOR_EDITORGLOBALS_H

#include <QPoint>
#include <QString>
#include <QStringList>

#include "Net.h"

class BusItem;
class CanvasView;
class PowerMain;
class QAction;

// The one editor window, null while there is none. The console sets it when
// it opens the window; the window clears it when it closes.
extern PowerMain* EditorWindow;

// The editor's network, attached as "enet" (EditorNetwork.h) while the
// window exists. It points into the records held by the items.
extern Net EditorNet;
// EditorNet was built from the drawing as it stands: set by every build,
// cleared by every edit.
extern bool EditorNetBuilt;
// Runs from the Run menu are allowed.
extern bool EditorNetValid;

// The drawing changed what EditorNet is built from (an item added or
// deleted, a record edited in its dialog, the preferences' base or solver
// limits). Nothing is built and nothing is printed: EditorNet is emptied,
// so that nothing reaches the records of a deleted item, and the next study
// builds it.
void MarkEditorNetOutOfDate();
// What every study of EditorNet (a run of the Run menu, a console built-in
// naming "enet") does first: builds it from the drawing as it stands unless
// it already is; the build's reports go to the console then. Nothing without
// an open window.
void BringEditorNetUpToDate();

// What the canvas view's add modes picked: the first bus (the target bus of
// the one-bus modes), the second bus, and the point of the first pick.
extern BusItem* FirstPickedBus;
extern BusItem* SecondPickedBus;
extern QPoint FirstPickPoint;

// The open window's action of that object name; null without a window.
QAction* EditorAction(const char* name);
// The open window's canvas view; null without a window.
CanvasView* EditorView();
// Shows a message in the open window's status bar.
void EditorStatus(const QString& text);
// Marks the open window's drawing modified.
void MarkDrawingModified();
// Gives F11 to "showLabelAction" or "hideLabelAction" and takes it from the
// other.
void GiveLabelKeyTo(const char* name);
// Every item rebuilds its data label from its record: buses, loads,
// generators, branches, transformers, capacitors.
void UpdateDataLabels();
// Why Run would not solve EditorNet as it was last built (RunChecks.h): the
// refusal with every problem, as the console gets it; null when it may run.
QString RunRefusal();
// Why neither export writes the drawing: what the readers would refuse of it
// as a case, the refusals of EditorNet's build (built first when an edit left
// it out of date: RunChecks.h), then the branches and transformers whose
// impedance nobody entered, whose R = X = -1 a reader takes for a negative
// impedance. Empty when the drawing may be written.
QStringList CaseNotWritten();

#endif
