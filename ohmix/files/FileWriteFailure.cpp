#include "FileWriteFailure.h"

#include <cstring>

std::string SystemReason(int error) { return error != 0 ? std::strerror(error) : std::string(); }
