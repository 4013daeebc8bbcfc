#include <flowcore/NetError.h>

#include <iostream>

bool NetError(const std::string& /*file*/, int /*line*/, const std::string& message)
{
    std::cerr << message << std::endl;
    return true;
}
