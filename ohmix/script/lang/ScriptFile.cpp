/*
 * Checks the path with the non-throwing overload first, so any failure there only returns false.
 */
#include "ScriptFile.h"

#include <filesystem>
#include <system_error>

bool OpenScriptFile(const std::string& name, std::ifstream& file)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(name, error))
        return false;
    file.open(name);
    return file.is_open();
}
