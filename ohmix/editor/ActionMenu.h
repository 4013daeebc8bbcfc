#ifndef OHMIX_EDITOR_ACTIONMENU_H
#define OHMIX_EDITOR_ACTIONMENU_H

#include <initializer_list>

class QMenu;

// Adds the open window's actions of those object names to the menu, in
// order: an empty name adds a separator, a name without an action nothing.
void AddEditorActions(QMenu& menu, std::initializer_list<const char*> names);

#endif
