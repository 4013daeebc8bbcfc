#ifndef OHMIX_CONSOLE_CHARACTERS_H
#define OHMIX_CONSOLE_CHARACTERS_H

#include <QString>

#include <string>

// A command in the interpreter's 8-bit text. The console takes the tab and
// the printable characters of Latin-1, and the language takes those beyond
// ASCII only in strings and comments. A command holding any other character
// runs nothing: `refusal` then names the first such character and its line.
struct InterpreterCommand {
    std::string text;
    QString refusal;
};

InterpreterCommand ToInterpreterCommand(const QString& command);

#endif
