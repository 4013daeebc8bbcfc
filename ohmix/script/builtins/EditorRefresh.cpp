#include "EditorRefresh.h"

#include "EditorNetwork.h"

EditorRefresh* EditorRefreshHook = nullptr;

void RefreshEditor(EditorRefreshDepth depth)
{
    if (EditorRefreshHook == nullptr)
        return;
    EditorRefreshHook->UpdateDataLabels();
    if (depth == EditorRefreshDepth::Labels)
        return;
    EditorRefreshHook->RepaintCanvas();
    if (depth == EditorRefreshDepth::LabelsCanvasAndEvents)
        EditorRefreshHook->ProcessPendingEvents();
}

void EditorRecordsChanged(const Net& net)
{
    if (EditorRefreshHook != nullptr && IsEditorNetwork(&net))
        EditorRefreshHook->MarkDrawingModified();
}
