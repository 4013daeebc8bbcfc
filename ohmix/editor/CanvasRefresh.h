#ifndef OHMIX_EDITOR_CANVASREFRESH_H
#define OHMIX_EDITOR_CANVASREFRESH_H

#include "EditorRefresh.h"

// The open editor's answer to the network built-ins: its network built
// from the drawing as it stands, labels from the records, the canvas view
// repainted, pending events other than user input, the drawing marked
// modified after a built-in changed its records, and the Run menu's refusal.
class CanvasRefresh : public EditorRefresh {
public:
    void BuildNetwork() override;
    void UpdateDataLabels() override;
    void RepaintCanvas() override;
    void ProcessPendingEvents() override;
    void MarkDrawingModified() override;
    std::string RunRefusal() override;
};

#endif
