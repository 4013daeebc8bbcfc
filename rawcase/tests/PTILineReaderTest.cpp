#include <exception>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <rawcase/PTILineReader.h>

#include "FailingStream.h"

namespace {

struct Read {
    std::vector<std::string> lines;
    std::size_t searched = 0;
};

Read ReadAll(const std::string& text, PTILineReader::LineEnds ends = PTILineReader::LineFeedOnly)
{
    std::istringstream in(text);
    PTILineReader reader(in, ends);
    Read read;
    for (std::string_view line; reader.next(line);) {
        read.lines.emplace_back(line);
        EXPECT_EQ(reader.lineNumber(), static_cast<long>(read.lines.size()));
    }
    read.searched = reader.searched();
    EXPECT_EQ(reader.failure(), "");
    // The stream is left as a read to its end leaves it.
    EXPECT_TRUE(in.eof() && !in.bad());
    return read;
}

TEST(PTILineReader, SplitsAtLineEndsAndSkipsALeadingByteOrderMark)
{
    const auto Feed = PTILineReader::LineFeedOnly;
    const auto Any = PTILineReader::AnyLineEnd;
    const std::string mark = "\xEF\xBB\xBF";
    // A CR last in a chunk, followed by the LF of the next one.
    const std::string chunk(60 * 1024 - 1, 'x');
    const struct {
        PTILineReader::LineEnds ends;
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {Feed, "a\nb\r\n\nc", {"a", "b", "", "c"}},
        {Feed, "a\rb\n", {"a\rb"}},
        {Feed, "a\r\r\nb\r", {"a\r", "b\r"}},
        {Feed, mark + "0 100\nT\n", {"0 100", "T"}},
        {Feed, mark, {}},
        // Only the stream's start may hold the mark.
        {Feed, "0 100\n" + mark + "T\n", {"0 100", mark + "T"}},
        {Feed, "", {}},
        {Any, "a\nb\r\n\nc", {"a", "b", "", "c"}},
        // A CRLF is one line end, a CR and then a CRLF two.
        {Any, "a\rb\r\r\nc\r", {"a", "b", "", "c"}},
        {Any, "\r\n\n\r", {"", "", ""}},
        {Any, mark + "a\rb", {"a", "b"}},
        {Any, mark + "\r", {""}},
        {Any, "a\r" + mark + "b", {"a", mark + "b"}},
        {Any, "", {}},
        {Any, chunk + "\r\nb", {chunk, "b"}},
        {Any, chunk + "\rb", {chunk, "b"}},
        {Any, chunk + "\r", {chunk}},
    };
    for (const auto& c : cases) {
        const Read read = ReadAll(c.text, c.ends);
        EXPECT_EQ(read.lines, c.lines) << c.ends << " " << c.text.substr(0, 20);
        EXPECT_EQ(read.searched, c.text.size() - (c.text.rfind(mark, 0) == 0 ? mark.size() : 0))
            << c.ends << " " << c.text.substr(0, 20);
    }
}

// A line over many chunks is searched once, not again after every chunk.
TEST(PTILineReader, SearchesEachCharacterOnce)
{
    const std::string longLine(3 * 1000 * 1000, 'x');
    const std::string text = "0 100\n" + longLine + "\nlast";
    for (const auto ends : {PTILineReader::LineFeedOnly, PTILineReader::AnyLineEnd}) {
        const Read read = ReadAll(text, ends);
        ASSERT_EQ(read.lines.size(), 3u);
        EXPECT_EQ(read.lines[1], longLine);
        EXPECT_EQ(read.searched, text.size());
    }
}

// A read that fails ends the lines: those before it are whole, the one it
// cut short is no line, and the reader says why.
TEST(PTILineReader, AFailedReadEndsTheLinesWithoutTheLineItCut)
{
    const auto Feed = PTILineReader::LineFeedOnly;
    const auto Any = PTILineReader::AnyLineEnd;
    const std::string chunk(60 * 1024, 'x');
    const struct {
        PTILineReader::LineEnds ends;
        std::string text;
        std::size_t failAt;
        std::vector<std::string> lines;
    } cases[] = {
        {Feed, "a\nb\nc\n", 0, {}},
        {Feed, "a\nb\nc\n", 3, {"a"}},
        {Feed, "a\nb\nc\n", 4, {"a", "b"}},
        {Feed, "a\nb\nc\n", 6, {"a", "b", "c"}},
        {Feed, "a\nb\r\nc", 4, {"a"}},
        {Any, "a\rb\rc", 3, {"a"}},
        {Any, "a\rb\rc", 4, {"a", "b"}},
        // A failure in a later chunk, after lines of the first.
        {Feed, "a\n" + chunk + "\nb\n", chunk.size() + 4, {"a", chunk}},
        {Feed, "a\n" + chunk + "\nb\n", chunk.size() / 2, {"a"}},
    };
    for (const auto& c : cases) {
        FailingStream in(c.text, c.failAt);
        PTILineReader reader(in, c.ends);
        std::vector<std::string> lines;
        for (std::string_view line; reader.next(line);)
            lines.emplace_back(line);
        EXPECT_EQ(lines, c.lines) << c.failAt;
        EXPECT_EQ(reader.lineNumber(), static_cast<long>(c.lines.size())) << c.failAt;
        EXPECT_EQ(reader.failure(), FailingStreamReason()) << c.failAt;
        EXPECT_TRUE(in.bad()) << c.failAt;
        std::string_view more;
        EXPECT_FALSE(reader.next(more)) << c.failAt;
    }
}

// A buffer whose failure gives no reason (an exception with an empty what())
// still fails the read: the line it cut short is no line.
TEST(PTILineReader, AFailureWithoutAReasonIsStillAFailure)
{
    struct Reasonless : std::exception {
        const char* what() const noexcept override { return ""; }
    };
    struct ReasonlessBuffer : FailingStreamBuffer {
        using FailingStreamBuffer::FailingStreamBuffer;
        int_type underflow() override { throw Reasonless(); }
    };
    ReasonlessBuffer buffer("a\nbc\n", 3);
    std::istream in(&buffer);
    PTILineReader reader(in);
    std::vector<std::string> lines;
    for (std::string_view line; reader.next(line);)
        lines.emplace_back(line);
    EXPECT_EQ(lines, std::vector<std::string>{"a"});
    EXPECT_NE(reader.failure(), "");
    EXPECT_TRUE(in.bad());
}

} // namespace
