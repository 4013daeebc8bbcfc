/*
 * Keeps the editor's network in NetTable under EditorNetName and remembers it in attached.
 * Replacing the entry or releasing the table therefore skips deleting that network, while networks
 * that scripts load are deleted.
 */
#include "EditorNetwork.h"

#include "InterpreterTables.h"
#include "Net.h"

const std::string EditorNetName = "enet";

namespace {

Net* attached = nullptr;

} // namespace

void AttachEditorNetwork(Net* net)
{
    Net*& entry = NetTable[EditorNetName];
    if (entry != nullptr && entry != attached && entry != net)
        delete entry;
    entry = net;
    attached = net;
}

void DetachEditorNetwork(Net* net)
{
    const auto entry = NetTable.find(EditorNetName);
    if (entry != NetTable.end() && entry->second == net)
        NetTable.erase(entry);
    if (attached == net)
        attached = nullptr;
}

bool IsEditorNetwork(const Net* net)
{
    return net != nullptr && net == attached;
}

void ReleaseScriptNetworks()
{
    for (auto& entry : NetTable)
        if (entry.second != attached)
            delete entry.second;
    NetTable.clear();
}
