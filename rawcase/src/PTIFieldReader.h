#ifndef RAWCASE_PTIFIELDREADER_H
#define RAWCASE_PTIFIELDREADER_H

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include <rawcase/PTIError.h>
#include <rawcase/PTILine.h>

// Conversions of one record's fields with the checks every record kind makes.
// what is the record's message prefix ending in ": " ("Error parsing
// generator data: "); messages are composed only when a check fails. Errors
// name the record's source, file (its __FILE__), and the calling line (a
// GCC/Clang source-location built-in).
class PTIFieldChecks {
public:
    PTIFieldChecks(std::string_view line, const char* what, const char* file)
        : line_(line), what_(what), file_(file)
    {
    }

    // A real field, read as a whole (PTIReadReal), that must be finite:
    // other text is PTIError "<what><name> '<field>' is not a number in
    // <line>" (the field quoted once, PTIQuotedField); NaN, an infinity or a
    // number beyond the double range is "<what><name> is not a finite number
    // in <line>".
    double real(std::string_view field, const char* name, int line = __builtin_LINE()) const;

    // An integer field, read as a whole (PTIReadInt) and saturated to the
    // int range: other text is PTIError "<what><name> '<field>' is not a
    // whole number in <line>".
    int integer(std::string_view field, const char* name, int line = __builtin_LINE()) const;

    // An integer field as integer() reads it; whether it lies within the
    // int range.
    bool integerInRange(std::string_view field, const char* name, int& value,
                        int line = __builtin_LINE()) const;

    // A bus field (PTIBusIndex): a number is read as integer() reads it, a
    // quoted name is looked up (-1 when it is not known).
    int bus(std::string_view field, const char* name, int line = __builtin_LINE()) const;

    // A validated bus field: a bus field that must not be below 0 (else
    // PTIError with invalidPrefix followed by the number) and must lie
    // within the int range (else invalidPrefix followed by the field).
    int validatedBus(std::string_view field, const char* name, const char* invalidPrefix,
                     int line = __builtin_LINE()) const;

    // A bus number in an integer field (no name lookup, the sign kept) that
    // must lie within the int range, else PTIError with invalidPrefix
    // followed by the field.
    int busNumber(std::string_view field, const char* name, const char* invalidPrefix,
                  int line = __builtin_LINE()) const;

    // A branch end's bus field: a number keeps its sign (a minus marks the
    // metered end) but must lie within the int range; a bus name must be
    // known. Failures as for a validated bus field.
    int meteredEndBus(std::string_view field, const char* name, const char* invalidPrefix,
                      int line = __builtin_LINE()) const;

    [[noreturn]] void fail(const std::string& message, int line = __builtin_LINE()) const
    {
        PTIError(file_, line, message);
    }

    std::string_view text() const { return line_; }
    const char* what() const { return what_; }

private:
    std::string_view line_;
    const char* what_;
    const char* file_;
};

// Demands the fields of a record line one by one, in record order. The line
// is taken apart by the split rules (PTISplitter), as every record's is: an
// empty field (two commas) holds its place and reads as 0 (an empty text),
// so no later field moves.
class PTIFieldReader : public PTIFieldChecks {
public:
    PTIFieldReader(std::string_view line, const char* what, const char* file)
        : PTIFieldChecks(line, what, file), fields_(line)
    {
        more_ = fields_.next(field_);
    }

    // The checks of a field given, beside those of the next field.
    using PTIFieldChecks::integer;
    using PTIFieldChecks::real;

    // The next field; when none is left, PTIError with "<what><name>", or
    // with missingMessage when one is given.
    std::string_view next(const char* name, const char* missingMessage = nullptr,
                          int line = __builtin_LINE());

    int integer(const char* name, int line = __builtin_LINE())
    {
        return PTIFieldChecks::integer(next(name, nullptr, line), name, line);
    }
    double real(const char* name, int line = __builtin_LINE())
    {
        return PTIFieldChecks::real(next(name, nullptr, line), name, line);
    }

    bool atEnd() const { return !more_; }

private:
    PTISplitter fields_;
    std::string_view field_; // the next field, while more_
    bool more_ = false;
};

// The fields of a line taken apart by the split rules (PTISplit) when there
// are exactly Count of them; otherwise PTIError with message, reported from
// file (the record's __FILE__) and the calling line.
template <std::size_t Count>
std::array<std::string_view, Count> PTISplitExactly(std::string_view line, const char* message,
                                                    const char* file,
                                                    int sourceLine = __builtin_LINE())
{
    std::array<std::string_view, Count> fields;
    PTISplitter splitter(line);
    std::size_t count = 0;
    for (std::string_view field; splitter.next(field); ++count) {
        if (count == Count)
            PTIError(file, sourceLine, message);
        fields[count] = field;
    }
    if (count != Count)
        PTIError(file, sourceLine, message);
    return fields;
}

#endif
