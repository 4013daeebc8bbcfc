#ifndef OHMIX_TESTS_SUPPORT_STDERRWRITES_H
#define OHMIX_TESTS_SUPPORT_STDERRWRITES_H

// The writes made to the standard error file (descriptor 2) while an object
// of this class lives, each write as a text of its own. Meanwhile descriptor 2
// is a sequenced-packet socket, which keeps the bounds of every write: a
// message written in two pieces shows as two writes however the threads
// writing happen to run. A child process forked meanwhile writes into the
// same capture.
//
// The writes are read as they come, so that no writer waits on a full
// socket, by a reader process of the capture's own: no thread of it runs in
// the test, which may then fork a child that runs the code under test
// (SingleThreadedFork.h). Made while the process runs one thread. The
// capture cannot be made: throws.

#include <poll.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "KeepOnlyDescriptors.h"
#include "SingleThreadedFork.h"

class StderrWrites {
public:
    StderrWrites()
    {
        int capture[2];
        int control[2];
        std::fflush(stderr);
        if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, capture) != 0)
            throw std::runtime_error("no socket to capture the standard error file");
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, control) != 0) {
            CloseBoth(capture);
            throw std::runtime_error("no socket to the reader of the standard error file");
        }
        try {
            reader_ = ForkSingleThreaded();
        } catch (...) {
            CloseBoth(capture);
            CloseBoth(control);
            throw;
        }
        if (reader_ == 0)
            Collect(capture[0], control[1]);
        ::close(capture[0]);
        ::close(control[1]);
        if (reader_ < 0) {
            ::close(capture[1]);
            ::close(control[0]);
            throw std::runtime_error("no process to read the standard error file");
        }
        control_ = control[0];
        saved_ = ::dup(2);
        ::dup2(capture[1], 2);
        ::close(capture[1]);
    }
    ~StderrWrites() { finish(); }
    StderrWrites(const StderrWrites&) = delete;
    StderrWrites& operator=(const StderrWrites&) = delete;

    // Gives descriptor 2 back and returns the writes in the order they came
    // (every writer, a forked child too, must be done: a later write is lost).
    const std::vector<std::string>& finish()
    {
        if (saved_ < 0)
            return writes_;
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
        saved_ = -1;
        // The reader's sign to hand the writes over, though a child forked
        // meanwhile keeps this end open.
        ::shutdown(control_, SHUT_WR);
        std::string handed;
        char block[1 << 16];
        for (ssize_t got; (got = ::read(control_, block, sizeof block)) != 0;) {
            if (got < 0 && errno != EINTR)
                break;
            if (got > 0)
                handed.append(block, static_cast<std::size_t>(got));
        }
        ::close(control_);
        ::waitpid(reader_, nullptr, 0);
        // Each write as its length and its bytes.
        for (std::size_t at = 0; handed.size() - at >= sizeof(std::uint32_t);) {
            std::uint32_t size = 0;
            std::memcpy(&size, handed.data() + at, sizeof size);
            at += sizeof size;
            writes_.push_back(handed.substr(at, size));
            at += size;
        }
        return writes_;
    }

private:
    static void CloseBoth(const int (&ends)[2])
    {
        ::close(ends[0]);
        ::close(ends[1]);
    }

    // The reader process: takes the writes from `capture` until the test
    // shuts its end of `control`, then hands them over through `control`.
    [[noreturn]] static void Collect(int capture, int control)
    {
        KeepOnlyDescriptors(capture, control);
        std::vector<std::string> writes;
        std::vector<char> packet(1 << 16);
        // Takes what the socket holds; false once no writer is left.
        const auto take = [&] {
            for (;;) {
                const ssize_t size = ::recv(capture, packet.data(), packet.size(), MSG_DONTWAIT);
                if (size > 0)
                    writes.emplace_back(packet.data(), static_cast<std::size_t>(size));
                else if (size == 0 || errno != EINTR)
                    return size < 0 && errno == EAGAIN;
            }
        };
        pollfd waiting[] = {{capture, POLLIN, 0}, {control, POLLIN, 0}};
        for (;;) {
            const int ready = ::poll(waiting, 2, -1);
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready < 0 || waiting[1].revents != 0)
                break;
            if (waiting[0].revents != 0 && !take())
                waiting[0].fd = -1;
        }
        take();
        std::string handed;
        for (const std::string& write : writes) {
            const auto size = static_cast<std::uint32_t>(write.size());
            handed.append(reinterpret_cast<const char*>(&size), sizeof size);
            handed += write;
        }
        for (std::size_t at = 0; at < handed.size();) {
            const ssize_t sent = ::write(control, handed.data() + at, handed.size() - at);
            if (sent < 0 && errno != EINTR)
                break;
            at += sent > 0 ? static_cast<std::size_t>(sent) : 0;
        }
        ::_exit(0);
    }

    pid_t reader_ = -1;
    int control_ = -1;
    int saved_ = -1;
    std::vector<std::string> writes_;
};

#endif
