#ifndef RAWCASE_PTIERROR_H
#define RAWCASE_PTIERROR_H

#include <functional>
#include <stdexcept>
#include <string>

// What a record error does: print and end the process with exit code -1
// (the default), or throw PTIRecordError for a host that must survive a bad
// line of a user's file.
enum class PTIErrorPolicy { Exit, Throw };

// Sets the process-wide policy used by PTIError (safe from any thread).
void SetPTIErrorPolicy(PTIErrorPolicy policy);

// The policy PTIError follows on this thread now: the innermost
// PTIErrorPolicyScope's, else the process-wide one.
PTIErrorPolicy CurrentPTIErrorPolicy();

// While it lives, record errors on this thread follow policy whatever the
// process-wide policy is: a library reading a case for its host handles them
// its own way without changing the host's choice. Scopes nest; the innermost
// one counts.
class PTIErrorPolicyScope {
public:
    explicit PTIErrorPolicyScope(PTIErrorPolicy policy);
    ~PTIErrorPolicyScope();
    PTIErrorPolicyScope(const PTIErrorPolicyScope&) = delete;
    PTIErrorPolicyScope& operator=(const PTIErrorPolicyScope&) = delete;

    PTIErrorPolicy policy() const { return policy_; }

private:
    PTIErrorPolicy policy_;
    PTIErrorPolicyScope* outer_;
};

// A record error under the Throw policy. what() is the full text that the
// Exit policy prints; message() is the message alone.
class PTIRecordError : public std::runtime_error {
public:
    PTIRecordError(const std::string& message, const std::string& text);
    const std::string& message() const { return message_; }

private:
    std::string message_;
};

// The raw case being read on this thread, while the scope lives: record
// errors and notices name the case and the line being read in it. Scopes
// nest; the innermost one counts.
class PTICaseScope {
public:
    using NoticeSink = std::function<void(const std::string&)>;

    // name: the case as its reader knows it (a file name); an empty name
    // stands for a stream without one, shown as "(stream)". sink receives the
    // notices of the read (each a whole text without line end); without one
    // they go to std::cerr, each with its line end in one write.
    explicit PTICaseScope(std::string name, NoticeSink sink = {});
    ~PTICaseScope();
    PTICaseScope(const PTICaseScope&) = delete;
    PTICaseScope& operator=(const PTICaseScope&) = delete;

    // The innermost scope of this thread, or null.
    static PTICaseScope* current();

    // The line of the case being read (1 for its first line), or 0 for none:
    // a refusal after the read that no line can be given for.
    void setLine(long line) { line_ = line; }
    long line() const { return line_; }

    // "File: <name> line: <line> " followed by message, at the line the
    // scope is at or at the one given; without the line when it is 0.
    std::string placed(const std::string& message) const;
    std::string placed(const std::string& message, long line) const;

    // Reports something of the case that is no error (the read goes on).
    void notice(const std::string& message) const;

private:
    std::string name_;
    NoticeSink sink_;
    long line_ = 0;
    PTICaseScope* outer_;
};

// message named by the raw case being read on this thread ("File: case.raw
// line: 7 message"): at line when it is above 0, else at the line the
// innermost PTICaseScope is at (after a read: the case alone). Without a
// scope, unplaced: records of no raw case.
std::string PTIPlaced(const std::string& message, long line, const std::string& unplaced);

// Reports a record error: the text "File: <file> line: <line> <message>",
// where file and line are the raw case and its line being read when a
// PTICaseScope lives on this thread, else the reporting source `file` and
// its `line`. Under the policy in force on this thread (CurrentPTIErrorPolicy)
// Exit writes the text with its line end to std::cerr in one write and exits
// with -1; Throw throws PTIRecordError.
[[noreturn]] void PTIError(const std::string& file, int line, const std::string& message);

#endif
