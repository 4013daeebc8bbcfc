#ifndef OHMIX_TESTS_SUPPORT_STDERRWRITES_H
#define OHMIX_TESTS_SUPPORT_STDERRWRITES_H

// The writes made to the standard error file (descriptor 2) while an object
// of this class lives, each write as a text of its own. Meanwhile descriptor 2
// is a sequenced-packet socket, which keeps the bounds of every write: a
// message written in two pieces shows as two writes however the threads
// writing happen to run. A child process forked meanwhile writes into the
// same capture. The socket cannot be made: throws.

#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

class StderrWrites {
public:
    StderrWrites()
    {
        int ends[2];
        std::fflush(stderr);
        if (::socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends) != 0)
            throw std::runtime_error("no socket to capture the standard error file");
        reading_ = ends[0];
        saved_ = ::dup(2);
        ::dup2(ends[1], 2);
        ::close(ends[1]);
        // Read as they come, so that no writer waits on a full socket.
        collector_ = std::thread([this] { collect(); });
    }
    ~StderrWrites() { finish(); }
    StderrWrites(const StderrWrites&) = delete;
    StderrWrites& operator=(const StderrWrites&) = delete;

    // Gives descriptor 2 back and returns the writes in the order they came
    // (every writer, a forked child too, must be done).
    const std::vector<std::string>& finish()
    {
        if (saved_ < 0)
            return writes_;
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
        saved_ = -1;
        collector_.join();
        ::close(reading_);
        return writes_;
    }

private:
    // Until the last writing end closes.
    void collect()
    {
        std::vector<char> packet(1 << 16);
        for (;;) {
            const ssize_t size = ::recv(reading_, packet.data(), packet.size(), 0);
            if (size < 0 && errno == EINTR)
                continue;
            if (size <= 0)
                return;
            writes_.emplace_back(packet.data(), static_cast<std::size_t>(size));
        }
    }

    int reading_ = -1;
    int saved_ = -1;
    std::thread collector_;
    std::vector<std::string> writes_;
};

#endif
