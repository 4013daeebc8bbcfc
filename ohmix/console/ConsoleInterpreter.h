#ifndef OHMIX_CONSOLE_INTERPRETER_H
#define OHMIX_CONSOLE_INTERPRETER_H

// Starts the script language the first time it is called; later calls do
// nothing, so that every console widget of a process shares one interpreter.
void StartInterpreter();

#endif
