#ifndef OHMIX_SCRIPT_READER_H
#define OHMIX_SCRIPT_READER_H

#include <cstddef>
#include <istream>
#include <string>
#include <system_error>

// How reading a line ended.
enum class LineRead {
    Line,         // a line was read
    End,          // the input ended before any character of a line
    TooLong,      // the text would pass its limit
    OutOfMemory,  // the text could not grow
    ReadFailed,   // the input failed (the system's read)
};

// The most characters one text handed to the scanner may hold: a command of
// the runner (its continued lines together) or a whole included file. The
// scanner holds a text two or three times over, so this bounds the memory
// a single input can take. Tests lower it.
extern std::size_t ScriptTextLimit;

// Reads a script's lines for the runner and for #include. A line ends at a
// line feed, a carriage return and line feed, or a lone carriage return. A
// UTF-8 byte-order mark at the start of the input is skipped. A failure
// the input's buffer throws (std::ios_base::failure) ends the reading.
class ScriptReader {
public:
    explicit ScriptReader(std::istream& in) : in_(in) {}

    // Appends the next line, without its line end, to `text`, which must not
    // grow past ScriptTextLimit. On the results other than Line and End,
    // `text` holds part of the line and the input stays where reading
    // stopped.
    LineRead appendLine(std::string& text);

    // Lines read so far, the one that failed included.
    long lineNumber() const { return lines_; }

    // Why reading stopped with `result` (neither Line nor End), as
    // "line <n>: <reason>"; the reason of a failed input is the system's.
    std::string failure(LineRead result) const;

private:
    std::istream& in_;
    long lines_ = 0;
    std::error_code readError_;
};

#endif
