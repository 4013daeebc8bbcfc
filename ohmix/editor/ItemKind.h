#ifndef OHMIX_EDITOR_ITEMKIND_H
#define OHMIX_EDITOR_ITEMKIND_H

// The type() of every drawing item; the canvas view dispatches on it. The
// numbers are the editor's own and lie clear of Qt's standard item types.
enum ItemKind {
    BusKind = 1001,
    BranchKind = 1002,
    GeneratorKind = 1003,
    LoadKind = 1004,
    CapacitorKind = 1005,
    TransformerKind = 1006,
    BranchSegmentKind = 1007,
    TransformerSegmentKind = 1008,
    LabelKind = 1009,
};

#endif
