#include "SiblingFile.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

#include "InterruptCleanup.h"

namespace {

constexpr std::size_t kRandomPart = 6;

// The longest name the folder takes.
std::size_t NameLimit(const std::string& folder)
{
    const long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return limit > 0 ? std::size_t(limit) : NAME_MAX;
}

// `name` cut to at most `size` bytes, not inside a UTF-8 character.
std::string Cut(const std::string& name, std::size_t size)
{
    if (name.size() <= size)
        return name;
    while (size > 0 && (static_cast<unsigned char>(name[size]) & 0xC0) == 0x80)
        --size;
    return name.substr(0, size);
}

} // namespace

int SiblingFile::create(const std::string& beside, const char* lead, const char* tail)
{
    remove();
    const std::size_t slash = beside.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : beside.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? beside : beside.substr(slash + 1);
    const std::size_t fixed = std::strlen(lead) + std::strlen(tail) + kRandomPart;
    const std::size_t limit = NameLimit(folder);
    std::string path = (slash == std::string::npos ? std::string() : folder) + lead +
                       Cut(name, limit > fixed ? limit - fixed : 0) + tail + std::string(kRandomPart, 'X');
    const int fd = ::mkstemp(path.data());
    if (fd < 0)
        return -1;
    path_ = path;
    slot_ = TrackTemporary(path_);
    return fd;
}

void SiblingFile::keepOnInterrupt(bool kept) { KeepOnInterrupt(slot_, kept); }

bool SiblingFile::renameOver(const std::string& to)
{
    if (std::rename(path_.c_str(), to.c_str()) != 0)
        return false;
    release();
    return true;
}

void SiblingFile::release()
{
    UntrackTemporary(slot_);
    slot_ = -1;
    path_.clear();
}

void SiblingFile::remove()
{
    if (path_.empty())
        return;
    ::unlink(path_.c_str());
    release();
}
