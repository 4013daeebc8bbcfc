#include "CanvasRefresh.h"

#include <QCoreApplication>

#include "CanvasView.h"
#include "EditorGlobals.h"

void CanvasRefresh::UpdateDataLabels() { ::UpdateDataLabels(); }

void CanvasRefresh::RepaintCanvas()
{
    if (CanvasView* view = EditorView())
        view->viewport()->repaint();
}

void CanvasRefresh::ProcessPendingEvents()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void CanvasRefresh::MarkDrawingModified() { ::MarkDrawingModified(); }
