#include <rawcase/PTIBusNames.h>

std::map<std::string, int> BName2BNum;
std::map<int, std::string> BNum2BName;
