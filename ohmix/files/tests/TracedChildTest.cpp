#include <vector>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TracedChild.h"

using namespace fixtures;

// Between two calls of the program's own, a traced child offers none of
// the calls of the runtime beneath it: the memory an allocator maps and
// returns, and, in a sanitized build, what the sanitizer's runtime does of
// itself (here it prints a report's summary, to nowhere).
TEST(TracedChildTest, OnlyTheProgramsOwnCallsAreOffered)
{
    const auto report =
        reinterpret_cast<void (*)(const char*)>(::dlsym(RTLD_DEFAULT, "__sanitizer_report_error_summary"));
    TracedChild child([&] {
        const int saved = ::dup(STDERR_FILENO);
        ::dup2(::open("/dev/null", O_WRONLY | O_CLOEXEC), STDERR_FILENO);
        ::syscall(SYS_getppid);
        void* const page = ::mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        ::munmap(page, 4096);
        ::syscall(SYS_getppid);
        if (report)
            report("a summary");
        ::syscall(SYS_getppid);
        ::dup2(saved, STDERR_FILENO);
        return 0;
    });
    if (!child.traced())
        GTEST_SKIP() << "cannot trace a child here";
    const auto isMark = [](const SystemCall& call) { return call.number == SYS_getppid; };
    ASSERT_TRUE(child.stopAt(isMark));
    for (const char* between : {"memory mapped and returned", "the sanitizer's report"}) {
        SCOPED_TRACE(between);
        std::vector<unsigned long long> offered;
        ASSERT_TRUE(child.stopAt([&](const SystemCall& call) {
            offered.push_back(call.number);
            return isMark(call);
        }));
        EXPECT_EQ(offered, std::vector<unsigned long long>{SYS_getppid});
    }
    const int status = child.wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
}
