/*
 * Turns the lines of a cost file into CostFileLine values of the form "bus, id, lower, upper[,
 * coefficients]" and hands each one to a caller. ParseCostFileLine fills one line and returns an
 * empty string on success or a reason on failure. ReadNumber does the numeric checks for every
 * field, and Trimmed and Unsigned prepare the text it reads. ReadCostFile reads the whole stream
 * first, then parses each non-blank line, passes it to apply, and sends a "not used" report for
 * each line that fails to parse or to apply.
 */
#include <rawcase/CostFileLines.h>

#include <charconv>
#include <cmath>
#include <istream>
#include <type_traits>
#include <utility>

#include <rawcase/PTILine.h>
#include <rawcase/PTILineReader.h>

namespace {

const char* const Blanks = " \t";

// Strips blanks and tabs from both ends; a field of blanks alone gives an empty view.
std::string_view Trimmed(std::string_view field)
{
    const std::size_t first = field.find_first_not_of(Blanks);
    if (first == std::string_view::npos)
        return {};
    // The length runs from the first to the last non-blank: for " 12 ", first is 1 and last is 2,
    // giving substr(1, 2) = "12".
    return field.substr(first, field.find_last_not_of(Blanks) - first + 1);
}

// Strips the one plus sign that from_chars does not take.
std::string_view Unsigned(std::string_view text)
{
    // "+5" becomes "5", but "+-5" keeps its plus so that from_chars refuses it; a lone "+" is also
    // kept and fails as a number.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-')
        text.remove_prefix(1);
    return text;
}

// Reads the whole of field as a T; the reason when it cannot, else empty.
// name is asked for only then.
template <class T, class Name>
std::string ReadNumber(std::string_view field, const Name& name, T& value)
{
    const std::string_view text = Trimmed(field);
    if (text.empty())
        return "empty " + std::string(name());
    const std::string_view digits = Unsigned(text);
    // For a double, from_chars also accepts "inf" and "nan", so the finiteness check below is what
    // refuses them.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    const char* fault = nullptr;
    // Text left after the number, as in "12x", stops from_chars early and counts as not a number,
    // not as a partial read.
    if (end != digits.data() + digits.size() || error == std::errc::invalid_argument)
        fault = std::is_integral_v<T> ? " is not a whole number" : " is not a number";
    else if (error == std::errc::result_out_of_range)
        fault = " is out of range";
    else if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value))
            fault = " is not a finite number";
    }
    if (fault == nullptr)
        return {};
    return std::string(name()) + " \"" + std::string(text) + "\"" + fault;
}

} // namespace

