#ifndef OHMIX_FILES_TESTS_THREEFILES_H
#define OHMIX_FILES_TESTS_THREEFILES_H

// Three files a, b and c replaced together, as the raw export replaces its
// three, for the tests of what faults, kills and signals leave of them.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sys/syscall.h>
#include <unistd.h>

#include "FileSystemFixtures.h"
#include "ReplacedFile.h"
#include "TracedChild.h"

namespace fixtures {

inline const char* const kFiles[] = {"a", "b", "c"};

// The texts of each: the old one the longer, so that a file torn in the
// middle of a write in place holds neither.
inline std::string OldText(const std::string& name) { return "old " + name + ", longer than the new"; }
inline std::string NewText(const std::string& name) { return "new " + name; }

// Writes the old texts in `folder`, with a second name ("a.link") for each
// file `linked` holds, so that it is written in place.
inline void WriteOld(const TempFolder& folder, const std::vector<std::string>& linked = {})
{
    for (const char* name : kFiles) {
        Write(folder / name, OldText(name));
        if (std::find(linked.begin(), linked.end(), name) != linked.end())
            std::filesystem::create_hard_link(folder / name, folder / (std::string(name) + ".link"));
    }
}

// With a second name for each file where `linked`, none where not.
inline std::vector<std::string> EachOrNone(bool linked)
{
    return linked ? std::vector<std::string>(std::begin(kFiles), std::end(kFiles)) : std::vector<std::string>();
}
inline void WriteOld(const TempFolder& folder, bool linked) { WriteOld(folder, EachOrNone(linked)); }

// Each of the files holds its old or its new text as `age` says, and
// nothing else stays but their second names.
inline void ExpectAll(const TempFolder& folder, const std::string& age, const std::vector<std::string>& linked = {})
{
    std::vector<std::string> names;
    for (const char* name : kFiles) {
        EXPECT_EQ(Read(folder / name), age == "old" ? OldText(name) : NewText(name));
        names.push_back(name);
    }
    for (const std::string& name : linked)
        names.push_back(name + ".link");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(Names(folder.path), names);
}
inline void ExpectAll(const TempFolder& folder, const std::string& age, bool linked)
{
    ExpectAll(folder, age, EachOrNone(linked));
}

// Replaces a, b and c in `folder` with their new texts: 0 when all were
// replaced, 1 + the index of the file that failed, its reason printed and,
// where `reason` is given, written there. Calls getppid() once it is over,
// a mark a tracer can stop at.
inline int ReplaceAll(const TempFolder& folder, const std::string& reason = "")
{
    std::vector<std::unique_ptr<ReplacedFile>> files;
    for (const char* name : kFiles)
        files.push_back(std::make_unique<ReplacedFile>(folder / name, NewText(name)));
    const ReplacedFile* failed = ReplaceTogether(files);
    ::syscall(SYS_getppid);
    for (std::size_t i = 0; i < files.size(); ++i)
        if (files[i].get() == failed) {
            std::fprintf(stderr, "failed %s: %s\n", kFiles[i], failed->failure().reason().c_str());
            if (!reason.empty())
                Write(reason, failed->failure().reason());
            return int(i) + 1;
        }
    return 0;
}

inline bool IsRename(const SystemCall& call)
{
    return call.number == SYS_renameat || call.number == SYS_renameat2;
}

// A rename over `name` of its new text, or of its kept old text back.
inline bool RenamesNewTextOver(const SystemCall& call, const std::string& name)
{
    return IsRename(call) && call.text(3) == name && call.text(1).rfind(name + ".old-", 0) != 0;
}

// The mark ReplaceAll makes once ReplaceTogether is over.
inline bool IsTheEnd(const SystemCall& call) { return call.number == SYS_getppid; }

// A second name given to one of the old files (not to a copy made through
// its descriptor's link).
inline bool IsOldFilesLink(const SystemCall& call)
{
    const std::string from = call.text(1);
    return call.number == SYS_linkat && std::find(std::begin(kFiles), std::end(kFiles), from) != std::end(kFiles);
}

// What a writer of a, b and c stopped before its end (killed, or failed
// twice) left in `folder`: each file that does not hold its old text has
// that text whole under "x.old-XXXXXX" (and named in `reason` where one is
// given), unless all three are new; every such name holds its file's whole
// old text, and a hidden name only a whole new text; nothing else stays
// but the files' second names and files named unfinished (`partial`
// allowed, or where the writers make no file without a name).
struct Outcome {
    int fresh = 0;   // files holding their new text
    int changed = 0; // files not holding their old text
};

inline Outcome ExpectOldTextsKept(const TempFolder& folder, const std::vector<std::string>& linked, bool partial,
                              const std::string* reason = nullptr)
{
    Outcome outcome;
    for (const char* name : kFiles) {
        outcome.fresh += Read(folder / name) == NewText(name);
        outcome.changed += Read(folder / name) != OldText(name);
    }
    std::vector<std::string> keptFor;
    for (const std::string& entry : Names(folder.path)) {
        const std::string base = entry.substr(entry[0] == '.', 1);
        const bool ours = std::find(std::begin(kFiles), std::end(kFiles), base) != std::end(kFiles);
        if (entry.size() == 1 || (entry == base + ".link" && std::find(linked.begin(), linked.end(), base) != linked.end()))
            continue;
        if (ours && entry.size() > 9 && entry.compare(entry.size() - 8, 8, ".partial") == 0) {
            EXPECT_TRUE(partial || !WritersMakeUnnamedFiles()) << "left " << entry;
            continue;
        }
        if (ours && entry[0] == '.' && entry.size() == 3 + 6) {
            EXPECT_EQ(Read(folder / entry), NewText(base)) << entry << " holds no whole new text";
            continue;
        }
        const bool copy = ours && entry.rfind(base + ".old-", 0) == 0 && entry.size() == std::string("x.old-XXXXXX").size();
        EXPECT_TRUE(copy) << "left " << entry;
        EXPECT_EQ(Read(folder / entry), OldText(base)) << entry << " holds no whole old text";
        if (!reason || reason->find(folder / entry) != std::string::npos)
            keptFor.push_back(base);
    }
    if (outcome.fresh < 3)
        for (const char* name : kFiles)
            if (Read(folder / name) != OldText(name)) {
                EXPECT_NE(std::find(keptFor.begin(), keptFor.end(), name), keptFor.end())
                    << name << "'s old text is kept nowhere" << (reason ? " named in the failure" : "");
            }
    return outcome;
}

// The files of `folder` that do not hold their old texts.
inline std::vector<std::string> Changed(const TempFolder& folder)
{
    std::vector<std::string> changed;
    for (const char* name : kFiles)
        if (Read(folder / name) != OldText(name))
            changed.push_back(name);
    return changed;
}

// What a whole write of a, b and c after a killed one leaves in `folder`:
// all three new, each with one name but its second name where `linked`;
// of what the killed writer left, only the old texts of those it had
// `changed`, each whole under "x.old-XXXXXX" and no name of the file.
inline void ExpectRewritten(const TempFolder& folder, const std::vector<std::string>& linked,
                            const std::vector<std::string>& changed)
{
    std::vector<std::string> names;
    for (const char* name : kFiles) {
        EXPECT_EQ(Read(folder / name), NewText(name));
        const bool second = std::find(linked.begin(), linked.end(), name) != linked.end();
        EXPECT_EQ(std::filesystem::hard_link_count(folder / name), second ? 2u : 1u) << name;
        names.push_back(name);
        if (second)
            names.push_back(std::string(name) + ".link");
    }
    for (const std::string& entry : Names(folder.path)) {
        const std::string base = entry.substr(0, 1);
        if (std::find(names.begin(), names.end(), entry) != names.end())
            continue;
        const bool kept = entry.rfind(base + ".old-", 0) == 0 && entry.size() == std::string("x.old-XXXXXX").size() &&
                          std::find(changed.begin(), changed.end(), base) != changed.end();
        EXPECT_TRUE(kept) << "left " << entry;
        EXPECT_EQ(Read(folder / entry), OldText(base)) << entry;
    }
}

} // namespace fixtures

#endif
