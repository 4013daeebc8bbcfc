#include <rawcase/PTIParseRecords.h>


#include <rawcase/PTIError.h>
#include <rawcase/PTILine.h>

namespace {

// Characters that neither make a line non-empty nor start a section end.
const char* const LineFiller = " \t\n\r#";

} // namespace

bool PTIReadRawLine(std::istream& in, std::string& line)
{
    line.clear();
    if (!std::getline(in, line))
        return false;
    // Without eof, getline stopped at a line feed: a carriage return right
    // before it belongs to the line end.
    if (!in.eof() && !line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

bool PTIIsEmptyRawLine(const std::string& line)
{
    return line.find_first_not_of(LineFiller) == std::string::npos;
}

bool PTIIsSectionEnd(const std::string& line)
{
    const std::string::size_type first = line.find_first_not_of(LineFiller);
    return first != std::string::npos && line[first] == '0';
}

double PTICaseBase(const std::string& line)
{
    PTITokenizer fields(line, " \t/", "");
    if (fields.atEnd())
        return 0.0;
    fields.advance();
    return fields.atEnd() ? 0.0 : static_cast<double>(PTIToInt(fields.current()));
}

void PTIUnknownRecordType()
{
    PTIError(__FILE__, __LINE__, "Unknown record type");
}

void PTITwoTerminalDCFormatError()
{
    PTIError(__FILE__, __LINE__, "Two terminal DC data format error.");
}
