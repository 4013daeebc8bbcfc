#ifndef OHMIX_MENU_ACTIONS_H
#define OHMIX_MENU_ACTIONS_H

#include <QKeySequence>
#include <QString>

class QAction;
class QMenu;
class QToolBar;
class QWidget;

// A menu entry owned by the window, named for its slot so that it can be
// found by object name. The icon is a picture name (null for none); the tool
// bar may be null.
QAction* NewMenuAction(QWidget* window, QMenu* menu, QToolBar* toolBar, const QString& text,
                       const char* name, const char* icon = nullptr,
                       const QKeySequence& accel = QKeySequence());

#endif
