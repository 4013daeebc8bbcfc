#ifndef OHMIX_FUZZ_SCRIPTSANDBOX_H
#define OHMIX_FUZZ_SCRIPTSANDBOX_H

// The interpreter as the script fuzz target runs it: started once, working in
// a temporary folder that holds copies of the script tests' data files, with
// `sleep` returning at once and the built-ins that write files refusing any
// name with a '/' (so every file written stays in that folder).

// Starts the interpreter and the folder on the first call; every call leaves
// the folder holding the data files alone (restored only after an input that
// ran a built-in writing files).
void PrepareScriptSandbox();

// Ends an input: its global variables, script functions, open files and
// networks are dropped, so that each input starts afresh and gives back all
// it allocated (the leak check then has nothing to scan for).
void EndScriptInput();

#endif
