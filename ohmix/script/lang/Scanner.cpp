#include "Scanner.h"
#include "ConsoleOutput.h"
#include "DataFactory.h"
#include "Include.h"
#include "Interpreter.h"
#include "InterpreterTables.h"
#include "Node.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

Data* TokenValue = nullptr;
Node* TokenDefinition = nullptr;
int IncludeDepth = 0;

namespace {

bool IsDigit(int c) { return c >= '0' && c <= '9'; }
bool IsLetter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsNameChar(int c) { return IsLetter(c) || IsDigit(c) || c == '_' || c == '.'; }

// Characters that are tokens of their own (the code is the character).
bool IsSingleCharToken(int c)
{
    switch (c) {
    case '/': case '<': case '>': case '=': case '&': case '|': case '(': case ')':
    case '*': case '+': case ',': case '-': case ';': case '{': case '}': case '$':
    case '.': case '[': case ']':
        return true;
    }
    return false;
}

// The two-character operators ">=", "<=", "==", "!=", "&&", "||".
int TwoCharOperator(int first, int second)
{
    if (second == '=') {
        switch (first) {
        case '>': return TokenGreaterEqual;
        case '<': return TokenLessEqual;
        case '=': return TokenEqual;
        case '!': return TokenNotEqual;
        }
    }
    if (first == '&' && second == '&')
        return TokenAnd;
    if (first == '|' && second == '|')
        return TokenOr;
    return 0;
}

} // namespace

ohmix_scan::ohmix_scan() = default;

void ohmix_scan::load(std::string command, long firstLine)
{
    text = std::move(command);
    firstLine_ = firstLine;
    fileLine_ = 1;
    fileLines_ = std::max<long>(1, std::count(text.begin(), text.end(), '\n'));
    readPos = 0;
    endReached_ = false;
    statementMessages_ = 0;
    reset();
}

void ohmix_scan::release()
{
    std::string().swap(text);
    std::string().swap(pending_);
    pendingStart_ = 0;
    readPos = 0;
}

void ohmix_scan::reset()
{
    pending_.clear();
    pendingStart_ = 0;
    lastChar_ = '\n';
}

// The next character of `text` as 0..255, or -1 at its end. Reaching the end
// counts one more input line and empties the text.
int ohmix_scan::getChar()
{
    if (readPos >= text.size()) {
        if (!endReached_) {
            ++inputLine;
            endReached_ = true;
        }
        readPos = 0;
        text.clear();
        return -1;
    }
    return static_cast<unsigned char>(text[readPos++]);
}

// Character i of the match being tried (reading it from the text when it has
// not been read yet), or -1 beyond the end.
int ohmix_scan::peek(std::size_t i)
{
    while (pending_.size() - pendingStart_ <= i) {
        const int c = getChar();
        if (c < 0)
            return -1;
        pending_.push_back(static_cast<char>(c));
    }
    return static_cast<unsigned char>(pending_[pendingStart_ + i]);
}

// Drops the first `length` read-ahead characters. The read-ahead can hold a
// whole long line, so its front is cut off only once most of it is used.
void ohmix_scan::consume(std::size_t length)
{
    pendingStart_ += length;
    if (pendingStart_ > pending_.size() / 2) {
        pending_.erase(0, pendingStart_);
        pendingStart_ = 0;
    }
}

// Removes the matched characters; the last becomes the character before the
// next match.
std::string ohmix_scan::take(std::size_t length)
{
    std::string token = pending_.substr(pendingStart_, length);
    consume(token.size());
    fileLine_ += std::count(token.begin(), token.end(), '\n');
    if (!token.empty())
        lastChar_ = static_cast<unsigned char>(token.back());
    return token;
}

int ohmix_scan::nextInputChar()
{
    const bool readAhead = pendingStart_ < pending_.size();
    const int c = readAhead ? static_cast<unsigned char>(pending_[pendingStart_]) : getChar();
    if (readAhead)
        consume(1);
    if (c >= 0)
        lastChar_ = c;
    if (c == '\n')
        ++fileLine_;
    return c;
}

