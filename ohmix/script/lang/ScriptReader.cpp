/*
 * Reads lines straight from the stream's buffer, appending their bytes to the caller's text and
 * counting lines. appendLine keeps a read failure's code, and failure turns the last stopped read
 * into a message, so it must be called after the appendLine that stopped.
 */
#include "ScriptReader.h"

#include <ios>
#include <new>

// 2 to the 28th: 268435456 characters.
std::size_t ScriptTextLimit = std::size_t(1) << 28;

LineRead ScriptReader::appendLine(std::string& text)
{
    static const std::string ByteOrderMark = "\xEF\xBB\xBF";
    std::streambuf* buffer = in_.rdbuf();
    const std::size_t start = text.size();
    const bool first = lines_ == 0;
    ++lines_;
    try {
        for (int c = buffer->sbumpc();; c = buffer->sbumpc()) {
            if (c == std::char_traits<char>::eof()) {
                in_.setstate(std::ios::eofbit);
                if (text.size() == start) {
                    // End counts no line, so lineNumber stays at the last line read.
                    --lines_;
                    return LineRead::End;
                }
                break;
            }
            if (c == '\n')
                break;
            if (c == '\r') {
                if (buffer->sgetc() == '\n')
                    buffer->sbumpc();
                break;
            }
            // Checked before each push, so this call never grows `text` past the limit.
            if (text.size() >= ScriptTextLimit)
                return LineRead::TooLong;
            text.push_back(static_cast<char>(c));
        }
    } catch (const std::bad_alloc&) {
        return LineRead::OutOfMemory;
    } catch (const std::ios_base::failure& failure) {
        readError_ = failure.code();
        return LineRead::ReadFailed;
    }
    // Only the first line is checked, from `start` on, so text appended before it stays whole.
    if (first && text.compare(start, ByteOrderMark.size(), ByteOrderMark) == 0)
        text.erase(start, ByteOrderMark.size());
    return LineRead::Line;
}

std::string ScriptReader::failure(LineRead result) const
{
    const std::string line = "line " + std::to_string(lines_) + ": ";
    if (result == LineRead::TooLong)
        return line + "more than " + std::to_string(ScriptTextLimit) + " characters";
    if (result == LineRead::ReadFailed)
        return line + readError_.message();
    return line + "out of memory";
}
