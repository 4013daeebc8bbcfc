#include <gtest/gtest.h>
#include <rawcase/PTILine.h>
TEST(PTISplit, Placeholder) { EXPECT_EQ(PTISplit("1,2").size(), 2u); }
