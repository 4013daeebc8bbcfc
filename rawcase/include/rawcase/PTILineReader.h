#ifndef RAWCASE_PTILINEREADER_H
#define RAWCASE_PTILINEREADER_H

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>

// Reads the lines of a text stream in chunks. A line feed ends a line, a
// carriage return right before it belongs to the line end, and a last line
// without a line feed is a line too. With AnyLineEnd a lone carriage return
// ends a line as well (text written on any system); with LineFeedOnly, as in
// raw cases, it is an ordinary character. A UTF-8 byte-order mark at the
// start of the stream is no part of the first line. Lines may be of any
// length: each character is looked at once, so reading takes time linear in
// the text. A read that the stream refuses (its buffer throws, as a file
// buffer does when the system refuses a read) ends the lines as the end
// does, without the line it cut short; failure() then says why.
class PTILineReader {
public:
    enum LineEnds { LineFeedOnly, AnyLineEnd };

    explicit PTILineReader(std::istream& in, LineEnds ends = LineFeedOnly)
        : in_(in), ends_(ends == AnyLineEnd ? "\r\n" : "\n"), end_(!in) {}

    // Sets line to the next line, a view into the reader's buffer that lasts
    // until the next call; false at the end of the stream or after a failed
    // read.
    bool next(std::string_view& line);

    // Why a read of the stream failed ("Input/output error"), or empty when
    // none did. The stream then has its badbit set.
    const std::string& failure() const { return failure_; }

    // Lines handed out so far: the number of the last one.
    long lineNumber() const { return lines_; }

    // Characters searched for a line end so far: each at most once, however
    // many chunks a line spans.
    std::size_t searched() const { return searched_; }

private:
    // Keeps the unread rest and appends the next chunk.
    void fill();
    // Reads up to count characters into data, fewer at the end of the
    // stream or when a read fails (failure_ then says why).
    std::size_t read(char* data, std::size_t count);

    std::istream& in_;
    const char* ends_;      // the characters that end a line
    std::string buffer_;
    std::size_t p_ = 0;     // start of the unread rest
    std::size_t scan_ = 0;  // the unread rest holds no line end before this
    bool end_;
    std::string failure_;
    bool started_ = false;  // the first chunk has been read
    long lines_ = 0;
    std::size_t searched_ = 0;
};

#endif
