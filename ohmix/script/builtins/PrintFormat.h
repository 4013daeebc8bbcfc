#ifndef OHMIX_PRINT_FORMAT_H
#define OHMIX_PRINT_FORMAT_H

#include <cstddef>
#include <string>
#include <vector>

// A printf-style format of a script, parsed and applied by this program, so
// that a script's text never reaches the C library's variadic formatting
// unchecked. Accepted conversions, each with the flags "-+ #0", a decimal
// width and precision and any length modifier (ignored):
//   f F e E g G a A   the next value as a double
//   d i               the next value truncated toward zero, saturated to long long
//   o u x X           the same, written as its 64-bit unsigned pattern
//   c                 the same, written as a character (the low byte)
//   %%                a percent sign, takes no value
// Anything else (%s, %n, %p, a '*' width, an unknown or unfinished
// conversion, a width or precision above kMaxField) makes the format invalid.
class PrintFormat {
public:
    static constexpr int kMaxField = 4096;

    explicit PrintFormat(const std::string& format);

    // True when the format is valid and `valueCount` values cover its
    // conversions; surplus values are ignored, as by the C library.
    bool accepts(std::size_t valueCount) const;

    // The text of the format applied to the values. Only call when
    // accepts(values.size()).
    std::string apply(const std::vector<double>& values) const;

private:
    enum class Kind { Literal, Floating, Signed, Unsigned, Character };

    // One piece of the format: literal text, or one conversion rebuilt as a
    // well-formed C conversion directive for exactly one argument.
    struct Piece {
        Kind kind;
        std::string text;
    };

    // Parses the conversion starting after the '%' at `pos`; appends its
    // piece and returns the position after it, or npos when it is refused.
    std::size_t parseConversion(const std::string& format, std::size_t pos);

    std::vector<Piece> pieces_;
    std::size_t conversions_ = 0;
    bool valid_ = true;
};

#endif
