#ifndef OHMIX_EDITOR_VIEWCALLS_H
#define OHMIX_EDITOR_VIEWCALLS_H

#include <Qt>

class QGraphicsItem;

// Calls on the open editor window's canvas view that the segmented items
// make while they change; each does nothing without a window.
void ExtentAdd(QGraphicsItem* item);
void ExtentRemove(QGraphicsItem* item);
void ViewCursor(Qt::CursorShape shape);
bool SnapIsOn();
// The guide across the canvas: horizontal at y, vertical at x.
void ShowGuide(Qt::Orientation orientation, int at);
void HideGuide(Qt::Orientation orientation);

#endif
