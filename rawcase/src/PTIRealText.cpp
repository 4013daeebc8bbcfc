#include <rawcase/PTIRealText.h>

#include <charconv>
#include <cmath>

namespace {

// The longest shortest-round-trip scientific form of a double, as in
// -2.2250738585072014e-308.
constexpr std::size_t MaxFixedLength = 24;
constexpr int MinDecimals = 4;

} // namespace

std::string PTIRealText(double value)
{
    // Large enough for the fixed form of any finite double (about 330
    // characters); a fixed form that long is not used anyway.
    char text[400];
    if (std::isfinite(value)) {
        const std::to_chars_result fixed =
            std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
        if (fixed.ec == std::errc()) {
            std::string shortest(text, fixed.ptr);
            std::size_t point = shortest.find('.');
            if (point == std::string::npos) {
                point = shortest.size();
                shortest += '.';
            }
            const std::size_t decimals = shortest.size() - point - 1;
            if (decimals < MinDecimals)
                shortest.append(MinDecimals - decimals, '0');
            if (shortest.size() <= MaxFixedLength)
                return shortest;
        }
    }
    const std::to_chars_result scientific =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    return std::string(text, scientific.ptr);
}
