#include "ScriptSandbox.h"

#include <signal.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "BuiltinSupport.h"
#include "Builtins.h"
#include "EditorNetwork.h"
#include "Interpreter.h"
#include "InterpreterTables.h"

namespace {

namespace fs = std::filesystem;

// The data files the test scripts name (matrix files, included scripts, and
// the network cases under network-data/).
const fs::path ScriptData = OHMIX_FUZZ_SCRIPT_DATA;

fs::path WorkFolder;

// Set when a built-in that writes files ran since the data files were last
// restored: only such an input can have changed the folder.
bool FolderWritten = true;

void RemoveWorkFolder()
{
    std::error_code ignored;
    fs::remove_all(WorkFolder, ignored);
}

// sleep(t) without the pause: the same argument checks and result.
Data* SleepAtOnce(std::vector<Data*>& arguments, std::vector<Data*>& results)
{
    if (arguments.size() != 1 || !IsReal(arguments[0]))
        return Builtin_sleep(arguments, results);
    results.clear();
    return Deliver(results, NewReal(RealOf(arguments[0]), ""));
}

// The built-ins that create or truncate files, by name; each wrapper refuses
// a String argument naming a file outside the working folder.
const char* const Writers[] = {"fopen", "SSNetPrint", "SSNetPrintFlows"};
BuiltinFunction WriterHandlers[std::size(Writers)];

template <std::size_t K>
Data* ConfinedWriter(std::vector<Data*>& arguments, std::vector<Data*>& results)
{
    FolderWritten = true;
    for (const Data* argument : arguments)
        if (IsString(argument) && TextOf(argument).find('/') != std::string::npos)
            RaiseDataError("fuzz sandbox: no file outside the working folder");
    return WriterHandlers[K](arguments, results);
}

template <std::size_t... K>
void ConfineWriters(std::index_sequence<K...>)
{
    ((WriterHandlers[K] = BuiltinTable.at(Writers[K]), BuiltinTable[Writers[K]] = ConfinedWriter<K>),
     ...);
}

void StartInterpreter()
{
    InitInterpreter();
    SetQuitHandler([] {});
    BuiltinTable["sleep"] = SleepAtOnce;
    ConfineWriters(std::make_index_sequence<std::size(Writers)>());

    std::string folder = (fs::temp_directory_path() / "ohmix-script-fuzz-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        std::perror("mkdtemp");
        std::abort();
    }
    WorkFolder = folder;
    std::atexit(RemoveWorkFolder);
    fs::current_path(WorkFolder);
    fs::copy(ScriptData / "network-data", WorkFolder / "network-data");
}

// The top level of the folder: exactly the data files.
void RestoreDataFiles()
{
    if (!FolderWritten)
        return;
    for (const fs::directory_entry& entry : fs::directory_iterator(WorkFolder))
        if (!entry.is_directory())
            fs::remove(entry.path());
    for (const fs::directory_entry& entry : fs::directory_iterator(ScriptData)) {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() && (extension == ".mat" || extension == ".ohmi"))
            fs::copy_file(entry.path(), WorkFolder / entry.path().filename());
    }
    FolderWritten = false;
}

// Holds back SIGALRM while it lives: libFuzzer's -timeout alarm, whose
// handler does not restart system calls, would otherwise interrupt a file
// copy (EINTR), and the copy's exception would end the process.
class AlarmDeferred {
public:
    AlarmDeferred()
    {
        sigset_t alarm;
        sigemptyset(&alarm);
        sigaddset(&alarm, SIGALRM);
        pthread_sigmask(SIG_BLOCK, &alarm, &previous_);
    }
    ~AlarmDeferred() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    AlarmDeferred(const AlarmDeferred&) = delete;
    AlarmDeferred& operator=(const AlarmDeferred&) = delete;

private:
    sigset_t previous_;
};

} // namespace

void PrepareScriptSandbox()
{
    AlarmDeferred deferred;
    static bool started = false;
    if (!started) {
        StartInterpreter();
        started = true;
    }
    RestoreDataFiles();
}

void EndScriptInput()
{
    for (auto& entry : FileTable)
        std::fclose(entry.second);
    FileTable.clear();
    ReleaseScriptNetworks();
    ResetInterpreter();
}
