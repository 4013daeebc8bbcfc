#ifndef RAWCASE_PTIBUSNAMES_H
#define RAWCASE_PTIBUSNAMES_H

#include <map>
#include <mutex>
#include <string>

// Process-wide bus name maps: bus name (quotes included) to bus number and
// back, holding the names of the raw case read last. A read (PTIParse) keeps
// the names of its case to itself while it runs (PTIReadBusNames), so reads
// on several threads never share a map, and replaces both maps with them when
// it ends. Outside a read, PTIBusIndex looks quoted bus fields up in
// BName2BNum. A host that reads or fills the maps while other threads may read
// raw cases holds PTIBusNamesMutex() meanwhile.
extern std::map<std::string, int> BName2BNum;
extern std::map<int, std::string> BNum2BName;
std::mutex& PTIBusNamesMutex();

// The bus number under name among the names of the raw case being read on
// this thread, or in BName2BNum (under the mutex) outside a read; -1 when the
// name is not there.
int PTIBusNumberOfName(const std::string& name);

// The bus names of one raw case while it is read on this thread: the reader
// registers each bus record and PTIBusNumberOfName looks names up here. When
// it ends (also when a record error is thrown), BName2BNum and BNum2BName
// are replaced by its names under the mutex. One per read; not copyable.
class PTIReadBusNames {
public:
    PTIReadBusNames();
    ~PTIReadBusNames();
    PTIReadBusNames(const PTIReadBusNames&) = delete;
    PTIReadBusNames& operator=(const PTIReadBusNames&) = delete;

    // Registers the bus; false, registering nothing, when a bus of that
    // number is registered already. A name met again maps to the later bus.
    bool add(int number, const std::string& name);
    // The number registered under name, or -1.
    int find(const std::string& name) const;

private:
    std::map<std::string, int> byName_;
    std::map<int, std::string> byNumber_;
    PTIReadBusNames* outer_;
};

#endif
