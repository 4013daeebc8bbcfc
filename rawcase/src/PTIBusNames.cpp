/*
 * Keeps the global maps between bus names and bus numbers. While a PTIReadBusNames object is alive
 * on a thread, that thread's add and lookup calls use the object's private maps without locking.
 * When the object is destroyed, its maps replace the global ones under the mutex. Read objects
 * nest per thread through outer_.
 */
#include <rawcase/PTIBusNames.h>

std::map<std::string, int> BName2BNum;
std::map<int, std::string> BNum2BName;

namespace {

// The read running on this thread, innermost first.
thread_local PTIReadBusNames* CurrentRead = nullptr;

} // namespace

std::mutex& PTIBusNamesMutex()
{
    static std::mutex mutex;
    return mutex;
}

int PTIBusNumberOfName(const std::string& name)
{
    // A read in progress answers from its own maps, which only this thread touches, so no lock is
    // taken.
    if (CurrentRead)
        return CurrentRead->find(name);
    const std::lock_guard<std::mutex> lock(PTIBusNamesMutex());
    const auto entry = BName2BNum.find(name);
    return entry == BName2BNum.end() ? -1 : entry->second;
}

PTIReadBusNames::PTIReadBusNames() : outer_(CurrentRead)
{
    CurrentRead = this;
}

PTIReadBusNames::~PTIReadBusNames()
{
    // The thread's previous read is restored first. The global maps are then replaced as a whole
    // with this read's maps, not merged with them.
    CurrentRead = outer_;
    const std::lock_guard<std::mutex> lock(PTIBusNamesMutex());
    BName2BNum = std::move(byName_);
    BNum2BName = std::move(byNumber_);
}

bool PTIReadBusNames::add(int number, const std::string& name)
{
    // Bus sections are mostly in ascending number: such a bus goes at the end.
    if (byNumber_.empty() || number > byNumber_.rbegin()->first)
        byNumber_.emplace_hint(byNumber_.end(), number, name);
    else if (!byNumber_.emplace(number, name).second)
        return false;
    // If a name is added twice, the later number replaces the earlier one in byName_.
    byName_[name] = number;
    return true;
}

int PTIReadBusNames::find(const std::string& name) const
{
    const auto entry = byName_.find(name);
    return entry == byName_.end() ? -1 : entry->second;
}
