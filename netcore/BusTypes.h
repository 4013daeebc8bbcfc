// Bus type codes of both network models: a raw bus record's IDE (1 to 4)
// and the working types the reactive-limit check gives a generator bus it
// holds at a limit.
#ifndef OHMIX_NETCORE_BUSTYPES_H
#define OHMIX_NETCORE_BUSTYPES_H

namespace BusType {

constexpr int Load = 1;          // P and Q given
constexpr int Generator = 2;     // P and |V| given
constexpr int Swing = 3;         // |V| and angle given, the reference
constexpr int Isolated = 4;      // out of the network
constexpr int AtReactiveMax = 5; // a generator bus held at its upper reactive limit
constexpr int AtReactiveMin = 6; // a generator bus held at its lower reactive limit

} // namespace BusType

#endif
