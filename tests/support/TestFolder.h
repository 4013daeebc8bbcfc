#ifndef OHMIX_TESTS_SUPPORT_TESTFOLDER_H
#define OHMIX_TESTS_SUPPORT_TESTFOLDER_H

// A new empty folder of the test's own below the system's temporary folder
// (mkdtemp), removed with all it holds when the object goes. ctest runs the
// tests side by side, and two runs of the suite may share the machine: a file
// a test writes goes here, never under a fixed name in a shared folder. A
// folder that cannot be made throws, so the running test fails saying so.

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

class TestFolder {
public:
    TestFolder()
        : path_((std::filesystem::temp_directory_path() / "ohmix-test-XXXXXX").string())
    {
        if (!::mkdtemp(path_.data()))
            throw std::runtime_error("cannot make a test folder " + path_ + ": " + std::strerror(errno));
    }
    ~TestFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::string& path() const { return path_; }
    // The path of name in the folder.
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

#endif
