#include "Descriptors.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <sstream>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "AppendedFile.h"
#include "FileSystemFixtures.h"
#include "ReplacedFile.h"
#include "SingleThreadedFork.h"

using namespace fixtures;

namespace {

// The two writers of a file a user names.
const struct {
    const char* name;
    std::function<bool(const std::string& path, const std::string& text, FileWriteFailure* failure)> write;
} kWriters[] = {
    {"replaced", [](auto& path, auto& text, auto failure) { return ReplaceFile(path, text, failure); }},
    {"appended", [](auto& path, auto& text, auto failure) { return AppendToFile(path, text, failure); }},
};

// A pipe whose reading end is read once the writes are over (they fit in
// its buffer).
struct Pipe {
    int ends[2] = {-1, -1};

    Pipe() { EXPECT_EQ(::pipe2(ends, O_CLOEXEC), 0); }
    ~Pipe()
    {
        for (const int end : ends)
            if (end >= 0)
                ::close(end);
    }
    int writing() const { return ends[1]; }
    // What was written, once the writing end is closed.
    std::string drain()
    {
        ::close(ends[1]);
        ends[1] = -1;
        std::string text;
        char block[4096];
        for (ssize_t got; (got = ::read(ends[0], block, sizeof block)) > 0;)
            text.append(block, std::size_t(got));
        return text;
    }
};

void Say(int fd, const std::string& text) { ASSERT_EQ(::write(fd, text.data(), text.size()), ssize_t(text.size())); }

} // namespace

