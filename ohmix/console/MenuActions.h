#ifndef OHMIX_MENU_ACTIONS_H
#define OHMIX_MENU_ACTIONS_H

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QString>

#include <initializer_list>

class QToolBar;
class QWidget;

// A menu entry owned by the window, named for its slot so that it can be
// found by object name. The icon is a picture name (null for none); the tool
// bar may be null.
QAction* NewMenuAction(QWidget* window, QMenu* menu, QToolBar* toolBar, const QString& text,
                       const char* name, const char* icon = nullptr,
                       const QKeySequence& accel = QKeySequence());

// One row of a window's menu table: the entry's text, object name, picture
// and accelerator (null for none), whether it stands on the tool bar too,
// and the slot its triggering runs. A row without text, {}, is a separator.
template <typename Window>
struct MenuEntry {
    const char* text;
    const char* name;
    const char* icon;
    const char* accel;
    bool onToolBar;
    void (Window::*slot)();
};

// Adds the table's entries in order to the menu (and tool bar); the last
// entry's action, for a window that keeps it.
template <typename Window>
QAction* AddMenuEntries(Window* window, QMenu* menu, QToolBar* toolBar,
                        std::initializer_list<MenuEntry<Window>> entries)
{
    QAction* action = nullptr;
    for (const MenuEntry<Window>& entry : entries) {
        if (!entry.text) {
            menu->addSeparator();
            continue;
        }
        action = NewMenuAction(window, menu, entry.onToolBar ? toolBar : nullptr, entry.text, entry.name,
                               entry.icon, entry.accel ? QKeySequence(entry.accel) : QKeySequence());
        QObject::connect(action, &QAction::triggered, window, entry.slot);
    }
    return action;
}

#endif
