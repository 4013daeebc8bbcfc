#ifndef OHMIX_EDITOR_QMENUBAR2_H
#define OHMIX_EDITOR_QMENUBAR2_H

#include <QMenuBar>

// A menu bar that is not redrawn as disabled while a solver run keeps it
// disabled; being enabled again it reacts as usual.
class QMenuBar2 : public QMenuBar {
    Q_OBJECT
public:
    explicit QMenuBar2(QWidget* parent = nullptr) : QMenuBar(parent) {}

protected:
    void changeEvent(QEvent* event) override;
};

#endif
