/*
 * Reports record errors under a policy. The global policy is atomic, and a per-thread
 * PTIErrorPolicyScope can override it. PTIError either throws PTIRecordError or writes to stderr
 * and exits. A per-thread PTICaseScope supplies the case name and line used to place messages.
 * Both kinds of scope nest, and each must be destroyed in the reverse order of creation.
 */
#include <rawcase/PTIError.h>

#include <atomic>
#include <cstdlib>
#include <iostream>

namespace {

// Atomic: hosts set it while other threads may be reading raw cases.
std::atomic<PTIErrorPolicy> CurrentPolicy{PTIErrorPolicy::Exit};

// Each thread reads its own case.
thread_local PTICaseScope* InnermostScope = nullptr;
// The policy override for this thread only; when it is null, the global policy applies.
thread_local PTIErrorPolicyScope* InnermostPolicy = nullptr;

std::string Placed(const std::string& file, long line, const std::string& message)
{
    // A line of 0 means no line is known, so only the file is named.
    if (line == 0)
        return "File: " + file + " " + message;
    return "File: " + file + " line: " + std::to_string(line) + " " + message;
}

// One write, line end included: the reports of cases read on several threads
// never run together on a line.
void WriteLine(const std::string& text)
{
    std::cerr << (text + '\n') << std::flush;
}

} // namespace

void SetPTIErrorPolicy(PTIErrorPolicy policy)
{
    CurrentPolicy = policy;
}

PTIErrorPolicy CurrentPTIErrorPolicy()
{
    // The innermost scope on this thread wins over the global policy.
    return InnermostPolicy ? InnermostPolicy->policy() : CurrentPolicy.load();
}

PTIErrorPolicyScope::PTIErrorPolicyScope(PTIErrorPolicy policy)
    : policy_(policy), outer_(InnermostPolicy)
{
    InnermostPolicy = this;
}

PTIErrorPolicyScope::~PTIErrorPolicyScope()
{
    InnermostPolicy = outer_;
}

PTIRecordError::PTIRecordError(const std::string& message, const std::string& text)
    : std::runtime_error(text), message_(message)
{
}

PTICaseScope::PTICaseScope(std::string name, NoticeSink sink)
    : name_(std::move(name)), sink_(std::move(sink)), outer_(InnermostScope)
{
    InnermostScope = this;
}

PTICaseScope::~PTICaseScope()
{
    InnermostScope = outer_;
}

PTICaseScope* PTICaseScope::current()
{
    return InnermostScope;
}

std::string PTICaseScope::placed(const std::string& message) const
{
    return placed(message, line_);
}

std::string PTICaseScope::placed(const std::string& message, long line) const
{
    // An unnamed case, such as one read from a stream, is shown as "(stream)".
    return Placed(name_.empty() ? "(stream)" : name_, line, message);
}

void PTICaseScope::notice(const std::string& message) const
{
    const std::string text = placed(message);
    // When a sink is set, it receives the placed text instead of stderr.
    if (sink_)
        sink_(text);
    else
        WriteLine(text);
}

std::string PTIPlaced(const std::string& message, long line, const std::string& unplaced)
{
    const PTICaseScope* scope = PTICaseScope::current();
    if (!scope)
        return unplaced;
    // A positive line given by the caller overrides the scope's current line.
    return scope->placed(message, line > 0 ? line : scope->line());
}

void PTIError(const std::string& file, int line, const std::string& message)
{
    const PTICaseScope* scope = PTICaseScope::current();
    // Inside a case scope, the message is placed by the case name and line, not by the source file
    // and line passed in.
    const std::string text = scope ? scope->placed(message) : Placed(file, line, message);
    if (CurrentPTIErrorPolicy() == PTIErrorPolicy::Throw)
        throw PTIRecordError(message, text);
    WriteLine(text);
    // Under any policy other than Throw, the process exits with status -1.
    std::exit(-1);
}
