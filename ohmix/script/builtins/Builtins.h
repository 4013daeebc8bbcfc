/*
 * Declares every built-in handler behind a single signature, so any of them can be passed where a
 * BuiltinFunction is expected, as the file tests do with fopen, fprintf and fclose. The
 * declarations fall into four groups: output and files, numbers and matrices, clustering, and
 * networks. A caller passes one result vector, and the handler fills it.
 */
#ifndef OHMIX_BUILTINS_H
#define OHMIX_BUILTINS_H

#include <vector>

#include "Data.h"

// The built-in handlers, one per built-in, each named Builtin_ followed by
// the name a script uses. Calling convention (BuiltinFunction): the evaluated
// arguments in call order and the result list; a handler clears the results,
// checks the argument count and type tags (throwing DataError(message, -1)
// on a mismatch), creates its results as unnamed values, pushes them in
// order and returns the first.

// Output, file and listing built-ins.
Data* Builtin_printf(std::vector<Data*>& arguments, std::vector<Data*>& results);
// fprintf(name, format, values...) writes to the file that fopen entered under name, and the text
// is in the file as soon as the call returns. A matrix is printed with each element through the
// format, rows ending in ";" and a newline, all between "[" and "]", with "name = " first when the
// matrix is named. A wrong type, too few values, or a missing format raises "Illegal argument to
// fprintf() function" and writes nothing. A refused write raises "fprintf() failed to write" with
// the name and the reason.
Data* Builtin_fprintf(std::vector<Data*>& arguments, std::vector<Data*>& results);
// fopen(name, mode) returns 1. A name that is already open is refused with "File already opened",
// and the first file is kept. A failed open leaves no FileTable entry, and its message joins
// "fopen() failed", the name and the system's reason.
Data* Builtin_fopen(std::vector<Data*>& arguments, std::vector<Data*>& results);
// fclose(name) returns 1 after closing, or 0 for a name that is not open. Because of this, a
// second close, or a close in a cleanup routine, is harmless.
Data* Builtin_fclose(std::vector<Data*>& arguments, std::vector<Data*>& results);
Data* Builtin_lsVars(std::vector<Data*>& arguments, std::vector<Data*>& results);
Data* Builtin_lsFuncs(std::vector<Data*>& arguments, std::vector<Data*>& results);
Data* Builtin_lsConsts(std::vector<Data*>& arguments, std::vector<Data*>& results);
Data* Builtin_lsMem(std::vector<Data*>& arguments, std::vector<Data*>& results);

// Numeric and matrix built-ins.
Data* Builtin_Matrix(std::vector<Data*>& arguments, std::vector<Data*>& results);
Data* Builtin_cos(std::vector<Data*>& arguments, std::vector<Data*>& results);
Data* Builtin_sin(std::vector<Data*>& arguments, std::vector<Data*>& results);
Data* Builtin_tan(std::vector<Data*>& arguments, std::vector<Data*>& results);
Data* Builtin_abs(std::vector<Data*>& arguments, std::vector<Data*>& results);
Data* Builtin_exp(std::vector<Data*>& arguments, std::vector<Data*>& results);
Data* Builtin_rand(std::vector<Data*>& arguments, std::vector<Data*>& results);
Data* Builtin_srand(std::vector<Data*>& arguments, std::vector<Data*>& results);
Data* Builtin_min(std::vector<Data*>& arguments, std::vector<Data*>& results);
Data* Builtin_max(std::vector<Data*>& arguments, std::vector<Data*>& results);
Data* Builtin_sleep(std::vector<Data*>& arguments, std::vector<Data*>& results);
Data* Builtin_Trn(std::vector<Data*>& arguments, std::vector<Data*>& results);
Data* Builtin_Idn(std::vector<Data*>& arguments, std::vector<Data*>& results);
Data* Builtin_Rows(std::vector<Data*>& arguments, std::vector<Data*>& results);
Data* Builtin_Cols(std::vector<Data*>& arguments, std::vector<Data*>& results);
Data* Builtin_Rank(std::vector<Data*>& arguments, std::vector<Data*>& results);
Data* Builtin_Cond(std::vector<Data*>& arguments, std::vector<Data*>& results);
Data* Builtin_Range(std::vector<Data*>& arguments, std::vector<Data*>& results);

