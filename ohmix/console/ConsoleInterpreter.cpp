/*
 * Runs InitInterpreter only once per process; the flag is set before the call, so a call made
 * during it returns.
 */
#include "ConsoleInterpreter.h"

#include "Interpreter.h"

void StartInterpreter()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    InitInterpreter();
}
