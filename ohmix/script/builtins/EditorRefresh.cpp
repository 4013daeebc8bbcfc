/*
 * Forwards the network built-ins' requests to the editor through EditorRefreshHook, and each
 * function does nothing while the hook is null. The build, the modified mark and the run check act
 * only when the network is the attached editor network.
 */
#include "EditorRefresh.h"

#include "DataFactory.h"
#include "EditorNetwork.h"

EditorRefresh* EditorRefreshHook = nullptr;

void BuildEditorNetworkBeforeStudy(const Net* net)
{
    if (EditorRefreshHook != nullptr && IsEditorNetwork(net))
        EditorRefreshHook->BuildNetwork();
}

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

void RequireEditorWouldRun(const Net& net)
{
    if (EditorRefreshHook == nullptr || !IsEditorNetwork(&net))
        return;
    const std::string refusal = EditorRefreshHook->RunRefusal();
    if (!refusal.empty())
        RaiseDataError(refusal);
}