// Clustering built-ins.
Data* Builtin_EDec(std::vector<Data*>& arguments, std::vector<Data*>& results);
// Clust takes a matrix and a real threshold. It pushes the reordered matrix and the one-based row
// order, then hands the one-based column order to Deliver last, so three matrices end up in the
// result list.
Data* Builtin_Clust(std::vector<Data*>& arguments, std::vector<Data*>& results);

// Network built-ins.
Data* Builtin_SSNet(std::vector<Data*>& arguments, std::vector<Data*>& results);
Data* Builtin_SSNetPrint(std::vector<Data*>& arguments, std::vector<Data*>& results);
Data* Builtin_SSNetNRPF(std::vector<Data*>& arguments, std::vector<Data*>& results);
Data* Builtin_SSNetPrintFlows(std::vector<Data*>& arguments, std::vector<Data*>& results);
Data* Builtin_SSNetLoad(std::vector<Data*>& arguments, std::vector<Data*>& results);
Data* Builtin_SSNetGen(std::vector<Data*>& arguments, std::vector<Data*>& results);
Data* Builtin_SSNetVolt(std::vector<Data*>& arguments, std::vector<Data*>& results);
Data* Builtin_SSNetGenST(std::vector<Data*>& arguments, std::vector<Data*>& results);
Data* Builtin_SSNetJac(std::vector<Data*>& arguments, std::vector<Data*>& results);
Data* Builtin_SSNetG(std::vector<Data*>& arguments, std::vector<Data*>& results);
Data* Builtin_SSNetB(std::vector<Data*>& arguments, std::vector<Data*>& results);
Data* Builtin_SSNetCost(std::vector<Data*>& arguments, std::vector<Data*>& results);
Data* Builtin_SSNetACOPF(std::vector<Data*>& arguments, std::vector<Data*>& results);
Data* Builtin_SSNetED(std::vector<Data*>& arguments, std::vector<Data*>& results);
Data* Builtin_SSNetDCOPFFlexG(std::vector<Data*>& arguments, std::vector<Data*>& results);
Data* Builtin_SSNetDCOPFFlexD(std::vector<Data*>& arguments, std::vector<Data*>& results);
Data* Builtin_SSNetDCOPFFlexGD(std::vector<Data*>& arguments, std::vector<Data*>& results);
Data* Builtin_SSNetMakeSens(std::vector<Data*>& arguments, std::vector<Data*>& results);
Data* Builtin_SSNetDPgDT(std::vector<Data*>& arguments, std::vector<Data*>& results);
Data* Builtin_SSNetDPgDVl(std::vector<Data*>& arguments, std::vector<Data*>& results);
Data* Builtin_SSNetDPlDT(std::vector<Data*>& arguments, std::vector<Data*>& results);
Data* Builtin_SSNetDPlDVl(std::vector<Data*>& arguments, std::vector<Data*>& results);
Data* Builtin_SSNetDQlDT(std::vector<Data*>& arguments, std::vector<Data*>& results);
Data* Builtin_SSNetDQlDVl(std::vector<Data*>& arguments, std::vector<Data*>& results);
// SSNetDF takes one string naming a network in NetTable. The Matrix it returns uses the network's
// own DF element storage. A later call forms the factors anew in separate storage and leaves the
// earlier result unchanged.
Data* Builtin_SSNetDF(std::vector<Data*>& arguments, std::vector<Data*>& results);
Data* Builtin_SSNetDCFL(std::vector<Data*>& arguments, std::vector<Data*>& results);
Data* Builtin_SSNetLMPG(std::vector<Data*>& arguments, std::vector<Data*>& results);
Data* Builtin_SSNetLMPD(std::vector<Data*>& arguments, std::vector<Data*>& results);
Data* Builtin_SSNetLMPGD(std::vector<Data*>& arguments, std::vector<Data*>& results);

#endif
