#ifndef OHMIX_NETWORK_ARGUMENTS_H
#define OHMIX_NETWORK_ARGUMENTS_H

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include <tnt_cmat.h>

#include "Data.h"
#include "Net.h"

// Helpers shared by the network built-ins: the network a script names, bus
// numbers and elements given as script arguments, and the label rows of bus
// numbers that go with the matrices handed to scripts.

// The network stored in NetTable under `name`. The entry must exist and hold
// a network, else raises "No such SSNet"; a network that is not valid raises
// why its build refused it (the readers' text, "Unknown bus type 9 of bus 14
// (types are 1 to 4)"), or "No such SSNet" when it was never built. The open
// editor's network is first built from the drawing as it stands when an edit
// left it out of date.
Net& NetworkNamed(const std::string& name);

// The network named by the only argument of a built-in; raises `message`
// unless there is exactly one argument and it is a String.
Net& SoleNetworkArgument(const std::vector<Data*>& arguments, const char* message);

// The network named by the first of a built-in's one or two arguments;
// raises countMessage for another count, typeMessage unless the first is a
// String.
Net& LeadingNetworkArgument(const std::vector<Data*>& arguments, const char* countMessage,
                            const char* typeMessage);

// A script number as an int, truncated toward zero; NaN gives 0 and values
// beyond the range of int saturate.
int TruncateToInt(double value);

// Index in net.Buses of the bus number a script gave (truncated), or -1 when
// the network has no such bus. Never adds the number to the network's map.
int BusIndexOf(const Net& net, double busNumber);

// The element entered under (bus index, identifier) in one of the network's
// element maps, or null. The identifier is compared as stored, quotes
// included; a bus index of -1 finds nothing.
template <class Element>
Element* FindElement(const std::map<Net::BusIdKey, Element*>& elements, int busIndex,
                     const std::string& id)
{
    if (busIndex < 0)
        return nullptr;
    const auto found = elements.find(Net::BusIdKey(busIndex, id));
    return found == elements.end() ? nullptr : found->second;
}

// 1 x k row of the bus numbers (Bus::GetNumber) of the buses at the given
// indices, in order.
TNT::Matrix<double> BusNumberRow(const Net& net, const std::vector<int>& indices);

// The indices first, first + 1, ..., first + count - 1; none when count <= 0.
std::vector<int> IndexRange(int first, int count);

// The handler's last step for several results: pushes them in order and
// returns the first entry of the result list.
Data* DeliverAll(std::vector<Data*>& results, std::initializer_list<Data*> values);

#endif
