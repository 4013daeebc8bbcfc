#ifndef OHMIX_TESTS_SUPPORT_TESTDATA_H
#define OHMIX_TESTS_SUPPORT_TESTDATA_H

// The repository's test data files (tests/data). A missing file throws, so
// the running test fails with the file's path instead of reading nothing.

#include <filesystem>
#include <stdexcept>
#include <string>

inline std::string TestDataFile(const std::string& name)
{
    const std::string path = std::string(OHMIX_SHARED_DATA) + "/" + name;
    if (!std::filesystem::is_regular_file(path))
        throw std::runtime_error("missing test data file " + path);
    return path;
}

#endif
