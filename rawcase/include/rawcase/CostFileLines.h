#ifndef RAWCASE_COSTFILELINES_H
#define RAWCASE_COSTFILELINES_H

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

// Lines of the supply (.sup) and demand (.dmd) files that accompany a raw case:
//   bus number, identifier, lower MW, upper MW, c0, c1, c2, ...
// giving the element with that identifier at that bus the curve
// c0 + c1 P + c2 P^2 + ... over [lower, upper]. The first four fields end at
// commas (the fourth also at the line end) and may be padded with blanks and
// tabs; the identifier is kept from its first character that is not a blank
// or tab up to its comma. The coefficients are separated by blanks, tabs and
// single commas; one comma may end the line.
struct CostFileLine {
    int Bus = 0;
    std::string Id;
    double Min = 0.0;
    double Max = 0.0;
    std::vector<double> Coefficients;
};

// Takes one line (without its line end) apart into line. Every field but the
// identifier must be there and, whole, a finite decimal number (the bus
// number an int). Returns the reason when it is not ("empty lower limit",
// "bus number \"1O\" is not a number", ...), else an empty string.
std::string ParseCostFileLine(std::string_view text, CostFileLine& line);

// What applying a line to a network found.
enum class CostLineTarget { Applied, NoBus, NoElement };

// Names used in messages: the file ("supply") and its elements ("generator").
struct CostFileKind {
    const char* File;
    const char* Element;
};

// Reads every line of in, of any length (a line ends at a line feed, a
// carriage return and line feed, or a lone carriage return; a UTF-8
// byte-order mark at the start is skipped; lines of blanks and tabs only are
// skipped), and hands each line that parses to apply. A line that does not
// parse, or that apply finds no bus or element for, changes nothing and is
// reported through report with its number and text:
//   Supply line 3 not used: empty lower limit in "1,'1 ',,0,300"
// A file whose read fails (PTILineReader::failure) is not used at all: no
// line reaches apply or report, and the refusal names the line the failure
// cut and the system's reason:
//   Supply file not used: cannot read line 3: Input/output error
// Returns that refusal, or an empty string for a file read to its end.
std::string ReadCostFile(std::istream& in, CostFileKind kind,
                         const std::function<CostLineTarget(const CostFileLine&)>& apply,
                         const std::function<void(const std::string&)>& report);

#endif
