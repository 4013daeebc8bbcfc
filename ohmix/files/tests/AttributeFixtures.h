#ifndef OHMIX_FILES_TESTS_ATTRIBUTEFIXTURES_H
#define OHMIX_FILES_TESTS_ATTRIBUTEFIXTURES_H

// Extended attributes and ACLs for the tests of the file writers, set and
// read as the system stores them, with no tool of the machine's.

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include <sys/types.h>
#include <sys/xattr.h>

namespace fixtures {

// An access ACL as the system stores it (what `setfacl -m u:<user>:---`
// makes of a file of mode 0644): owner rw-, `user` ---, group r--, mask
// r--, others r--.
inline std::string AclDenying(uid_t user)
{
    const std::uint32_t none = 0xFFFFFFFF;
    const struct {
        std::uint16_t tag, permissions;
        std::uint32_t id;
    } entries[] = {{0x01, 6, none}, {0x02, 0, user}, {0x04, 4, none}, {0x10, 4, none}, {0x20, 4, none}};
    std::string acl;
    const auto put = [&acl](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            acl += char((value >> (8 * i)) & 0xFF);
    };
    put(2, 4); // the format's version
    for (const auto& entry : entries) {
        put(entry.tag, 2);
        put(entry.permissions, 2);
        put(entry.id, 4);
    }
    return acl;
}

inline bool SetAttribute(const std::string& path, const char* name, const std::string& value)
{
    return ::setxattr(path.c_str(), name, value.data(), value.size(), 0) == 0;
}

// The attribute's value, or the reason it could not be read in brackets.
inline std::string Attribute(const std::string& path, const char* name)
{
    char value[256];
    const ssize_t size = ::getxattr(path.c_str(), name, value, sizeof value);
    return size < 0 ? "(" + std::string(std::strerror(errno)) + ")" : std::string(value, std::size_t(size));
}

} // namespace fixtures

#endif
