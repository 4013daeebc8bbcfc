#ifndef OHMIX_SCRIPT_PARSER_H
#define OHMIX_SCRIPT_PARSER_H

class ohmix_scan;

// The LALR(1) parser of the script language, which is also the
// interpreter's loop: each top-level statement runs as soon as it has been
// reduced, then its nodes and temporaries are released and, outside an
// include, the prompt is written. Syntax errors and errors escaping a
// statement are reported through the scanner; parsing goes on after them.
// The state stack holds at most 150 entries, the start state included.
class ScriptParser {
public:
    // Parses the scanner's text to its end. Returns 0 when the input was
    // accepted (end of text or `$` between statements), 1 when the parse
    // gave up (unrecoverable syntax error, error at the end, stack overflow).
    // Every parse starts afresh. A null scanner ends the process.
    int parse(ohmix_scan* scanner);
};

#endif
