#ifndef OHMIX_FUZZ_SCRIPTSANDBOX_H
#define OHMIX_FUZZ_SCRIPTSANDBOX_H

// The interpreter as the script fuzz target runs it: started once, working in
// a temporary folder that holds copies of the script tests' data files, with
// `sleep` returning at once and the built-ins that write files refusing any
// name with a '/' (so every file written stays in that folder).

// Starts the interpreter and the folder on the first call; later calls only
// prepare the next input: the global variables, open files and networks of
// the previous input are dropped and the folder holds the data files alone
// again. Script functions stay defined, as in one console session (the
// interpreter keeps definitions for the whole run).
void PrepareScriptSandbox();

#endif
