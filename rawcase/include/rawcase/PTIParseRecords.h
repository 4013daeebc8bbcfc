#ifndef RAWCASE_PTIPARSERECORDS_H
#define RAWCASE_PTIPARSERECORDS_H

#include <array>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include <rawcase/PTIAreaInterchange.h>
#include <rawcase/PTIBusNames.h>
#include <rawcase/PTILine.h>
#include <rawcase/PTITransformerAdjustment.h>
#include <rawcase/PTITwoTerminalDC.h>

// Steps of the whole-file reader, shared by every instantiation of
// PTIParseRecords.

// True for a line made only of blanks, tabs, line feeds, carriage returns and
// '#' (the empty line included): such lines are skipped after the title lines.
bool PTIIsEmptyRawLine(std::string_view line);

// True for a section-end line: its first character other than blank, tab,
// line feed, carriage return and '#' is the digit 0.
bool PTIIsSectionEnd(std::string_view line);

// The system MVA base of a case identification line: atoi of its second field
// (fields separated by blanks, tabs and slashes), 0 without a second field.
double PTICaseBase(std::string_view line);

// A whole raw case read from a stream and taken apart into its lines, each a
// view into Text: the three title lines, the record lines of the seven
// sections (three lines per two-terminal DC record) and the section-end lines
// in file order. A line ends at a line feed, and a carriage return right
// before the line feed belongs to the line end; a last line without line feed
// is a line too. Lines of any length are read.
struct PTIRawSections {
    // What ended the reading of lines before the end of the text: a record
    // after the seventh section-end line, or a two-terminal DC record cut short
    // by the end of the text. The records before it are read first.
    enum class Stop { AtEnd, UnknownRecordType, TwoTerminalDCFormat };

    PTIRawSections() = default;
    // The views point into Text: never copied or moved.
    PTIRawSections(const PTIRawSections&) = delete;
    PTIRawSections& operator=(const PTIRawSections&) = delete;

    std::string Text;
    std::array<std::string_view, 3> Titles;
    std::array<std::vector<std::string_view>, 7> Records;
    std::vector<std::string_view> SectionEnds;
    Stop StoppedBy = Stop::AtEnd;
};

// Reads the rest of in (nothing from a stream that has failed already) into
// raw, which is empty, and takes it apart.
void PTIReadRawSections(std::istream& in, PTIRawSections& raw);

// Appends section-end line k of raw to header, when the case has one.
void PTIAppendSectionEnd(const PTIRawSections& raw, std::size_t k, std::vector<std::string>& header);

// Errors of the whole-file reader: raw's stop ("Unknown record type", "Two
// terminal DC data format error."), when it has one, and a second bus record
// with a number already read.
void PTIRaiseStop(const PTIRawSections& raw);
[[noreturn]] void PTIDuplicateBus(std::string_view line);

// Constructs a record in place at the end of records from each line.
template <class Record>
void PTIReadSection(const std::vector<std::string_view>& lines, std::vector<Record>& records)
{
    records.reserve(records.size() + lines.size());
    for (std::string_view line : lines)
        records.emplace_back(PTIRecordLine{line});
}

// Reads a whole PTI version 23 raw case from in. Appends the three title lines
// and every section-end line to header, each section's records to its vector
// in file order (vectors are not emptied first, and each is given its room at
// once), and sets base to the system MVA base (integral). The bus names of the
// case are registered as the bus section is read (PTIReadBusNames) and replace
// BName2BNum and BNum2BName when the read ends. Records are built in place
// from views of the lines, so a malformed record goes through PTIError, and so
// does a bus record whose number an earlier one has. Returns true.
// Bus, Gen, Branch and Shunt are the host's bus, generator, branch and
// switched shunt classes: constructible from a PTIRecordLine, with NAME() and
// I() on the bus.
template <class Bus, class Gen, class Branch, class Shunt>
bool PTIParseRecords(std::istream& in, std::vector<Bus>& buses, std::vector<Gen>& gens,
                     std::vector<Branch>& branches,
                     std::vector<PTITransformerAdjustment>& adjustments,
                     std::vector<PTIAreaInterchange>& areas,
                     std::vector<PTITwoTerminalDC>& dcLines, std::vector<Shunt>& shunts,
                     std::vector<std::string>& header, double& base)
{
    PTIRawSections raw;
    PTIReadRawSections(in, raw);
    for (std::string_view title : raw.Titles)
        header.emplace_back(title);
    base = PTICaseBase(raw.Titles[0]);

    PTIReadBusNames names;
    buses.reserve(buses.size() + raw.Records[0].size());
    for (std::string_view line : raw.Records[0]) {
        const Bus& bus = buses.emplace_back(PTIRecordLine{line});
        if (!names.add(bus.I(), bus.NAME())) {
            buses.pop_back();
            PTIDuplicateBus(line);
        }
    }
    PTIAppendSectionEnd(raw, 0, header);
    PTIReadSection(raw.Records[1], gens);
    PTIAppendSectionEnd(raw, 1, header);
    PTIReadSection(raw.Records[2], branches);
    PTIAppendSectionEnd(raw, 2, header);
    PTIReadSection(raw.Records[3], adjustments);
    PTIAppendSectionEnd(raw, 3, header);
    PTIReadSection(raw.Records[4], areas);
    PTIAppendSectionEnd(raw, 4, header);
    const std::vector<std::string_view>& dc = raw.Records[5];
    dcLines.reserve(dcLines.size() + dc.size() / 3);
    for (std::size_t k = 0; k + 2 < dc.size(); k += 3)
        dcLines.emplace_back(PTIRecordLine{dc[k]}, PTIRecordLine{dc[k + 1]}, PTIRecordLine{dc[k + 2]});
    PTIAppendSectionEnd(raw, 5, header);
    PTIReadSection(raw.Records[6], shunts);
    for (std::size_t k = 6; k < raw.SectionEnds.size(); ++k)
        PTIAppendSectionEnd(raw, k, header);
    PTIRaiseStop(raw);
    return true;
}

#endif
