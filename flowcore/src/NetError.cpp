#include <flowcore/NetError.h>

#include <iostream>

bool NetError(const std::string& /*file*/, int /*line*/, const std::string& message)
{
    // One write, line end included: messages of hosts reading on several
    // threads never run together on a line.
    std::cerr << (message + '\n') << std::flush;
    return true;
}
