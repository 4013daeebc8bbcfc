/*
 * Reads one line per call straight from the stream buffer, ending it at LF, CR or CRLF. A UTF-8
 * byte-order mark is stripped from the first line only.
 */
#include "TextLines.h"

#include <string_view>

bool TextLines::next(std::string& line)
{
    using Traits = std::char_traits<char>;
    line.clear();
    std::streambuf* buffer = in_.rdbuf();
    if (!in_.good() || buffer == nullptr)
        return false;
    int c = buffer->sbumpc();
    if (c == Traits::eof()) {
        in_.setstate(std::ios::eofbit);
        return false;
    }
    for (; c != Traits::eof() && c != '\n' && c != '\r'; c = buffer->sbumpc())
        line.push_back(static_cast<char>(c));
    // A CR followed by LF counts as one line end, so "a\r\nb" gives two lines, not three.
    if (c == '\r' && buffer->sgetc() == '\n')
        buffer->sbumpc();
    if (c == Traits::eof())
        in_.setstate(std::ios::eofbit);

    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    if (first_ && std::string_view(line).substr(0, ByteOrderMark.size()) == ByteOrderMark)
        line.erase(0, ByteOrderMark.size());
    first_ = false;
    return true;
}
