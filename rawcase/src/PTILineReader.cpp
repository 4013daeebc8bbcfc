#include <rawcase/PTILineReader.h>

#include <algorithm>
#include <new>
#include <system_error>

namespace {

const std::string_view ByteOrderMark = "\xEF\xBB\xBF";

} // namespace

bool PTILineReader::next(std::string_view& line)
{
    for (;;) {
        const std::size_t found = buffer_.find_first_of(ends_, scan_);
        // A carriage return last in the buffer may begin a CRLF: read on.
        const bool open = found == std::string::npos
                          || (!end_ && buffer_[found] == '\r' && found + 1 == buffer_.size());
        if (!open) {
            std::size_t next = found + 1;
            if (buffer_[found] == '\r' && next < buffer_.size() && buffer_[next] == '\n')
                ++next;
            searched_ += next - scan_;
            line = std::string_view(buffer_).substr(p_, found - p_);
            if (buffer_[found] == '\n' && !line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            p_ = scan_ = next;
            ++lines_;
            return true;
        }
        // The rest up to here has been searched already.
        const std::size_t searchedTo = found == std::string::npos ? buffer_.size() : found;
        searched_ += searchedTo - scan_;
        scan_ = searchedTo;
        if (end_) {
            // A failed read leaves the rest cut short: no line.
            if (p_ >= buffer_.size() || !failure_.empty())
                return false;
            line = std::string_view(buffer_).substr(p_);
            p_ = scan_ = buffer_.size();
            ++lines_;
            return true;
        }
        fill();
    }
}

void PTILineReader::fill()
{
    const std::size_t chunk = 60 * 1024;
    buffer_.erase(0, p_);
    scan_ -= p_;
    p_ = 0;
    const std::size_t size = buffer_.size();
    buffer_.resize(size + chunk);
    const std::size_t got = read(&buffer_[size], chunk);
    buffer_.resize(size + got);
    if (got < chunk || !failure_.empty())
        end_ = true;
    if (started_)
        return;
    // read() fills the whole chunk unless the stream ends, so the first
    // chunk holds the whole mark if the stream starts with one.
    started_ = true;
    if (std::string_view(buffer_).substr(0, ByteOrderMark.size()) == ByteOrderMark) {
        buffer_.erase(0, ByteOrderMark.size());
        scan_ = 0;
    }
}

std::size_t PTILineReader::read(char* data, std::size_t count)
{
    // istream::read would take a failure for the end of the stream, and a
    // read that fails part way loses what it had read. sgetc fills the
    // buffer's get area (a read of the system's, for a file) and keeps it
    // when the next fill fails, so the characters before a failure count.
    using Traits = std::streambuf::traits_type;
    std::streambuf& buffer = *in_.rdbuf();
    std::size_t got = 0;
    bool failed = true;
    std::string failure;
    try {
        while (got < count && !Traits::eq_int_type(buffer.sgetc(), Traits::eof())) {
            const std::streamsize ready = std::max<std::streamsize>(buffer.in_avail(), 1);
            const auto wanted = static_cast<std::streamsize>(count - got);
            got += static_cast<std::size_t>(buffer.sgetn(data + got, std::min(ready, wanted)));
        }
        failed = false;
    } catch (const std::bad_alloc&) {
        failure = "out of memory";
    } catch (const std::system_error& error) {
        // The file buffer's failure carries the system's error.
        failure = error.code().message();
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (failed) {
        failure_ = failure.empty() ? "read error" : failure;
        in_.setstate(std::ios::badbit);
    } else if (got < count) {
        in_.setstate(std::ios::eofbit | std::ios::failbit);
    }
    return got;
}