// Consumes characters up to and including `terminator` (comment bodies).
void ohmix_scan::skipUntil(const std::string& terminator)
{
    std::size_t matched = 0;
    while (matched < terminator.size()) {
        const int c = nextInputChar();
        if (c < 0) {
            error("end of file in comment");
            return;
        }
        if (c == static_cast<unsigned char>(terminator[matched]))
            ++matched;
        else
            matched = c == static_cast<unsigned char>(terminator[0]) ? 1 : 0;
    }
}

// Rule 2, at the beginning of a line:  #include[ \t]+"[^"\n]*"
// Returns the length of the directive, 0 when it does not match. A file
// name that the line's end cuts off sets `unfinished`; the length is then
// that of the directive up to the line's end.
std::size_t ohmix_scan::matchInclude(bool& unfinished)
{
    unfinished = false;
    static const std::string word = "#include";
    for (std::size_t i = 0; i < word.size(); ++i)
        if (peek(i) != word[i])
            return 0;
    std::size_t i = word.size();
    if (peek(i) != ' ' && peek(i) != '\t')
        return 0;
    while (peek(i) == ' ' || peek(i) == '\t')
        ++i;
    if (peek(i) != '"')
        return 0;
    for (++i;; ++i) {
        const int c = peek(i);
        if (c < 0 || c == '\n') {
            unfinished = true;
            return i;
        }
        if (c > 127)
            return 0;
        if (c == '"')
            return i + 1;
    }
}

// Rule 3:  [0-9]+ ("." [0-9]*)? ([eE] [+-]? [0-9]+)?
std::size_t ohmix_scan::matchNumber()
{
    std::size_t i = 0;
    while (IsDigit(peek(i)))
        ++i;
    if (peek(i) == '.') {
        ++i;
        while (IsDigit(peek(i)))
            ++i;
    }
    if (peek(i) == 'e' || peek(i) == 'E') {
        std::size_t j = i + 1;
        if (peek(j) == '+' || peek(j) == '-')
            ++j;
        if (IsDigit(peek(j))) {
            while (IsDigit(peek(j)))
                ++j;
            i = j;
        }
    }
    return i;
}

// Rule 10:  [A-Za-z] [A-Za-z0-9_.]*
std::size_t ohmix_scan::matchIdentifier()
{
    std::size_t i = 1;
    while (IsNameChar(peek(i)))
        ++i;
    return i;
}

// Rule 12:  "[^"\n]*"   Returns the length with both quotes, 0 when the
// line ends first. A string takes every byte, those above 127 (a Latin-1
// letter typed in the console, UTF-8 in a script file) too.
std::size_t ohmix_scan::matchString()
{
    for (std::size_t i = 1;; ++i) {
        const int c = peek(i);
        if (c < 0 || c == '\n')
            return 0;
        if (c == '"')
            return i + 1;
    }
}

// Keywords, then script functions, built-ins and named constants; anything
// else is a name. So a script function hides a built-in of the same name.
int ohmix_scan::resolveIdentifier(const std::string& identifier)
{
    if (auto k = KeywordTable.find(identifier); k != KeywordTable.end())
        return k->second;
    if (auto f = FunctionTable.find(identifier); f != FunctionTable.end()) {
        TokenDefinition = f->second;
        // The name's text too, for a definition that replaces this function.
        TokenValue = NewString(identifier, "");
        return TokenFuncName;
    }
    if (BuiltinTable.count(identifier)) {
        TokenValue = NewString(identifier, "");
        return TokenBuiltin;
    }
    if (auto c = ConstantTable.find(identifier); c != ConstantTable.end()) {
        TokenValue = c->second;
        return TokenConstant;
    }
    TokenValue = NewString(identifier, "");
    return TokenName;
}

// Rule 16: the character on a line of its own, then the message.
void ohmix_scan::unknownCharacter()
{
    const std::string character = take(1);
    if (messagesShown())
        ConsoleErr(character + "\n", std::cerr);
    error("Unknown character---");
}

