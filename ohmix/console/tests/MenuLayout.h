#ifndef OHMIX_CONSOLE_MENULAYOUT_H
#define OHMIX_CONSOLE_MENULAYOUT_H

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <QToolBar>

// A window's menus and tool bars as lines: a menu's title, then its entries
// as "  name text shortcut [icon]" or "  ---"; a tool bar's title, then the
// names of the entries on it.
inline QStringList MenuLayout(QMainWindow* window)
{
    QStringList lines;
    for (QAction* menuEntry : window->menuBar()->actions()) {
        lines << menuEntry->text();
        for (QAction* action : menuEntry->menu()->actions()) {
            if (action->isSeparator()) {
                lines << "  ---";
                continue;
            }
            QString line = "  " + action->objectName() + " " + action->text();
            if (!action->shortcut().isEmpty())
                line += " " + action->shortcut().toString();
            if (!action->icon().isNull())
                line += " [icon]";
            lines << line;
        }
    }
    for (QToolBar* toolBar : window->findChildren<QToolBar*>()) {
        QStringList names;
        for (QAction* action : toolBar->actions())
            names << (action->objectName().isEmpty() ? QString("(widget)") : action->objectName());
        lines << toolBar->windowTitle() + ": " + names.join(" ");
    }
    return lines;
}

#endif
