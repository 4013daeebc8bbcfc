#include <rawcase/PTILineReader.h>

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
            if (p_ >= buffer_.size())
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
    in_.read(&buffer_[size], static_cast<std::streamsize>(chunk));
    buffer_.resize(size + static_cast<std::size_t>(in_.gcount()));
    if (!in_)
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
