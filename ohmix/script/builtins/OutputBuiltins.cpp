// printf to the console and fprintf to a file opened by fopen. The format is
// interpreted by PrintFormat, never handed to the C library as it stands.

#include "Builtins.h"
#include "BuiltinSupport.h"
#include "FileErrors.h"
#include "ConsoleOutput.h"
#include "InterpreterTables.h"
#include "PrintFormat.h"

#include <cerrno>
#include <cstdio>

namespace {

constexpr std::size_t kMaxValues = 7;

// Messages of one of the two built-ins.
struct PrintMessages {
    const char* illegal;
    const char* tooMany;
};

const PrintMessages PrintfMessages = {"Illegal argument to printf() function",
                                      "Too many arguments to printf() function"};
const PrintMessages FprintfMessages = {"Illegal argument to fprintf() function",
                                       "Too many arguments to fprintf() function"};

// The matrix form: the name and " = [" (or "[" when unnamed) on a line, each
// row's elements formatted one by one with the format, ";" after every row
// but the last, then "]".
std::string MatrixText(const PrintFormat& format, const Data* argument, const PrintMessages& messages)
{
    if (!format.accepts(1))
        RaiseDataError(messages.illegal);
    const TNT::Matrix<double>& M = MatrixOf(argument);
    std::string text = argument->name.empty() ? "[\n" : argument->name + " = [\n";
    for (int i = 1; i <= M.num_rows(); ++i) {
        for (int j = 1; j <= M.num_cols(); ++j)
            text += format.apply({M(i, j)});
        text += i < M.num_rows() ? ";\n" : "\n";
    }
    return text + "]\n";
}

// The values after the format (from `first` on): every one a Real, at most
// seven of them.
std::vector<double> ValueArguments(const std::vector<Data*>& arguments, std::size_t first,
                                   const PrintMessages& messages)
{
    std::vector<double> values;
    for (std::size_t i = first; i < arguments.size(); ++i) {
        if (!IsReal(arguments[i]))
            RaiseDataError(messages.illegal);
        values.push_back(RealOf(arguments[i]));
    }
    if (values.size() > kMaxValues)
        RaiseDataError(messages.tooMany);
    return values;
}

// The format applied to the values; a conversion the format interpreter
// refuses, or one without a value, is an illegal argument.
std::string FormattedText(const PrintFormat& format, const std::vector<double>& values,
                          const PrintMessages& messages)
{
    if (!format.accepts(values.size()))
        RaiseDataError(messages.illegal);
    return format.apply(values);
}

} // namespace

// printf(format, v1, ..., v7) or printf(format, M): writes to the console;
// returns the number of values printed (0 for a matrix). Without values the
// format is written as it stands.
Data* Builtin_printf(std::vector<Data*>& arguments, std::vector<Data*>& results)
{
    results.clear();
    if (arguments.empty() || !IsString(arguments[0]))
        RaiseDataError(PrintfMessages.illegal);
    const std::string& formatText = TextOf(arguments[0]);
    if (arguments.size() == 2 && IsMatrix(arguments[1])) {
        ConsoleWrite(MatrixText(PrintFormat(formatText), arguments[1], PrintfMessages));
        return Deliver(results, NewReal(0.0, ""));
    }
    std::vector<double> values = ValueArguments(arguments, 1, PrintfMessages);
    if (values.empty())
        ConsoleWrite(formatText);
    else
        ConsoleWrite(FormattedText(PrintFormat(formatText), values, PrintfMessages));
    return Deliver(results, NewReal(static_cast<double>(values.size()), ""));
}

// fprintf(name, format, v1, ..., v7) or fprintf(name, format, M): writes to
// the file opened under `name` and flushes it; returns the number of values
// written (0 for a matrix). The format's conversions are processed even
// without values. A write or flush the file refuses (a full disk) is an
// error naming the file; the file stays open.
Data* Builtin_fprintf(std::vector<Data*>& arguments, std::vector<Data*>& results)
{
    results.clear();
    if (arguments.size() < 2 || !IsString(arguments[0]) || !IsString(arguments[1]))
        RaiseDataError(FprintfMessages.illegal);
    auto entry = FileTable.find(TextOf(arguments[0]));
    if (entry == FileTable.end())
        RaiseDataError("File not opened");
    PrintFormat format(TextOf(arguments[1]));
    std::string text;
    double written = 0;
    if (arguments.size() == 3 && IsMatrix(arguments[2])) {
        text = MatrixText(format, arguments[2], FprintfMessages);
    } else {
        std::vector<double> values = ValueArguments(arguments, 2, FprintfMessages);
        text = FormattedText(format, values, FprintfMessages);
        written = static_cast<double>(values.size());
    }
    std::FILE* file = entry->second;
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), file) != text.size() || std::fflush(file) != 0)
        RaiseWriteError("fprintf", entry->first, errno);
    return Deliver(results, NewReal(written, ""));
}
