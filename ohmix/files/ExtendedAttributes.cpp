#include "ExtendedAttributes.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include <sys/xattr.h>

namespace {

// Fills `bytes` by `get` (an flistxattr or fgetxattr of a size), asking
// again when the attribute grew in between.
template <class Get>
bool Fetch(std::string& bytes, Get get)
{
    for (;;) {
        const ssize_t size = get(nullptr, 0);
        if (size < 0)
            return false;
        bytes.resize(std::size_t(size));
        const ssize_t got = get(bytes.data(), bytes.size());
        if (got >= 0) {
            bytes.resize(std::size_t(got));
            return true;
        }
        if (errno != ERANGE)
            return false;
    }
}

// The names of the file's attributes; empty where its file system keeps
// none.
bool Names(int fd, std::vector<std::string>& names)
{
    std::string list;
    if (!Fetch(list, [fd](char* into, std::size_t size) { return ::flistxattr(fd, into, size); }))
        return errno == ENOTSUP;
    names.clear();
    for (std::size_t at = 0; at < list.size(); at += names.back().size() + 1)
        names.emplace_back(list.c_str() + at);
    return true;
}

bool Value(int fd, const std::string& name, std::string& value)
{
    return Fetch(value, [&](char* into, std::size_t size) { return ::fgetxattr(fd, name.c_str(), into, size); });
}

} // namespace

bool CopyExtendedAttributes(int from, int to)
{
    std::vector<std::string> given, own;
    if (!Names(from, given) || !Names(to, own))
        return false;
    for (const std::string& name : given) {
        std::string value, current;
        if (!Value(from, name, value))
            return false;
        // One the new file already has as it should (a security label the
        // system gave it) needs no right to set.
        if (Value(to, name, current) && current == value)
            continue;
        if (::fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0)
            return false;
    }
    for (const std::string& name : own)
        if (std::find(given.begin(), given.end(), name) == given.end() && ::fremovexattr(to, name.c_str()) != 0)
            return false;
    return true;
}
