#ifndef RAWCASE_PTILINEREADER_H
#define RAWCASE_PTILINEREADER_H

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>

// Reads the lines of a text stream in chunks. A line feed ends a line, a
// carriage return right before it belongs to the line end, and a last line
// without a line feed is a line too. A UTF-8 byte-order mark at the start of
// the stream is no part of the first line. Lines may be of any length: each
// character is looked at once, so reading takes time linear in the text.
class PTILineReader {
public:
    explicit PTILineReader(std::istream& in) : in_(in), end_(!in) {}

    // Sets line to the next line, a view into the reader's buffer that lasts
    // until the next call; false at the end of the stream.
    bool next(std::string_view& line);

    // Lines handed out so far: the number of the last one.
    long lineNumber() const { return lines_; }

    // Characters searched for a line feed so far: each at most once, however
    // many chunks a line spans.
    std::size_t searched() const { return searched_; }

private:
    // Keeps the unread rest and appends the next chunk.
    void fill();

    std::istream& in_;
    std::string buffer_;
    std::size_t p_ = 0;     // start of the unread rest
    std::size_t scan_ = 0;  // the unread rest holds no line feed before this
    bool end_;
    bool started_ = false;  // the first chunk has been read
    long lines_ = 0;
    std::size_t searched_ = 0;
};

#endif
