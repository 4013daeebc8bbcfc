#include "PrintFormat.h"

#include "NumericConversion.h"

#include <cstdio>
#include <cstring>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// True when c is one of the characters of `set` (never for '\0', which
// strchr would find as the terminator).
bool OneOf(const char* set, char c)
{
    return c != '\0' && std::strchr(set, c) != nullptr;
}

// Reads a decimal field (width or precision) at `pos`; false when it exceeds
// the limit, so that no huge field reaches snprintf.
bool ReadField(const std::string& format, std::size_t& pos, std::string& digits)
{
    long value = 0;
    while (pos < format.size() && IsDigit(format[pos])) {
        value = value * 10 + (format[pos] - '0');
        if (value > PrintFormat::kMaxField)
            return false;
        digits += format[pos++];
    }
    return true;
}

// snprintf of one value with a conversion directive built by PrintFormat.
template <typename T>
std::string FormatOne(const std::string& spec, T value)
{
    int size = std::snprintf(nullptr, 0, spec.c_str(), value);
    if (size <= 0)
        return std::string();
    std::string out(static_cast<std::size_t>(size) + 1, '\0');
    std::snprintf(&out[0], out.size(), spec.c_str(), value);
    out.resize(static_cast<std::size_t>(size));
    return out;
}

} // namespace

PrintFormat::PrintFormat(const std::string& format)
{
    std::string literal;
    std::size_t pos = 0;
    while (pos < format.size()) {
        char c = format[pos++];
        if (c != '%') {
            literal += c;
            continue;
        }
        if (pos < format.size() && format[pos] == '%') {
            literal += '%';
            ++pos;
            continue;
        }
        if (!literal.empty()) {
            pieces_.push_back({Kind::Literal, literal});
            literal.clear();
        }
        pos = parseConversion(format, pos);
        if (pos == std::string::npos) {
            valid_ = false;
            pieces_.clear();
            return;
        }
    }
    if (!literal.empty())
        pieces_.push_back({Kind::Literal, literal});
}

std::size_t PrintFormat::parseConversion(const std::string& format, std::size_t pos)
{
    std::string flags, width, precision;
    while (pos < format.size() && OneOf("-+ #0", format[pos]))
        flags += format[pos++];
    if (!ReadField(format, pos, width))
        return std::string::npos;
    bool hasPrecision = pos < format.size() && format[pos] == '.';
    if (hasPrecision) {
        ++pos;
        if (!ReadField(format, pos, precision))
            return std::string::npos;
    }
    // Length modifiers say how the C caller passed its argument; ours are
    // always doubles, converted below, so they are read and dropped.
    for (int n = 0; n < 2 && pos < format.size() && OneOf("hlLqjzt", format[pos]); ++n)
        ++pos;
    if (pos >= format.size())
        return std::string::npos;

    char conversion = format[pos++];
    Kind kind;
    if (OneOf("fFeEgGaA", conversion))
        kind = Kind::Floating;
    else if (conversion == 'd' || conversion == 'i')
        kind = Kind::Signed;
    else if (OneOf("ouxX", conversion))
        kind = Kind::Unsigned;
    else if (conversion == 'c')
        kind = Kind::Character;
    else
        return std::string::npos;

    // '#' is defined only for o, x, X and the floating conversions, a
    // precision not for c: drop them where the C library leaves them undefined.
    bool alternateAllowed = kind == Kind::Floating || OneOf("oxX", conversion);
    std::string spec = "%";
    for (char f : flags)
        if (f != '#' || alternateAllowed)
            spec += f;
    spec += width;
    if (hasPrecision && kind != Kind::Character)
        spec += "." + precision;
    if (kind == Kind::Signed || kind == Kind::Unsigned)
        spec += "ll";
    spec += conversion;
    pieces_.push_back({kind, spec});
    ++conversions_;
    return pos;
}

bool PrintFormat::accepts(std::size_t valueCount) const
{
    return valid_ && conversions_ <= valueCount;
}

std::string PrintFormat::apply(const std::vector<double>& values) const
{
    std::string out;
    std::size_t next = 0;
    for (const Piece& piece : pieces_) {
        if (piece.kind == Kind::Literal) {
            out += piece.text;
            continue;
        }
        double v = values.at(next++);
        switch (piece.kind) {
        case Kind::Floating:
            out += FormatOne(piece.text, v);
            break;
        case Kind::Signed:
            out += FormatOne(piece.text, TruncateSaturated(v));
            break;
        case Kind::Unsigned:
            out += FormatOne(piece.text, static_cast<unsigned long long>(TruncateSaturated(v)));
            break;
        case Kind::Character:
            out += FormatOne(piece.text, static_cast<int>(static_cast<unsigned char>(TruncateSaturated(v))));
            break;
        case Kind::Literal:
            break;
        }
    }
    return out;
}
