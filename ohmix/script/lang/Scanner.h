#ifndef OHMIX_SCANNER_H
#define OHMIX_SCANNER_H

#include <string>

#include "Data.h"

class Node;

// The script scanner: turns a text held in memory into tokens (codes in
// TokenCodes.h) by longest match over the language's 17 rules, earlier rules
// winning ties. It resolves identifiers through the interpreter's tables as
// it reads them, builds constant values, skips comments, records the current
// line for messages and carries out `#include` directives.
class ohmix_scan {
public:
    ohmix_scan();

    // Makes `command` the text to scan from its start, forgetting anything
    // read ahead of an earlier parse that stopped early. `firstLine` is the
    // line of the script file that the text starts at (an included file's
    // text, a command of the runner); 0 for a console command.
    void load(std::string command, long firstLine = 0);

    // Forgets read-ahead characters and the current token; the next match
    // starts at the beginning of a line. Keeps `text`, `readPos`, `inputLine`.
    void reset();

    // The next token's code, 0 at the end of the text. Value-carrying tokens
    // leave their value in TokenValue (and a script-function name its
    // definition in TokenDefinition).
    int nextToken();

    // Writes a message to the console's error stream as
    // ["File: <fileName> "]["Line <n>: "]<message>"\n"<prompt>, where n is
    // `inputLine` for a console command and the line of the script file
    // that the scanning has reached for a text loaded with its first line.
    // One statement (from the text's start or the last statement run) gets
    // at most kMaxStatementMessages of them, then one saying the rest are
    // not shown: a long garbage line must not print a message per byte.
    void error(const std::string& message);

    // The offset in `text` of the first byte above 127 that stands outside
    // a string constant and a comment, the only places the language takes
    // such bytes; npos when there is none. Runs no rule's action.
    static std::size_t firstByteOutsideStringsAndComments(const std::string& text);

    // Lets go of the text and of what was read ahead of it, keeping the line
    // reached for messages: for a parse given up for lack of memory.
    void release();

    // A statement has run: its messages are counted afresh.
    void statementEnded() { statementMessages_ = 0; }
    // False once the statement has used up its messages (the next error
    // would be the notice or nothing).
    bool messagesShown() const { return statementMessages_ < kMaxStatementMessages; }

    static constexpr int kMaxStatementMessages = 20;

    std::string fileName;  // the included file being scanned; empty for the console
    int inputLine = 1;     // raised each time the end of a text is reached
    std::string text;      // the text to scan
    unsigned readPos = 0;  // index in `text` of the next character

private:
    int getChar();
    int peek(std::size_t i);
    void consume(std::size_t length);
    std::string take(std::size_t length);
    int nextInputChar();
    void skipUntil(const std::string& terminator);

    std::size_t matchInclude(bool& unfinished);
    std::size_t matchNumber();
    std::size_t matchIdentifier();
    std::size_t matchString();
    int resolveIdentifier(const std::string& identifier);
    void unknownCharacter();

    std::string pending_;           // characters read beyond the last token,
    std::size_t pendingStart_ = 0;  // from this index on
    int lastChar_ = '\n';     // character before the current match
    bool endReached_ = false; // the end of `text` has been read
    long firstLine_ = 0;      // line of the script file that `text` starts at
    long fileLine_ = 1;       // line of `text` the scanning has reached
    long fileLines_ = 1;      // lines of `text`
    int statementMessages_ = 0;
};

// Value of the last value-carrying token: a new unnamed Real or String, or a
// named constant's own value.
extern Data* TokenValue;
// Definition node of the last script-function name token.
extern Node* TokenDefinition;
// Nesting depth of `#include`, 0 outside any include.
extern int IncludeDepth;

// The string constant's text with \n and \t turned into newline and tab; any
// other backslash stays with the character after it.
std::string ProcessEscapes(std::string text);

#endif
