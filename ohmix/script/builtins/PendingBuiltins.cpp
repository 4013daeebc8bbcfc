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
