#include <rawcase/PTIError.h>

#include <atomic>
#include <cstdlib>
#include <iostream>

namespace {

// Atomic: hosts set it while other threads may be reading raw cases.
std::atomic<PTIErrorPolicy> CurrentPolicy{PTIErrorPolicy::Exit};

} // namespace

void SetPTIErrorPolicy(PTIErrorPolicy policy)
{
    CurrentPolicy = policy;
}

PTIRecordError::PTIRecordError(const std::string& message, const std::string& text)
    : std::runtime_error(text), message_(message)
{
}

void PTIError(const std::string& file, int line, const std::string& message)
{
    const std::string text = "File: " + file + " line: " + std::to_string(line) + " " + message;
    if (CurrentPolicy == PTIErrorPolicy::Throw)
        throw PTIRecordError(message, text);
    std::cerr << text << std::endl;
    std::exit(-1);
}
