// The refusal of a study on a network without buses (a raw case that could
// not be opened or was refused), before the study's own failure.
#ifndef FLOWCORE_NOBUSES_H
#define FLOWCORE_NOBUSES_H

#include <string>

class Net;

// True when net has no buses, after a line on the standard error stream has
// said that study is not run for that reason; false, saying nothing, otherwise.
bool RefusedWithoutBuses(const Net& net, const std::string& study);

#endif
