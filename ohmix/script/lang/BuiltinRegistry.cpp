/*
 * Fills BuiltinTable from one fixed list of name and handler pairs. A new built-in takes one row
 * here and a Builtin_ handler of its own; nothing else in this file needs to change.
 */
#include "Builtins.h"
#include "InterpreterTables.h"

// Registers the built-ins by name, in the order scripts and listings rely on.
void InitBuiltins()
{
    // The list is static and constant, so it is built once from constant data rather than on each
    // call. Its length follows from the rows, so adding a row needs no count changed.
    static const struct {
        // The name a script writes: a string literal that lasts as long as the program.
        const char* name;
        BuiltinFunction handler;
    } registry[] = {
        {"printf", Builtin_printf},
        {"fprintf", Builtin_fprintf},
        {"fopen", Builtin_fopen},
        {"fclose", Builtin_fclose},
        {"Matrix", Builtin_Matrix},
        {"lsVars", Builtin_lsVars},
        {"lsFuncs", Builtin_lsFuncs},
        {"lsConsts", Builtin_lsConsts},
        {"lsMem", Builtin_lsMem},
        {"cos", Builtin_cos},
        {"sin", Builtin_sin},
        {"tan", Builtin_tan},
        {"abs", Builtin_abs},
        {"exp", Builtin_exp},
        {"rand", Builtin_rand},
        {"srand", Builtin_srand},
        {"min", Builtin_min},
        {"max", Builtin_max},
        {"sleep", Builtin_sleep},
        {"Trn", Builtin_Trn},
        {"Idn", Builtin_Idn},
        {"Rows", Builtin_Rows},
        {"Cols", Builtin_Cols},
        {"EDec", Builtin_EDec},
        {"Clust", Builtin_Clust},
        {"Rank", Builtin_Rank},
        {"Cond", Builtin_Cond},
        {"Range", Builtin_Range},
        {"SSNet", Builtin_SSNet},
        {"SSNetPrint", Builtin_SSNetPrint},
        {"SSNetNRPF", Builtin_SSNetNRPF},
        {"SSNetPrintFlows", Builtin_SSNetPrintFlows},
        {"SSNetLoad", Builtin_SSNetLoad},
        {"SSNetGen", Builtin_SSNetGen},
        {"SSNetVolt", Builtin_SSNetVolt},
        {"SSNetGenST", Builtin_SSNetGenST},
        {"SSNetJac", Builtin_SSNetJac},
        {"SSNetG", Builtin_SSNetG},
        {"SSNetB", Builtin_SSNetB},
        {"SSNetCost", Builtin_SSNetCost},
        {"SSNetACOPF", Builtin_SSNetACOPF},
        {"SSNetED", Builtin_SSNetED},
        {"SSNetDCOPFFlexG", Builtin_SSNetDCOPFFlexG},
        {"SSNetDCOPFFlexD", Builtin_SSNetDCOPFFlexD},
        {"SSNetDCOPFFlexGD", Builtin_SSNetDCOPFFlexGD},
        {"SSNetMakeSens", Builtin_SSNetMakeSens},
        {"SSNetDPgDT", Builtin_SSNetDPgDT},
        {"SSNetDPgDVl", Builtin_SSNetDPgDVl},
        {"SSNetDPlDT", Builtin_SSNetDPlDT},
        {"SSNetDPlDVl", Builtin_SSNetDPlDVl},
        {"SSNetDQlDT", Builtin_SSNetDQlDT},
        {"SSNetDQlDVl", Builtin_SSNetDQlDVl},
        {"SSNetDF", Builtin_SSNetDF},
        {"SSNetDCFL", Builtin_SSNetDCFL},
        {"SSNetLMPG", Builtin_SSNetLMPG},
        {"SSNetLMPD", Builtin_SSNetLMPD},
        {"SSNetLMPGD", Builtin_SSNetLMPGD},
    };
    // Rows are inserted one at a time, from first to last in list order. Each name appears once in
    // the list, so no row competes with another for the same key.
    for (const auto& entry : registry)
        BuiltinTable.emplace(entry.name, entry.handler);
}
