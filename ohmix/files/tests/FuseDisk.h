#ifndef OHMIX_FILES_TESTS_FUSEDISK_H
#define OHMIX_FILES_TESTS_FUSEDISK_H

// A small exFAT or FAT file system mounted through FUSE, as a USB stick's
// is on many a desktop: exfat-fuse on a loop device, fusefat on an image.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include "FileSystemFixtures.h"

namespace fixtures {

enum class FuseKind { ExFat, Fat };

class FuseDisk {
public:
    TempFolder disk; // where it is mounted

    // Mounts a new file system of `kind` on `disk`; where the machine cannot,
    // why() says what it lacks.
    explicit FuseDisk(FuseKind kind) : why_(mount(kind)) {}
    ~FuseDisk()
    {
        if (disk.mounted)
            ::umount2(disk.path.c_str(), MNT_DETACH);
        disk.mounted = false;
        if (!loop_.empty())
            Run("losetup -d " + loop_);
    }
    FuseDisk(const FuseDisk&) = delete;
    FuseDisk& operator=(const FuseDisk&) = delete;

    // Empty where it is mounted.
    const std::string& why() const { return why_; }

private:
    // What the machine lacks to mount it; empty where it is mounted.
    std::string mount(FuseKind kind)
    {
        const bool exfat = kind == FuseKind::ExFat;
        if (::geteuid() != 0)
            return "only root may mount a file system here";
        const int fuse = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
        if (fuse < 0)
            return "no /dev/fuse";
        ::close(fuse);
        const char* const tools = exfat ? "mkfs.exfat mount.exfat-fuse losetup" : "mkfs.vfat fusefat";
        if (!Run(std::string("for t in ") + tools + "; do command -v $t || exit 1; done"))
            return std::string("missing one of ") + tools + " (exfat-fuse, exfatprogs, fusefat, dosfstools)";
        const std::string image = place_ / "image";
        std::error_code error;
        Write(image, "");
        std::filesystem::resize_file(image, 16 << 20, error);
        if (error || !Run((exfat ? "mkfs.exfat " : "mkfs.vfat ") + image))
            return "cannot make the file system";
        if (exfat) {
            // Run as root, exfat-fuse mounts only a block device.
            loop_ = Output("losetup --find --show " + image);
            if (loop_.empty())
                return "no free loop device";
        }
        if (!Run((exfat ? "mount.exfat-fuse " + loop_ : "fusefat -o rw+ " + image) + " " + disk.path))
            return "cannot mount it through FUSE";
        disk.mounted = true;
        return std::string();
    }

    // Runs a shell command, quiet; whether it succeeded.
    static bool Run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }
    // What a shell command prints, its last line end taken off; empty where it fails.
    static std::string Output(const std::string& command)
    {
        std::string text;
        if (FILE* out = ::popen((command + " 2>/dev/null").c_str(), "r")) {
            char block[256];
            while (const std::size_t got = std::fread(block, 1, sizeof block, out))
                text.append(block, got);
            if (::pclose(out) != 0)
                text.clear();
        }
        while (!text.empty() && text.back() == '\n')
            text.pop_back();
        return text;
    }

    TempFolder place_; // holds the image
    std::string loop_;
    const std::string why_;
};

} // namespace fixtures

#endif
