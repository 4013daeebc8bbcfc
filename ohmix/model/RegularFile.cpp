/*
 * Uses the non-throwing is_regular_file overload, so a failed status check counts as not a regular
 * file.
 */
#include "RegularFile.h"

#include <filesystem>
#include <system_error>

bool OpenRegularFile(const std::string& fileName, std::ifstream& in)
{
    std::error_code error;
    if (std::filesystem::is_regular_file(fileName, error))
        in.open(fileName);
    else
        in.setstate(std::ios::failbit);
    return in.is_open();
}
