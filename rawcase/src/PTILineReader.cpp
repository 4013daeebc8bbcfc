#include <rawcase/PTILineReader.h>

namespace {

const std::string_view ByteOrderMark = "\xEF\xBB\xBF";

} // namespace

bool PTILineReader::next(std::string_view& line)
{
    for (;;) {
        const std::size_t feed = buffer_.find('\n', scan_);
        searched_ += (feed == std::string::npos ? buffer_.size() : feed + 1) - scan_;
        if (feed != std::string::npos) {
            line = std::string_view(buffer_).substr(p_, feed - p_);
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            p_ = scan_ = feed + 1;
            ++lines_;
            return true;
        }
        if (end_) {
            if (p_ >= buffer_.size())
                return false;
            line = std::string_view(buffer_).substr(p_);
            p_ = scan_ = buffer_.size();
            ++lines_;
            return true;
        }
        // The rest up to here has been searched already.
        scan_ = buffer_.size();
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
