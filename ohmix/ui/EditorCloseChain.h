#ifndef OHMIX_EDITOR_CLOSE_CHAIN_H
#define OHMIX_EDITOR_CLOSE_CHAIN_H

#include <QList>
#include <QPointer>
#include <QWidget>

// The editor windows that must agree before the program ends. Each window
// answers its close event itself (asking to save, possibly refusing).
class EditorCloseChain {
public:
    void add(QWidget* editor);
    // Shows each open editor and asks it to close, in the order they were
    // added; stops at the first refusal. True when none is left open.
    bool closeAll();

private:
    QList<QPointer<QWidget>> editors;
};

#endif
