#ifndef RAWCASE_PTIFIELDREADER_H
#define RAWCASE_PTIFIELDREADER_H

#include <string>

#include <rawcase/PTIError.h>
#include <rawcase/PTILine.h>

// Demands the fields of a tokenized record line one by one. Errors name the
// calling record source and line (GCC/Clang source-location built-ins).
class PTIFieldReader {
public:
    explicit PTIFieldReader(const std::string& line) : tokens_(line, ", \t", "'") {}

    // The next field; when none is left, PTIError with missingMessage.
    std::string next(const std::string& missingMessage, const char* file = __builtin_FILE(),
                     int line = __builtin_LINE())
    {
        if (tokens_.atEnd())
            PTIError(file, line, missingMessage);
        std::string field = tokens_.current();
        tokens_.advance();
        return field;
    }

    bool atEnd() const { return tokens_.atEnd(); }

private:
    PTITokenizer tokens_;
};

// A validated bus field: its PTIBusIndex, which must not be below 0; else
// PTIError with invalidPrefix followed by the number.
inline int PTIValidatedBus(const std::string& field, const char* invalidPrefix,
                           const char* file = __builtin_FILE(), int line = __builtin_LINE())
{
    const int bus = PTIBusIndex(field);
    if (bus < 0)
        PTIError(file, line, invalidPrefix + std::to_string(bus));
    return bus;
}

// A branch end's bus field: a number keeps its sign (a minus marks the
// metered end); a bus name must be known, else PTIError with invalidPrefix
// followed by -1, as for a validated bus field.
inline int PTIMeteredEndBus(const std::string& field, const char* invalidPrefix,
                            const char* file = __builtin_FILE(), int line = __builtin_LINE())
{
    const int bus = PTIBusIndex(field);
    if (bus < 0 && field.find('\'') != std::string::npos)
        PTIError(file, line, invalidPrefix + std::to_string(bus));
    return bus;
}

#endif
