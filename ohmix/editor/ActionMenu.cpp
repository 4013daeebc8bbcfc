/*
 * Appends EditorAction's action for each name to the menu, or a separator for an empty name.
 */
#include "ActionMenu.h"

#include <QMenu>

#include "EditorGlobals.h"

void AddEditorActions(QMenu& menu, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        if (!*name)
            menu.addSeparator();
        else if (QAction* action = EditorAction(name))
            menu.addAction(action);
    }
}
