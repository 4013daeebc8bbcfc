#ifndef OHMIX_EDITOR_NETWORK_H
#define OHMIX_EDITOR_NETWORK_H

#include <string>

class Net;

// The network editor's own network, which scripts name "enet" while an
// editor window exists. The network table never deletes it; a network that a
// script loads under "enet" belongs to the table like any other and is freed
// when it is replaced.

// The name under which NetTable holds the editor's network.
extern const std::string EditorNetName;

// Names net "enet", freeing a script-loaded network the name held.
void AttachEditorNetwork(Net* net);
// Removes "enet" when it names net; a network a script has loaded under the
// name since stays.
void DetachEditorNetwork(Net* net);
// net is the attached editor network.
bool IsEditorNetwork(const Net* net);
// Frees every network of NetTable but the attached editor network and
// empties the table.
void ReleaseScriptNetworks();

#endif