int ohmix_scan::nextToken()
{
    for (;;) {
        const int c = peek(0);
        if (c < 0)
            return TokenEnd;
        const int next = (c == '/' || c == '>' || c == '<' || c == '=' || c == '!' || c == '&' || c == '|')
                             ? peek(1) : 0;
        if (c == '/' && next == '/') {            // rule 0:  "//" comment to the end of the line
            take(2);
            skipUntil("\n");
            continue;
        }
        if (c == '/' && next == '*') {            // rule 1:  "/*" comment to "*/"
            take(2);
            skipUntil("*/");
            continue;
        }
        if (c == '#' && lastChar_ == '\n') {      // rule 2:  ^#include "file"
            bool unfinished = false;
            if (const std::size_t n = matchInclude(unfinished)) {
                const std::string directive = take(n);
                if (unfinished) {
                    error("Include file name without closing quote: " + directive);
                    continue;
                }
                ++IncludeDepth;
                IncludeFile(directive, *this);
                --IncludeDepth;
                continue;
            }
        }
        if (IsDigit(c)) {                         // rule 3:  number
            TokenValue = NewReal(std::atof(take(matchNumber()).c_str()), "");
            return TokenConstant;
        }
        if (const int op = TwoCharOperator(c, next)) {  // rules 4 to 9
            take(2);
            return op;
        }
        if (IsLetter(c))                          // rule 10: identifier
            return resolveIdentifier(take(matchIdentifier()));
        if (c == '"') {                           // rule 12: string constant
            if (const std::size_t n = matchString()) {
                const std::string quoted = take(n);
                TokenValue = NewString(ProcessEscapes(quoted.substr(1, n - 2)), "");
                return TokenConstant;
            }
        }
        if (c == '\n') {                          // rule 13: \n.*  remembers the next line
            // The line end first: reading the next line, however long,
            // is reading that line.
            take(1);
            std::size_t end = 0;
            for (int d = peek(end); d >= 0 && d != '\n' && d <= 127; d = peek(end))
                ++end;
            CurrentLine = pending_.substr(pendingStart_, end);
            continue;
        }
        if (IsSingleCharToken(c))                 // rules 11 and 14
            return static_cast<unsigned char>(take(1)[0]);
        if (c == ' ' || c == '\t') {              // rule 15: white space
            take(1);
            continue;
        }
        unknownCharacter();                       // rule 16: any other character
    }
}

void ohmix_scan::error(const std::string& message)
{
    if (statementMessages_ > kMaxStatementMessages)
        return;
    ++statementMessages_;
    const std::string& shown = statementMessages_ <= kMaxStatementMessages
                                   ? message
                                   : std::string("Too many errors in this statement; the rest are not shown");
    std::string composed;
    if (!fileName.empty())
        composed += "File: " + fileName + " ";
    const long line = firstLine_ == 0 ? inputLine : firstLine_ - 1 + std::min(fileLine_, fileLines_);
    if (line != 0)
        composed += "Line " + std::to_string(line) + ": ";
    composed += shown + "\n" + ConsolePrompt;
    ConsoleErr(composed, std::cerr);
}

std::size_t ohmix_scan::firstByteOutsideStringsAndComments(const std::string& text)
{
    ohmix_scan scan;
    scan.load(text);
    for (std::size_t offset = 0;;) {
        const int c = scan.peek(0);
        if (c < 0)
            return std::string::npos;
        const int next = c == '/' ? scan.peek(1) : 0;
        std::size_t length = 1;
        std::size_t string = 0;
        if (next == '/' || next == '*') {         // rules 0 and 1: to the comment's end
            const std::string terminator = next == '/' ? "\n" : "*/";
            const std::size_t end = text.find(terminator, offset + 2);
            length = end == std::string::npos ? text.size() - offset : end + terminator.size() - offset;
        } else if (c == '"' && (string = scan.matchString()) > 0) {  // rule 12
            length = string;
        } else if (c > 127) {
            return offset;
        }
        scan.peek(length - 1);
        offset += scan.take(length).size();
    }
}

std::string ProcessEscapes(std::string text)
{
    for (std::size_t pos = text.find('\\'); pos != std::string::npos; pos = text.find('\\', pos + 1)) {
        if (pos + 1 < text.size() && (text[pos + 1] == 'n' || text[pos + 1] == 't')) {
            const char replacement = text[pos + 1] == 'n' ? '\n' : '\t';
            text.erase(pos, 1);
            text[pos] = replacement;
        }
    }
    return text;
}
