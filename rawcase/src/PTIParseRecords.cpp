#include <rawcase/PTIParseRecords.h>

#include <rawcase/PTIError.h>
#include <rawcase/PTILine.h>

namespace {

// Characters that neither make a line non-empty nor start a section end.
const char* const LineFiller = " \t\n\r#";

// The rest of in as one text: in chunks, the first as large as the stream
// says it has left.
std::string ReadRest(std::istream& in)
{
    std::string text;
    if (!in)
        return text;
    std::streambuf* buffer = in.rdbuf();
    const std::streampos here = buffer->pubseekoff(0, std::ios::cur, std::ios::in);
    const std::streampos end = buffer->pubseekoff(0, std::ios::end, std::ios::in);
    std::streamsize chunk = 1 << 16;
    if (here != std::streampos(-1) && end != std::streampos(-1) && end > here) {
        buffer->pubseekpos(here, std::ios::in);
        chunk = static_cast<std::streamsize>(end - here) + 1;
    }
    while (in) {
        const std::size_t size = text.size();
        text.resize(size + static_cast<std::size_t>(chunk));
        in.read(&text[size], chunk);
        text.resize(size + static_cast<std::size_t>(in.gcount()));
        chunk = 1 << 16;
    }
    return text;
}

// Walks the lines of a text: a line feed ends a line and a carriage return
// right before it belongs to the line end.
class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text) {}

    bool next(std::string_view& line)
    {
        if (p_ >= text_.size())
            return false;
        const std::size_t feed = text_.find('\n', p_);
        if (feed == std::string_view::npos) {
            line = text_.substr(p_);
            p_ = text_.size();
            return true;
        }
        line = text_.substr(p_, feed - p_);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        p_ = feed + 1;
        return true;
    }

private:
    std::string_view text_;
    std::size_t p_ = 0;
};

void SortLines(PTIRawSections& raw)
{
    LineReader lines(raw.Text);
    for (std::string_view& title : raw.Titles)
        lines.next(title);
    std::size_t section = 0;
    for (std::string_view line; lines.next(line);) {
        if (PTIIsEmptyRawLine(line))
            continue;
        if (PTIIsSectionEnd(line)) {
            raw.SectionEnds.push_back(line);
            ++section;
            continue;
        }
        if (section >= raw.Records.size()) {
            raw.StoppedBy = PTIRawSections::Stop::UnknownRecordType;
            return;
        }
        std::vector<std::string_view>& records = raw.Records[section];
        records.push_back(line);
        if (section == 5) {
            std::string_view rectifier, inverter;
            if (!lines.next(rectifier) || !lines.next(inverter)) {
                records.pop_back();
                raw.StoppedBy = PTIRawSections::Stop::TwoTerminalDCFormat;
                return;
            }
            records.push_back(rectifier);
            records.push_back(inverter);
        }
    }
}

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

void PTIReadRawSections(std::istream& in, PTIRawSections& raw)
{
    raw.Text = ReadRest(in);
    SortLines(raw);
}

void PTIAppendSectionEnd(const PTIRawSections& raw, std::size_t k, std::vector<std::string>& header)
{
    if (k < raw.SectionEnds.size())
        header.emplace_back(raw.SectionEnds[k]);
}

void PTIRaiseStop(const PTIRawSections& raw)
{
    if (raw.StoppedBy == PTIRawSections::Stop::UnknownRecordType)
        PTIError(__FILE__, __LINE__, "Unknown record type");
    if (raw.StoppedBy == PTIRawSections::Stop::TwoTerminalDCFormat)
        PTIError(__FILE__, __LINE__, "Two terminal DC data format error.");
}

void PTIDuplicateBus(std::string_view line)
{
    PTIError(__FILE__, __LINE__, "Duplicate bus record: " + PTIQuotedLine(line));
}
