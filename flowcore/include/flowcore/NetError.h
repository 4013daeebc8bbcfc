#ifndef FLOWCORE_NETERROR_H
#define FLOWCORE_NETERROR_H

#include <string>

// Reports a network error: writes message and an end of line to the standard
// error stream in one write (a whole line, whatever other threads write) and
// returns true. file and line name the reporting place for
// the caller's benefit and are not printed. Never ends the process itself.
bool NetError(const std::string& file, int line, const std::string& message);

#endif
