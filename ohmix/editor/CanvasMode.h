/*
 * Numbers the view's modes: select, add a bus or one-bus item, and pick a branch's or
 * transformer's two buses in turn.
 */
#ifndef OHMIX_EDITOR_CANVASMODE_H
#define OHMIX_EDITOR_CANVASMODE_H

// The canvas view's interaction modes.
enum CanvasMode {
    SelectMode = 0,
    AddBusMode = 1,
    BranchFirstBusMode = 2,
    BranchSecondBusMode = 3,
    TransformerFirstBusMode = 4,
    TransformerSecondBusMode = 5,
    AddGeneratorMode = 6,
    AddLoadMode = 7,
    AddCapacitorMode = 8,
};

#endif
