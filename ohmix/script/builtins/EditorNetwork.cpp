#include "EditorNetwork.h"

#include "InterpreterTables.h"
#include "Net.h"

namespace {

const char* const kEditorNetName = "enet";
Net* attached = nullptr;

} // namespace

void AttachEditorNetwork(Net* net)
{
    Net*& entry = NetTable[kEditorNetName];
    if (entry != nullptr && entry != attached && entry != net)
        delete entry;
    entry = net;
    attached = net;
}

void DetachEditorNetwork(Net* net)
{
    const auto entry = NetTable.find(kEditorNetName);
    if (entry != NetTable.end() && entry->second == net)
        NetTable.erase(entry);
    if (attached == net)
        attached = nullptr;
}

bool IsEditorNetwork(const Net* net)
{
    return net != nullptr && net == attached;
}
