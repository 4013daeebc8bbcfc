#ifndef RAWCASE_TESTS_RECORDTESTSUPPORT_H
#define RAWCASE_TESTS_RECORDTESTSUPPORT_H

#include <string>

#include <gtest/gtest.h>

#include <rawcase/PTIReadBack.h>

// A record written and parsed back from its line.
template <class Record>
Record RoundTrip(const Record& record)
{
    return Record(PTIWritten(record));
}

// The process ends with exit code -1 and stderr shows the message. The
// child that runs it is this program started anew ("threadsafe"), not a fork
// of the test, where a lock another thread held would stay held for good.
#define EXPECT_PTI_FATAL(statement, message)                               \
    do {                                                                   \
        GTEST_FLAG_SET(death_test_style, "threadsafe");                    \
        EXPECT_EXIT(statement, testing::ExitedWithCode(255), message);     \
    } while (false)

#endif
