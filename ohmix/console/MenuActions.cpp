/*
 * Builds one action owned by the window, names it, gives it its picture icon and shortcut, and
 * adds it to the menu and, when one is given, to the tool bar.
 */
#include "MenuActions.h"

#include "Pictures.h"

#include <QToolBar>

QAction* NewMenuAction(QWidget* window, QMenu* menu, QToolBar* toolBar, const QString& text,
                       const char* name, const char* icon, const QKeySequence& accel)
{
    auto* action = new QAction(text, window);
    action->setObjectName(name);
    if (icon)
        action->setIcon(PictureIcon(icon));
    action->setShortcut(accel);
    menu->addAction(action);
    if (toolBar)
        toolBar->addAction(action);
    return action;
}
