#include <rawcase/PTIParseRecords.h>

#include <rawcase/PTIError.h>
#include <rawcase/PTILine.h>

namespace {

// Characters that neither make a line non-empty nor start a section end.
const char* const LineFiller = " \t\n\r#";

// Reads the lines of a stream in chunks small enough for the heap to reuse;
// each line is a view into the chunk buffer that lasts until the next call.
class ChunkedLines {
public:
    explicit ChunkedLines(std::istream& in) : in_(in), end_(!in) {}

    bool next(std::string_view& line)
    {
        for (;;) {
            const std::size_t feed = buffer_.find('\n', p_);
            if (feed != std::string::npos) {
                line = std::string_view(buffer_).substr(p_, feed - p_);
                if (!line.empty() && line.back() == '\r')
                    line.remove_suffix(1);
                p_ = feed + 1;
                return true;
            }
            if (end_) {
                if (p_ >= buffer_.size())
                    return false;
                line = std::string_view(buffer_).substr(p_);
                p_ = buffer_.size();
                return true;
            }
            fill();
        }
    }

private:
    // Keeps the unread rest and appends the next chunk.
    void fill()
    {
        const std::size_t chunk = 60 * 1024;
        buffer_.erase(0, p_);
        p_ = 0;
        const std::size_t size = buffer_.size();
        buffer_.resize(size + chunk);
        in_.read(&buffer_[size], static_cast<std::streamsize>(chunk));
        buffer_.resize(size + static_cast<std::size_t>(in_.gcount()));
        if (!in_)
            end_ = true;
    }

    std::istream& in_;
    std::string buffer_;
    std::size_t p_ = 0;
    bool end_;
};

// The sections of a raw case, in file order.
const char* const SectionNames[7] = {"bus", "generator", "branch", "transformer adjustment",
                                     "area interchange", "two-terminal DC", "switched shunt"};

// Counts the records of each section.
class RecordCounter : public PTIRawCaseVisitor {
public:
    void title(std::string_view) override {}
    void sectionEnd(std::string_view) override {}
    void record(std::size_t section, std::string_view) override { ++Counts[section]; }
    void dcRecord(std::string_view, std::string_view, std::string_view) override { ++Counts[5]; }

    std::array<std::size_t, 7> Counts{};
};

} // namespace

bool PTIIsEmptyRawLine(std::string_view line)
{
    return line.find_first_not_of(LineFiller) == std::string_view::npos;
}

bool PTIIsSectionEnd(std::string_view line)
{
    const std::size_t first = line.find_first_not_of(LineFiller);
    return first != std::string_view::npos && line[first] == '0';
}

double PTICaseBase(std::string_view line)
{
    PTITokenizer fields(line, " \t/", "");
    if (fields.atEnd())
        return 0.0;
    fields.advance();
    return fields.atEnd() ? 0.0 : static_cast<double>(PTIToInt(fields.view()));
}

void PTIWalkRawCase(std::istream& in, PTIRawCaseVisitor& visitor, bool raiseErrors)
{
    ChunkedLines lines(in);
    std::string_view line;
    for (int title = 0; title < 3; ++title)
        visitor.title(lines.next(line) ? line : std::string_view());
    std::size_t section = 0;
    // Whether the current section holds records: it must then have its end.
    bool open = false;
    while (lines.next(line)) {
        if (PTIIsEmptyRawLine(line))
            continue;
        if (PTIIsSectionEnd(line)) {
            visitor.sectionEnd(line);
            ++section;
            open = false;
            continue;
        }
        open = true;
        if (section > 6) {
            if (raiseErrors)
                PTIError(__FILE__, __LINE__, "Unknown record type");
            return;
        }
        if (section != 5) {
            visitor.record(section, line);
            continue;
        }
        // The next line may move the buffer: the first two are kept.
        const std::string first(line);
        std::string_view second, third;
        if (!lines.next(second)) {
            if (raiseErrors)
                PTIError(__FILE__, __LINE__, "Two terminal DC data format error.");
            return;
        }
        const std::string rectifier(second);
        if (!lines.next(third)) {
            if (raiseErrors)
                PTIError(__FILE__, __LINE__, "Two terminal DC data format error.");
            return;
        }
        visitor.dcRecord(first, rectifier, third);
    }
    if (open && raiseErrors)
        PTIError(__FILE__, __LINE__,
                 std::string("Case ends inside its ") + SectionNames[section]
                     + " data, before the section's end record");
}

std::array<std::size_t, 7> PTICountRecords(std::istream& in)
{
    RecordCounter counter;
    if (!in)
        return counter.Counts;
    const std::streampos start = in.tellg();
    if (start == std::streampos(-1))
        return counter.Counts;
    PTIWalkRawCase(in, counter, false);
    in.clear();
    in.seekg(start);
    if (!in) {
        in.setstate(std::ios::failbit);
        return {};
    }
    return counter.Counts;
}

void PTIDuplicateBus(std::string_view line)
{
    PTIError(__FILE__, __LINE__, "Duplicate bus record: " + PTIQuotedLine(line));
}
