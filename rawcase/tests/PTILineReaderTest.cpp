#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <rawcase/PTILineReader.h>

namespace {

struct Read {
    std::vector<std::string> lines;
    std::size_t searched = 0;
};

Read ReadAll(const std::string& text)
{
    std::istringstream in(text);
    PTILineReader reader(in);
    Read read;
    for (std::string_view line; reader.next(line);) {
        read.lines.emplace_back(line);
        EXPECT_EQ(reader.lineNumber(), static_cast<long>(read.lines.size()));
    }
    read.searched = reader.searched();
    return read;
}

TEST(PTILineReader, SplitsAtLineFeedsAndSkipsALeadingByteOrderMark)
{
    const std::string mark = "\xEF\xBB\xBF";
    const struct {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\nb\r\n\nc", {"a", "b", "", "c"}},
        {"a\rb\n", {"a\rb"}},
        {mark + "0 100\nT\n", {"0 100", "T"}},
        {mark, {}},
        // Only the stream's start may hold the mark.
        {"0 100\n" + mark + "T\n", {"0 100", mark + "T"}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadAll(c.text).lines, c.lines) << c.text;
}

// A line over many chunks is searched once, not again after every chunk.
TEST(PTILineReader, SearchesEachCharacterOnce)
{
    const std::string longLine(3 * 1000 * 1000, 'x');
    const std::string text = "0 100\n" + longLine + "\nlast";
    const Read read = ReadAll(text);
    ASSERT_EQ(read.lines.size(), 3u);
    EXPECT_EQ(read.lines[1], longLine);
    EXPECT_EQ(read.searched, text.size());
}

} // namespace
