#include "Builtins.h"
#include "DataFactory.h"

#include <string>

// Handlers of the built-ins this build does not provide yet. Each file that
// implements built-ins removes their names from this list.

namespace {

Data* NotAvailable(const char* name, std::vector<Data*>& results)
{
    results.clear();
    RaiseDataError(std::string(name) + ": not available in this build");
}

} // namespace

Data* Builtin_lsVars(std::vector<Data*>&, std::vector<Data*>& results) { return NotAvailable("lsVars", results); }
Data* Builtin_lsFuncs(std::vector<Data*>&, std::vector<Data*>& results) { return NotAvailable("lsFuncs", results); }
Data* Builtin_lsConsts(std::vector<Data*>&, std::vector<Data*>& results) { return NotAvailable("lsConsts", results); }
Data* Builtin_lsMem(std::vector<Data*>&, std::vector<Data*>& results) { return NotAvailable("lsMem", results); }
Data* Builtin_SSNet(std::vector<Data*>&, std::vector<Data*>& results) { return NotAvailable("SSNet", results); }
Data* Builtin_SSNetPrint(std::vector<Data*>&, std::vector<Data*>& results) { return NotAvailable("SSNetPrint", results); }
Data* Builtin_SSNetNRPF(std::vector<Data*>&, std::vector<Data*>& results) { return NotAvailable("SSNetNRPF", results); }
Data* Builtin_SSNetPrintFlows(std::vector<Data*>&, std::vector<Data*>& results) { return NotAvailable("SSNetPrintFlows", results); }
Data* Builtin_SSNetLoad(std::vector<Data*>&, std::vector<Data*>& results) { return NotAvailable("SSNetLoad", results); }
Data* Builtin_SSNetGen(std::vector<Data*>&, std::vector<Data*>& results) { return NotAvailable("SSNetGen", results); }
Data* Builtin_SSNetVolt(std::vector<Data*>&, std::vector<Data*>& results) { return NotAvailable("SSNetVolt", results); }
Data* Builtin_SSNetGenST(std::vector<Data*>&, std::vector<Data*>& results) { return NotAvailable("SSNetGenST", results); }
Data* Builtin_SSNetJac(std::vector<Data*>&, std::vector<Data*>& results) { return NotAvailable("SSNetJac", results); }
Data* Builtin_SSNetG(std::vector<Data*>&, std::vector<Data*>& results) { return NotAvailable("SSNetG", results); }
Data* Builtin_SSNetB(std::vector<Data*>&, std::vector<Data*>& results) { return NotAvailable("SSNetB", results); }
Data* Builtin_SSNetCost(std::vector<Data*>&, std::vector<Data*>& results) { return NotAvailable("SSNetCost", results); }
Data* Builtin_SSNetACOPF(std::vector<Data*>&, std::vector<Data*>& results) { return NotAvailable("SSNetACOPF", results); }
Data* Builtin_SSNetED(std::vector<Data*>&, std::vector<Data*>& results) { return NotAvailable("SSNetED", results); }
Data* Builtin_SSNetDCOPFFlexG(std::vector<Data*>&, std::vector<Data*>& results) { return NotAvailable("SSNetDCOPFFlexG", results); }
Data* Builtin_SSNetDCOPFFlexD(std::vector<Data*>&, std::vector<Data*>& results) { return NotAvailable("SSNetDCOPFFlexD", results); }
Data* Builtin_SSNetDCOPFFlexGD(std::vector<Data*>&, std::vector<Data*>& results) { return NotAvailable("SSNetDCOPFFlexGD", results); }
Data* Builtin_SSNetMakeSens(std::vector<Data*>&, std::vector<Data*>& results) { return NotAvailable("SSNetMakeSens", results); }
Data* Builtin_SSNetDPgDT(std::vector<Data*>&, std::vector<Data*>& results) { return NotAvailable("SSNetDPgDT", results); }
Data* Builtin_SSNetDPgDVl(std::vector<Data*>&, std::vector<Data*>& results) { return NotAvailable("SSNetDPgDVl", results); }
Data* Builtin_SSNetDPlDT(std::vector<Data*>&, std::vector<Data*>& results) { return NotAvailable("SSNetDPlDT", results); }
Data* Builtin_SSNetDPlDVl(std::vector<Data*>&, std::vector<Data*>& results) { return NotAvailable("SSNetDPlDVl", results); }
Data* Builtin_SSNetDQlDT(std::vector<Data*>&, std::vector<Data*>& results) { return NotAvailable("SSNetDQlDT", results); }
Data* Builtin_SSNetDQlDVl(std::vector<Data*>&, std::vector<Data*>& results) { return NotAvailable("SSNetDQlDVl", results); }
Data* Builtin_SSNetDF(std::vector<Data*>&, std::vector<Data*>& results) { return NotAvailable("SSNetDF", results); }
Data* Builtin_SSNetDCFL(std::vector<Data*>&, std::vector<Data*>& results) { return NotAvailable("SSNetDCFL", results); }
Data* Builtin_SSNetLMPG(std::vector<Data*>&, std::vector<Data*>& results) { return NotAvailable("SSNetLMPG", results); }
Data* Builtin_SSNetLMPD(std::vector<Data*>&, std::vector<Data*>& results) { return NotAvailable("SSNetLMPD", results); }
Data* Builtin_SSNetLMPGD(std::vector<Data*>&, std::vector<Data*>& results) { return NotAvailable("SSNetLMPGD", results); }
