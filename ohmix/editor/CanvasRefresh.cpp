/*
 * Answers each EditorRefresh hook by forwarding to the editor's global function, returning the
 * refusal as a std::string; repainting and event processing do nothing without a view or event
 * loop.
 */
#include "CanvasRefresh.h"

#include <QEventLoop>

#include "CanvasView.h"
#include "EditorGlobals.h"
#include "EventLoop.h"

void CanvasRefresh::BuildNetwork() { BringEditorNetUpToDate(); }

void CanvasRefresh::UpdateDataLabels() { ::UpdateDataLabels(); }

void CanvasRefresh::RepaintCanvas()
{
    if (CanvasView* view = EditorView())
        view->viewport()->repaint();
}

void CanvasRefresh::ProcessPendingEvents()
{
    if (EventLoop)
        EventLoop->processEvents(QEventLoop::ExcludeUserInputEvents);
}

void CanvasRefresh::MarkDrawingModified() { ::MarkDrawingModified(); }

std::string CanvasRefresh::RunRefusal() { return ::RunRefusal().toStdString(); }