std::string ParseCostFileLine(std::string_view text, CostFileLine& line)
{
    // Only the first four commas are located; any commas after the fourth belong to the
    // coefficient part.
    std::size_t commas[4];
    std::size_t from = 0;
    for (int k = 0; k < 4; ++k) {
        commas[k] = text.find(',', from);
        if (commas[k] == std::string_view::npos) {
            // Fewer than three commas means fewer than four fields ("1,A,0" has two); a missing
            // fourth comma only means there are no coefficients.
            if (k < 3)
                return "fewer than four fields";
            break;
        }
        from = commas[k] + 1;
    }
    const auto field = [&](int k) {
        // Field k runs from just after comma k-1 to comma k; when the fourth comma is absent,
        // field 3 runs to the end of the text.
        const std::size_t start = k == 0 ? 0 : commas[k - 1] + 1;
        return text.substr(start, commas[k] == std::string_view::npos ? std::string_view::npos
                                                                      : commas[k] - start);
    };

    std::string reason = ReadNumber(field(0), [] { return "bus number"; }, line.Bus);
    if (!reason.empty())
        return reason;
    const std::string_view id = field(1);
    // An element may have an empty identifier: such a field is no error.
    const std::size_t idStart = id.find_first_not_of(Blanks);
    // Only leading blanks are removed, so trailing blanks stay part of Id.
    line.Id = idStart == std::string_view::npos ? std::string() : std::string(id.substr(idStart));
    reason = ReadNumber(field(2), [] { return "lower limit"; }, line.Min);
    if (reason.empty())
        reason = ReadNumber(field(3), [] { return "upper limit"; }, line.Max);
    if (!reason.empty())
        return reason;

    // Comma-separated pieces of blank-separated numbers; only the last piece
    // (after a comma ending the line) may be empty.
    line.Coefficients.clear();
    // Without a fourth comma the line has no coefficients, which is valid.
    if (commas[3] == std::string_view::npos)
        return {};
    // Names a coefficient by the count already read, so the first one is c0; the lambda is only
    // called when building a message.
    const auto nextName = [&line] { return "coefficient c" + std::to_string(line.Coefficients.size()); };
    std::string_view rest = text.substr(commas[3] + 1);
    for (;;) {
        const std::size_t comma = rest.find(',');
        const std::string_view piece = rest.substr(0, comma);
        // A blank piece is accepted only at the end of the line: "1,A,0,9,3 4,,5" fails with
        // "empty coefficient c2", while "1,A,0,9,3 4," succeeds with two coefficients.
        if (Trimmed(piece).empty()) {
            if (comma == std::string_view::npos)
                return {};
            return "empty " + nextName();
        }
        // Each blank-separated number inside a piece becomes one coefficient: the piece "3 4"
        // yields c0 = 3 and c1 = 4.
        for (std::size_t p = piece.find_first_not_of(Blanks); p != std::string_view::npos;) {
            const std::size_t end = piece.find_first_of(Blanks, p);
            double value = 0.0;
            // When end is npos, end - p wraps around, but substr clamps the length to the end of
            // the piece.
            reason = ReadNumber(piece.substr(p, end - p), nextName, value);
            if (!reason.empty())
                return reason;
            line.Coefficients.push_back(value);
            p = piece.find_first_not_of(Blanks, end);
        }
        if (comma == std::string_view::npos)
            return {};
        rest.remove_prefix(comma + 1);
    }
}

// Returns a message only when the stream cannot be read; lines that fail to parse or apply are
// sent through report, and reading continues.
std::string ReadCostFile(std::istream& in, CostFileKind kind,
                         const std::function<CostLineTarget(const CostFileLine&)>& apply,
                         const std::function<void(const std::string&)>& report)
{
    // The whole file first: one whose read fails gives no line.
    std::vector<std::pair<long, std::string>> texts;
    // Blank lines are dropped here, but each kept line retains the reader's own line number for
    // use in reports.
    PTILineReader lines(in, PTILineReader::AnyLineEnd);
    for (std::string_view text; lines.next(text);)
        if (text.find_first_not_of(Blanks) != std::string_view::npos)
            texts.emplace_back(lines.lineNumber(), text);
    // Because the whole file is read before any line is applied, a read failure means nothing is
    // applied at all; the failing line is given as the one after lines.lineNumber().
    if (!lines.failure().empty())
        return std::string(kind.File) + " file not used: cannot read line "
               + std::to_string(lines.lineNumber() + 1) + ": " + lines.failure();

    // Reused for every line: ParseCostFileLine overwrites its fields and clears Coefficients
    // before filling them again.
    CostFileLine line;
    for (const auto& [number, text] : texts) {
        std::string reason = ParseCostFileLine(text, line);
        if (reason.empty()) {
            // Only Applied skips the report; each other outcome becomes the reason, and the reason
            // is then reported together with the quoted line.
            switch (apply(line)) {
            case CostLineTarget::Applied: continue;
            case CostLineTarget::NoBus: reason = "no bus " + std::to_string(line.Bus); break;
            case CostLineTarget::NoElement:
                reason = std::string("no ") + kind.Element + " " + line.Id + " at bus "
                         + std::to_string(line.Bus);
                break;
            }
        }
        report(std::string(kind.File) + " line " + std::to_string(number) + " not used: " + reason
               + " in " + PTIQuotedLine(text));
    }
    return {};
}