// The descriptor a path names, read from the path as the user gave it.
TEST(DescriptorPathTest, ADescriptorIsNamedByThePathAsGiven)
{
    const struct {
        const char* path;
        int fd;
    } cases[] = {
        {"/dev/stdin", 0},        {"/dev/stdout", 1},          {"/dev/stderr", 2},
        {"/dev/fd/0", 0},         {"/dev/fd/17", 17},          {"/proc/self/fd/5", 5},
        {"//dev/./stdout", 1},    {"/dev//fd///3", 3},         {"/proc/./self/fd/./4", 4},
        {"/dev/fd/2147483647", 2147483647},
        // Not a descriptor's name: written as any other path.
        {"dev/stdout", -1},       {"./dev/stdout", -1},        {"x/dev/fd/1", -1},
        {"/dev/stdout/", -1},        {"/dev/stdout/.", -1},
        {"/dev/fd", -1},          {"/dev/fd/", -1},            {"/dev/fd/01", -1},
        {"/dev/fd/-1", -1},       {"/dev/fd/+1", -1},          {"/dev/fd/1x", -1},
        {"/dev/fd/2147483648", -1}, {"/dev/fd/99999999999999999999", -1},
        {"/dev/../dev/stdout", -1}, {"/proc/1/fd/1", -1},      {"/dev/stdout2", -1},
        {"/dev/fd/1/x", -1},      {"/dev/tty", -1},            {"", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NamedDescriptor(c.path), c.fd) << '"' << c.path << '"';
}

// A file, a file opened to append and a pipe, each named by its descriptor:
// the text goes through the descriptor, after what went before it and at
// the end of a file opened to append, and the file keeps its name and all
// it held, with nothing beside it.
TEST(DescriptorPathTest, ADescriptorIsWrittenThroughInOrder)
{
    const struct {
        const char* name;
        int flags; // -1 for a pipe
        std::string held;
        std::string kept;
    } targets[] = {
        {"a file", O_WRONLY | O_TRUNC, "stale\n", ""},
        {"a file opened to append", O_WRONLY | O_APPEND, "earlier\n", "earlier\n"},
        {"a pipe", -1, "", ""},
    };
    for (const auto& writer : kWriters)
        for (const auto& target : targets)
            for (const char* folder : {"/dev/fd/", "/proc/self/fd/"}) {
                SCOPED_TRACE(std::string(writer.name) + ", " + target.name + ", " + folder);
                const TempFolder files;
                const std::string out = files / "out.txt";
                Write(out, target.held);
                Pipe pipe;
                const int fd = target.flags < 0 ? pipe.writing() : ::open(out.c_str(), target.flags | O_CLOEXEC);
                ASSERT_GE(fd, 0);
                struct stat before {};
                ::fstat(fd, &before);
                // Over the old text where the file was not cut on opening.
                Say(fd, "before\n");
                FileWriteFailure failure;
                EXPECT_TRUE(writer.write(folder + std::to_string(fd), "report\n", &failure)) << failure.reason();
                Say(fd, "after\n");
                struct stat after {};
                ::fstat(fd, &after);
                EXPECT_EQ(after.st_ino, before.st_ino);
                if (target.flags < 0) {
                    EXPECT_EQ(pipe.drain(), "before\nreport\nafter\n");
                } else {
                    ::close(fd);
                    EXPECT_EQ(Read(out), target.kept + "before\nreport\nafter\n");
                }
                EXPECT_EQ(Names(files.path), std::vector<std::string>{"out.txt"});
            }
}

// A descriptor that is closed, open only for reading or open on a folder
// is not written, whatever the text (none too), and says so as writing to
// it would: "Bad file descriptor".
TEST(DescriptorPathTest, ADescriptorNotOpenForWritingIsRefused)
{
    const TempFolder files;
    Write(files / "in.txt", "old");
    const int closed = ::open(files.path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(closed, 0);
    ::close(closed);
    const int reading = ::open((files / "in.txt").c_str(), O_RDONLY | O_CLOEXEC);
    const int folder = ::open(files.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(reading, 0);
    ASSERT_GE(folder, 0);
    for (const auto& writer : kWriters)
        for (const int fd : {closed, reading, folder})
            for (const std::string text : {"", "report\n"}) {
                SCOPED_TRACE(std::string(writer.name) + ", descriptor " + std::to_string(fd) + ", " +
                             std::to_string(text.size()) + " bytes");
                FileWriteFailure failure;
                EXPECT_FALSE(writer.write("/dev/fd/" + std::to_string(fd), text, &failure));
                EXPECT_EQ(failure.stage, FileWriteFailure::Opening);
                EXPECT_EQ(failure.reason(), std::strerror(EBADF));
            }
    for (const int fd : {reading, folder})
        ::close(fd);
    EXPECT_EQ(Read(files / "in.txt"), "old");
    EXPECT_EQ(Names(files.path), std::vector<std::string>{"in.txt"});
}

// A relative path that ends as a descriptor's name does is a file below the
// current folder: both writers write that file, and the descriptor it
// looks like gets nothing.
TEST(DescriptorPathTest, ARelativePathLikeADescriptorsIsAFile)
{
    for (const auto& writer : kWriters) {
        SCOPED_TRACE(writer.name);
        const TempFolder folder;
        std::filesystem::create_directories(folder / "x/dev/fd");
        const pid_t child = ForkSingleThreaded();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const int out = ::open((folder / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (out < 0 || ::dup2(out, STDOUT_FILENO) < 0 || ::chdir(folder.path.c_str()) != 0)
                ::_exit(2);
            std::filesystem::create_directory("dev");
            for (const char* path : {"./dev/stdout", "x/dev/fd/1"})
                if (!writer.write(path, path, nullptr))
                    ::_exit(1);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
        EXPECT_EQ(Read(folder / "dev/stdout"), "./dev/stdout");
        EXPECT_EQ(Read(folder / "x/dev/fd/1"), "x/dev/fd/1");
        EXPECT_EQ(Read(folder / "out"), "");
    }
}

// Text the program holds buffered for the same descriptor, in a C library
// stream or in std::cout, goes out before the writer's.
TEST(DescriptorPathTest, WhatTheProgramHoldsBufferedGoesFirst)
{
    // Keeps what it is given until it is flushed, and then writes it on `fd`.
    struct HeldUntilFlushed : std::stringbuf {
        int fd = -1;
        int sync() override
        {
            const std::string text = str();
            str("");
            return ::write(fd, text.data(), text.size()) == ssize_t(text.size()) ? 0 : -1;
        }
    };
    for (const auto& writer : kWriters) {
        SCOPED_TRACE(writer.name);
        Pipe pipe;
        const std::string path = "/dev/fd/" + std::to_string(pipe.writing());
        std::FILE* stream = ::fdopen(::fcntl(pipe.writing(), F_DUPFD_CLOEXEC, 0), "w");
        ASSERT_TRUE(stream);
        ASSERT_EQ(std::setvbuf(stream, nullptr, _IOFBF, BUFSIZ), 0);
        HeldUntilFlushed held;
        held.fd = pipe.writing();
        std::streambuf* const standard = std::cout.rdbuf(&held);

        std::fputs("from the C library\n", stream);
        const bool first = writer.write(path, "report\n", nullptr);
        std::cout << "from std::cout\n";
        const bool second = writer.write(path, "report\n", nullptr);
        std::cout.rdbuf(standard);
        std::fclose(stream);

        EXPECT_TRUE(first && second);
        EXPECT_EQ(pipe.drain(), "from the C library\nreport\nfrom std::cout\nreport\n");
    }
}

// Standard output a socket (as a service manager gives it), which cannot be
// opened by its name: both writers write /dev/stdout through descriptor 1.
TEST(DescriptorPathTest, AStandardOutputThatIsASocketIsWrittenThroughIt)
{
    for (const auto& writer : kWriters) {
        SCOPED_TRACE(writer.name);
        int ends[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
        FlushProgramOutput(); // none of the test's own output in the child
        const pid_t child = ForkSingleThreaded();
        ASSERT_GE(child, 0);
        if (child == 0) {
            FileWriteFailure failure;
            ::_exit(::dup2(ends[1], STDOUT_FILENO) == STDOUT_FILENO &&
                            writer.write("/dev/stdout", "report\n", &failure)
                        ? 0
                        : 1);
        }
        ::close(ends[1]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
        char text[64] = {};
        EXPECT_EQ(::read(ends[0], text, sizeof text - 1), 7);
        EXPECT_STREQ(text, "report\n");
        ::close(ends[0]);
    }
}
