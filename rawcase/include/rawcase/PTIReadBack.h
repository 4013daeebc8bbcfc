#ifndef RAWCASE_PTIREADBACK_H
#define RAWCASE_PTIREADBACK_H

#include <sstream>
#include <string>
#include <string_view>

#include <rawcase/PTIError.h>
#include <rawcase/PTILine.h>
#include <rawcase/PTITwoTerminalDC.h>

// What a record's reader says of the line(s) its writer gives it: a writer
// may write only what its reader takes back. The record is written with its
// operator<< and read again by the constructor of the same class, the one a
// raw case is read with, so every rule of that reader counts and its own text
// is the answer (a host's class adds its own rules: the console's bus refuses
// a type outside 1 to 4). Record errors are thrown while the check runs,
// whatever the policy of the thread; nothing is printed, no bus name is
// looked up (a writer writes numbers) and the bus name maps stay.

// The line(s) the record's writer gives it, without a line end after the
// last.
template <class Record>
std::string PTIWritten(const Record& record)
{
    std::ostringstream written;
    written << record;
    return written.str();
}

// The refusal (PTIRecordError::message, without a place) by Record's reader
// of a record written as `written`, or empty when it reads back.
template <class Record>
std::string PTIWrittenRefusal(std::string_view written)
{
    const PTIErrorPolicyScope thrown(PTIErrorPolicy::Throw);
    try {
        const Record read{PTIRecordLine{written}};
    } catch (const PTIRecordError& error) {
        return error.message();
    }
    return {};
}

// The same for a two-terminal DC record, read from the three lines it is
// written as.
template <>
inline std::string PTIWrittenRefusal<PTITwoTerminalDC>(std::string_view written)
{
    std::string_view lines[3];
    for (std::string_view& line : lines) {
        const std::size_t end = written.find('\n');
        line = written.substr(0, end);
        written = end == std::string_view::npos ? std::string_view() : written.substr(end + 1);
    }
    const PTIErrorPolicyScope thrown(PTIErrorPolicy::Throw);
    try {
        const PTITwoTerminalDC read{PTIRecordLine{lines[0]}, PTIRecordLine{lines[1]},
                                    PTIRecordLine{lines[2]}};
    } catch (const PTIRecordError& error) {
        return error.message();
    }
    return {};
}

// The reader's refusal of the record as its writer writes it, or empty.
template <class Record>
std::string PTIReadBackRefusal(const Record& record)
{
    return PTIWrittenRefusal<Record>(PTIWritten(record));
}

#endif
