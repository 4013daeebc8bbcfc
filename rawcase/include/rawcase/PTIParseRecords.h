#ifndef RAWCASE_PTIPARSERECORDS_H
#define RAWCASE_PTIPARSERECORDS_H

#include <istream>
#include <string>
#include <vector>

#include <rawcase/PTIAreaInterchange.h>
#include <rawcase/PTIBusNames.h>
#include <rawcase/PTITransformerAdjustment.h>
#include <rawcase/PTITwoTerminalDC.h>

// Steps of the whole-file reader, shared by every instantiation of
// PTIParseRecords.

// Reads one line of any length into line, without its line feed and without a
// carriage return right before the line feed. A last line without line feed
// is read as well. False when nothing could be read (line is then empty).
bool PTIReadRawLine(std::istream& in, std::string& line);

// True for a line made only of blanks, tabs, line feeds, carriage returns and
// '#' (the empty line included): such lines are skipped after the title lines.
bool PTIIsEmptyRawLine(const std::string& line);

// True for a section-end line: its first character other than blank, tab,
// line feed, carriage return and '#' is the digit 0.
bool PTIIsSectionEnd(const std::string& line);

// The system MVA base of a case identification line: atoi of its second field
// (fields separated by blanks, tabs and slashes), 0 without a second field.
double PTICaseBase(const std::string& line);

// Errors of the whole-file reader: a record after the seventh section, and a
// two-terminal DC record cut short by the end of the stream.
[[noreturn]] void PTIUnknownRecordType();
[[noreturn]] void PTITwoTerminalDCFormatError();

// Reads a whole PTI version 23 raw case from in. Appends the three title lines
// and every section-end line to header, each section's records to its vector
// in file order (vectors are not emptied first), and sets base to the system
// MVA base (integral). Empties BName2BNum and BNum2BName first and registers
// every bus record's NAME and I in both. Records are built with their line
// constructors, so a malformed record goes through PTIError. Returns true.
// Bus, Gen, Branch and Shunt are the host's bus, generator, branch and
// switched shunt classes: constructible from a line, with NAME() and I() on
// the bus.
template <class Bus, class Gen, class Branch, class Shunt>
bool PTIParseRecords(std::istream& in, std::vector<Bus>& buses, std::vector<Gen>& gens,
                     std::vector<Branch>& branches,
                     std::vector<PTITransformerAdjustment>& adjustments,
                     std::vector<PTIAreaInterchange>& areas,
                     std::vector<PTITwoTerminalDC>& dcLines, std::vector<Shunt>& shunts,
                     std::vector<std::string>& header, double& base)
{
    BName2BNum.clear();
    BNum2BName.clear();

    std::string line;
    PTIReadRawLine(in, line);
    header.push_back(line);
    base = PTICaseBase(line);
    for (int title = 0; title < 2; ++title) {
        PTIReadRawLine(in, line);
        header.push_back(line);
    }

    int section = 0;
    while (PTIReadRawLine(in, line)) {
        if (PTIIsEmptyRawLine(line))
            continue;
        if (PTIIsSectionEnd(line)) {
            header.push_back(line);
            ++section;
            continue;
        }
        switch (section) {
        case 0: {
            buses.emplace_back(line);
            const Bus& bus = buses.back();
            BName2BNum[bus.NAME()] = bus.I();
            BNum2BName[bus.I()] = bus.NAME();
            break;
        }
        case 1:
            gens.emplace_back(line);
            break;
        case 2:
            branches.emplace_back(line);
            break;
        case 3:
            adjustments.emplace_back(line);
            break;
        case 4:
            areas.emplace_back(line);
            break;
        case 5: {
            std::string rectifier, inverter;
            if (!PTIReadRawLine(in, rectifier) || !PTIReadRawLine(in, inverter))
                PTITwoTerminalDCFormatError();
            dcLines.emplace_back(line, rectifier, inverter);
            break;
        }
        case 6:
            shunts.emplace_back(line);
            break;
        default:
            PTIUnknownRecordType();
        }
    }
    return true;
}

#endif
