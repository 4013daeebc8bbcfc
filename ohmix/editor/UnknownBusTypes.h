#ifndef OHMIX_EDITOR_UNKNOWNBUSTYPES_H
#define OHMIX_EDITOR_UNKNOWNBUSTYPES_H

#include <QStringList>

// A document written by another program may give a bus a type that is not 1
// to 4. It opens as it stands, but the network models' readers refuse such a
// bus, so the drawing is neither solved nor exported while it holds one.
// One text per such bus of the drawing in number order, the readers' own:
// "Unknown bus type 9 of bus 2 (types are 1 to 4)".
QStringList UnknownBusTypes();

#endif
