#include <rawcase/PTIParseRecords.h>

#include <optional>

#include <rawcase/PTIError.h>
#include <rawcase/PTILine.h>
#include <rawcase/PTILineReader.h>

namespace {

// Characters that neither make a line non-empty nor start a section end.
const char* const LineFiller = " \t\n\r#";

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

// "Case ends without its <name>, ... and <name> section(s)" for the
// sections from `first` on.
std::string MissingSections(std::size_t first)
{
    std::string names;
    for (std::size_t s = first; s < 7; ++s)
        names += std::string(s == first ? "" : s == 6 ? " and " : ", ") + SectionNames[s];
    return "Case ends without its " + names + (first == 6 ? " section" : " sections");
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

void PTIWalkRawCase(std::istream& in, PTIRawCaseVisitor& visitor, bool raiseErrors)
{
    std::optional<PTICaseScope> unnamed;
    PTICaseScope* scope = PTICaseScope::current();
    if (!scope)
        scope = &unnamed.emplace(std::string());
    PTILineReader lines(in);
    // The scope names the line being read, also while it is read (a line
    // too long for memory).
    const auto next = [&](std::string_view& text) {
        scope->setLine(lines.lineNumber() + 1);
        const bool read = lines.next(text);
        scope->setLine(lines.lineNumber());
        return read;
    };
    // A read the stream refused refuses the case at the line it cut short:
    // nothing of a case read in part may pass for the whole.
    const auto readFailed = [&] {
        if (lines.failure().empty())
            return false;
        if (raiseErrors) {
            scope->setLine(lines.lineNumber() + 1);
            PTIError(__FILE__, __LINE__, "Cannot read the case: " + lines.failure());
        }
        return true;
    };
    std::string_view line;
    for (int title = 0; title < 3; ++title)
        visitor.title(next(line) ? line : std::string_view());
    std::size_t section = 0;
    // Whether the current section holds records: it must then have its end.
    bool open = false;
    while (next(line)) {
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
            if (!readFailed() && raiseErrors)
                PTIError(__FILE__, __LINE__, "Two terminal DC data format error.");
            return;
        }
        const std::string rectifier(second);
        if (!lines.next(third)) {
            if (!readFailed() && raiseErrors)
                PTIError(__FILE__, __LINE__, "Two terminal DC data format error.");
            return;
        }
        // Errors of the record name its first line.
        visitor.dcRecord(first, rectifier, third);
    }
    if (readFailed() || !raiseErrors)
        return;
    if (open)
        PTIError(__FILE__, __LINE__,
                 std::string("Case ends inside its ") + SectionNames[section]
                     + " data, before the section's end record");
    if (section < 7)
        scope->notice(MissingSections(section));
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
