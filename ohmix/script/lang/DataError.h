#ifndef OHMIX_DATA_ERROR_H
#define OHMIX_DATA_ERROR_H

#include <stdexcept>
#include <string>

// The script error. Every raiser passes the code -1; the parser reports the
// message and goes on with the next statement.
class DataError : public std::invalid_argument {
public:
    DataError(const std::string& message, int code)
        : std::invalid_argument(message), message(message), code(code) {}

    std::string message;
    int code;
};

#endif
