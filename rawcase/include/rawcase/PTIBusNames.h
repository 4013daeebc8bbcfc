#ifndef RAWCASE_PTIBUSNAMES_H
#define RAWCASE_PTIBUSNAMES_H

#include <map>
#include <string>

// Process-wide bus name maps. PTIParse empties both and registers each bus
// record's NAME (quotes included) and number as it reads the bus section;
// PTIBusIndex looks quoted bus fields up in BName2BNum.
extern std::map<std::string, int> BName2BNum;
extern std::map<int, std::string> BNum2BName;

#endif
