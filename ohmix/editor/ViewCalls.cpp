/*
 * Forwards each call to the canvas view that EditorView returns. When that returns null, each call
 * does nothing, and SnapIsOn answers false. Items can therefore move, snap and show guides while
 * no editor window is open.
 */
#include "ViewCalls.h"

#include "CanvasView.h"
#include "EditorGlobals.h"

void ExtentAdd(QGraphicsItem* item)
{
    if (CanvasView* view = EditorView())
        view->addToExtent(item);
}

void ExtentRemove(QGraphicsItem* item)
{
    if (CanvasView* view = EditorView())
        view->removeFromExtent(item);
}

void ViewCursor(Qt::CursorShape shape)
{
    if (CanvasView* view = EditorView())
        view->setViewCursor(shape);
}

bool SnapIsOn()
{
    CanvasView* view = EditorView();
    return view && view->snapOn();
}

void ShowGuide(Qt::Orientation orientation, int at)
{
    if (CanvasView* view = EditorView()) {
        if (orientation == Qt::Horizontal)
            view->showHorizontalGuide(at);
        else
            view->showVerticalGuide(at);
    }
}

void HideGuide(Qt::Orientation orientation)
{
    if (CanvasView* view = EditorView()) {
        if (orientation == Qt::Horizontal)
            view->hideHorizontalGuide();
        else
            view->hideVerticalGuide();
    }
}
