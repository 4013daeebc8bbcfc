#ifndef OHMIX_FILE_READ_BUFFER_H
#define OHMIX_FILE_READ_BUFFER_H

#include <cstddef>
#include <streambuf>
#include <string>
#include <vector>

#include <sys/types.h>

// The bytes of a file a script reads (its own file, standard input, an
// #include or a matrix file) or the script editor opens, taken with the
// system's read(). A read that fails is no end of the file: it throws
// std::ios_base::failure carrying the system's error code, as the standard
// file buffer does, so a reader catches it and says why. An input stream
// over the buffer passes the failure on when badbit is among its
// exceptions.
class FileReadBuffer : public std::streambuf {
public:
    FileReadBuffer();
    // Reads descriptor `fd`, left open when the buffer goes.
    explicit FileReadBuffer(int fd);
    ~FileReadBuffer() override;
    FileReadBuffer(const FileReadBuffer&) = delete;
    FileReadBuffer& operator=(const FileReadBuffer&) = delete;

    // Opens `name` for reading, in place of a descriptor the buffer was
    // given. Only a regular file is taken: a directory reads as nothing and a
    // device such as /dev/zero never ends, so both are refused like a
    // missing file. False when the name is not a regular file or cannot be
    // opened; openFailure() then says why.
    bool open(const std::string& name);
    // Why the last open() refused its file, in the system's words ("No such
    // file or directory", "Permission denied", "Is a directory"), or "not a
    // regular file" for a device; empty when it opened the file.
    const std::string& openFailure() const { return openFailure_; }

protected:
    int_type underflow() override;

private:
    bool refuse(const char* reason);

    int fd_ = -1;
    bool owned_ = false;
    std::string openFailure_;
    std::vector<char> bytes_;
};

// Where FileReadBuffer gets its bytes: the system's read() unless a test
// puts a read there that fails part-way through a file.
extern ssize_t (*ReadFileBytes)(int fd, void* buffer, std::size_t size);

#endif
