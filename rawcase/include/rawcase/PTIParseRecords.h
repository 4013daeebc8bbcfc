#ifndef RAWCASE_PTIPARSERECORDS_H
#define RAWCASE_PTIPARSERECORDS_H

#include <array>
#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include <rawcase/PTIAreaInterchange.h>
#include <rawcase/PTIBusNames.h>
#include <rawcase/PTICaseBase.h>
#include <rawcase/PTIError.h>
#include <rawcase/PTILine.h>
#include <rawcase/PTIRecordLines.h>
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

// What a walk over a raw case meets, in file order. Each line is a view that
// lasts until the call returns.
class PTIRawCaseVisitor {
public:
    virtual ~PTIRawCaseVisitor() = default;
    // The three title lines (empty views for lines the stream lacks).
    virtual void title(std::string_view line) = 0;
    virtual void sectionEnd(std::string_view line) = 0;
    // A record line of section 0 (bus) to 6 (switched shunt), but 5.
    virtual void record(std::size_t section, std::string_view line) = 0;
    // The three lines of a two-terminal DC record (section 5).
    virtual void dcRecord(std::string_view line1, std::string_view line2,
                          std::string_view line3) = 0;
};

// Walks the rest of in (nothing of a stream that has failed already) line by
// line (PTILineReader: any length, a leading byte-order mark skipped). Empty
// lines after the titles are skipped. The walk keeps the innermost
// PTICaseScope (one of its own for an unnamed stream when there is none) at
// the line being read, so errors name the case and line; the lines of a
// two-terminal DC record are named by the first. A record after the
// seventh section-end line and a two-terminal DC record cut short by the end
// end the walk: with raiseErrors through PTIError ("Unknown record type",
// "Two terminal DC data format error."), else quietly. So does, after
// everything else was visited, a stream that ends after a section's records
// but before its end record ("Case ends inside its branch data, before the
// section's end record"). A read that the stream refuses ends the walk at
// once, the line it cut short unvisited: with raiseErrors through PTIError at
// that line ("Cannot read the case: Input/output error", the system's
// reason), else quietly. One that ends right after a section-end line, with
// later sections absent, is read as it stands; with raiseErrors the scope's
// notice says which sections are missing ("Case ends without its switched
// shunt section").
void PTIWalkRawCase(std::istream& in, PTIRawCaseVisitor& visitor, bool raiseErrors);

// Record lines per section (two-terminal DC: records) of the rest of in, when
// the stream can be positioned: it is then read through and put back where it
// stood. Zeros for a stream that cannot.
std::array<std::size_t, 7> PTICountRecords(std::istream& in);

// A second bus record with a number an earlier one has.
[[noreturn]] void PTIDuplicateBus(std::string_view line);

// Reads a whole PTI version 23 raw case from in. Appends the three title lines
// and every section-end line to header, each section's records to its vector
// in file order (vectors are not emptied first; each is given its room first
// when the stream can be read twice), and sets base to the system MVA base
// (PTICaseBase of the first line: 0 when it is refused; the reader's caller
// refuses the case). The bus names of the case are registered as the bus
// section is read (PTIReadBusNames) and replace BName2BNum and BNum2BName
// when the read ends. Records are built in place from views of
// their lines, so a malformed record goes through PTIError, and so does a bus
// record whose number an earlier one has, a case cut short inside a
// section and a read that the stream refuses (PTIWalkRawCase); errors and the notice of missing sections name
// the case and its line through the innermost PTICaseScope. Returns true.
// Bus, Gen, Branch and Shunt are the host's bus, generator, branch and
// switched shunt classes: constructible from a PTIRecordLine, with NAME() and
// I() on the bus. With lines, the line of every record appended is appended
// to its section there.
template <class Bus, class Gen, class Branch, class Shunt>
bool PTIParseRecords(std::istream& in, std::vector<Bus>& buses, std::vector<Gen>& gens,
                     std::vector<Branch>& branches,
                     std::vector<PTITransformerAdjustment>& adjustments,
                     std::vector<PTIAreaInterchange>& areas,
                     std::vector<PTITwoTerminalDC>& dcLines, std::vector<Shunt>& shunts,
                     std::vector<std::string>& header, double& base,
                     PTIRecordLines* lines = nullptr)
{
    class Reader : public PTIRawCaseVisitor {
    public:
        Reader(std::vector<Bus>& buses, std::vector<Gen>& gens, std::vector<Branch>& branches,
               std::vector<PTITransformerAdjustment>& adjustments,
               std::vector<PTIAreaInterchange>& areas, std::vector<PTITwoTerminalDC>& dcLines,
               std::vector<Shunt>& shunts, std::vector<std::string>& header, double& base,
               PTIRecordLines* lines)
            : buses_(buses), gens_(gens), branches_(branches), adjustments_(adjustments),
              areas_(areas), dcLines_(dcLines), shunts_(shunts), header_(header), base_(base),
              lines_(lines)
        {
        }

        void reserve(const std::array<std::size_t, 7>& counts)
        {
            buses_.reserve(buses_.size() + counts[0]);
            gens_.reserve(gens_.size() + counts[1]);
            branches_.reserve(branches_.size() + counts[2]);
            adjustments_.reserve(adjustments_.size() + counts[3]);
            areas_.reserve(areas_.size() + counts[4]);
            dcLines_.reserve(dcLines_.size() + counts[5]);
            shunts_.reserve(shunts_.size() + counts[6]);
        }

        void title(std::string_view line) override
        {
            if (titles_ == 0)
                base_ = PTICaseBase(line).value;
            header_.emplace_back(line);
            ++titles_;
        }
        void sectionEnd(std::string_view line) override { header_.emplace_back(line); }
        void record(std::size_t section, std::string_view line) override
        {
            const PTIRecordLine record{line};
            switch (section) {
            case 0: {
                const Bus& bus = buses_.emplace_back(record);
                if (!names_.add(bus.I(), bus.NAME())) {
                    buses_.pop_back();
                    PTIDuplicateBus(line);
                }
                break;
            }
            case 1: gens_.emplace_back(record); break;
            case 2: branches_.emplace_back(record); break;
            case 3: adjustments_.emplace_back(record); break;
            case 4: areas_.emplace_back(record); break;
            default: shunts_.emplace_back(record); break;
            }
            noteLine(section);
        }
        void dcRecord(std::string_view line1, std::string_view line2,
                      std::string_view line3) override
        {
            dcLines_.emplace_back(PTIRecordLine{line1}, PTIRecordLine{line2}, PTIRecordLine{line3});
            noteLine(5);
        }

    private:
        std::vector<Bus>& buses_;
        std::vector<Gen>& gens_;
        std::vector<Branch>& branches_;
        std::vector<PTITransformerAdjustment>& adjustments_;
        std::vector<PTIAreaInterchange>& areas_;
        std::vector<PTITwoTerminalDC>& dcLines_;
        std::vector<Shunt>& shunts_;
        std::vector<std::string>& header_;
        double& base_;
        int titles_ = 0;
        PTIReadBusNames names_;
        PTIRecordLines* lines_;

        // The walk keeps a case scope at the record's (first) line.
        void noteLine(std::size_t section)
        {
            if (lines_)
                lines_->sections[section].push_back(PTICaseScope::current()->line());
        }
    };

    Reader reader(buses, gens, branches, adjustments, areas, dcLines, shunts, header, base, lines);
    reader.reserve(PTICountRecords(in));
    PTIWalkRawCase(in, reader, true);
    return true;
}

#endif
