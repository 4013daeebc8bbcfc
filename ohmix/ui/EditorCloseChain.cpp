/*
 * Holds editors through QPointer, so one destroyed elsewhere reads as null; closeAll skips nulls
 * and hidden editors, then prunes nulls left by closing.
 */
#include "EditorCloseChain.h"

void EditorCloseChain::add(QWidget* editor)
{
    if (!editors.contains(editor))
        editors.append(editor);
}

bool EditorCloseChain::closeAll()
{
    editors.removeAll(nullptr);
    for (const QPointer<QWidget>& editor : QList<QPointer<QWidget>>(editors)) {
        if (!editor || !editor->isVisible())
            continue;
        editor->show();
        editor->raise();
        if (!editor->close())
            return false;
    }
    editors.removeAll(nullptr);
    return true;
}
