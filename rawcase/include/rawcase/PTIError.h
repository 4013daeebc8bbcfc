#ifndef RAWCASE_PTIERROR_H
#define RAWCASE_PTIERROR_H

#include <stdexcept>
#include <string>

// What a record error does: print and end the process with exit code -1
// (the default), or throw PTIRecordError for a host that must survive a bad
// line of a user's file.
enum class PTIErrorPolicy { Exit, Throw };

// Sets the process-wide policy used by PTIError (safe from any thread).
void SetPTIErrorPolicy(PTIErrorPolicy policy);

// A record error under the Throw policy. what() is the full text that the
// Exit policy prints; message() is the message alone.
class PTIRecordError : public std::runtime_error {
public:
    PTIRecordError(const std::string& message, const std::string& text);
    const std::string& message() const { return message_; }

private:
    std::string message_;
};

// Reports a record error raised at line `line` of source `file`: the text
// "File: <file> line: <line> <message>". Exit policy: writes it with a line
// end to std::cerr and exits with -1. Throw policy: throws PTIRecordError.
[[noreturn]] void PTIError(const std::string& file, int line, const std::string& message);

#endif
