#ifndef OHMIX_EDITOR_FOREACHATTACHED_H
#define OHMIX_EDITOR_FOREACHATTACHED_H

// Runs action on every item of a bus's attached-item list, walking a copy:
// the action may take the item off the list (a deleted item leaves it).
template <typename List, typename Action>
void ForEachAttached(const List& items, Action action)
{
    for (auto* item : List(items))
        action(item);
}

#endif
