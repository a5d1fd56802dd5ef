// math_read_test.cpp - math64_read over a real standard input.
#include <gtest/gtest.h>

#include <cstdio>

#include "std_streams.hpp"
#include "arscii/math.hpp"

namespace {

// Each call skips white space, parses one number (decimal, exponent, hexadecimal or inf), stores
// it in *value and returns it.
TEST(MathRead, ReadsNumbersSkippingWhiteSpace) {
  feed_stdin("  2.5\n\t-1e3 0x10 inf");
  double value = 0;
  EXPECT_EQ(math64_read(&value), 2.5);
  EXPECT_EQ(value, 2.5);
  EXPECT_EQ(math64_read(&value), -1000.0);
  EXPECT_EQ(math64_read(&value), 16.0);
  EXPECT_TRUE(math64_isinf(math64_read(&value)));
}

// Text that is no number leaves *value as it was, returns it and leaves the text unread.
TEST(MathRead, TextLeavesTheValueAndStaysUnread) {
  feed_stdin("abc");
  double value = 7.25;
  EXPECT_EQ(math64_read(&value), 7.25);
  EXPECT_EQ(value, 7.25);
  EXPECT_EQ(std::getchar(), 'a');
}

TEST(MathRead, EndOfInputLeavesTheValue) {
  feed_stdin(" \n");
  double value = -3.5;
  EXPECT_EQ(math64_read(&value), -3.5);
  EXPECT_EQ(math64_read(&value), -3.5);
}

// A null target returns 0 and consumes nothing.
TEST(MathRead, NullTargetReadsNothing) {
  feed_stdin("9");
  EXPECT_EQ(math64_read(nullptr), 0.0);
  EXPECT_EQ(std::getchar(), '9');
}

}  // namespace
