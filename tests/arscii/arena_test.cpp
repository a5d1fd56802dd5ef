// arena_test.cpp - block arithmetic of the arena; each case runs in a fresh process, so the arena starts empty.
#include <gtest/gtest.h>

#include <cstring>

#include "arscii/arscii.h"

TEST(Arena, RequestsAreRaisedToMultiplesOfFour) {
  char *first = alloc(5);
  char *second = alloc(1);
  EXPECT_EQ(second, first + 8);
}

TEST(Arena, FirstBlockHoldsTheRequestAnd4096MoreAndIsNeverFilledToTheEnd) {
  char *first = alloc(40);
  char *second = alloc(4092);  // 4096 left: fits
  EXPECT_EQ(second, first + 40);
  char *third = alloc(4);  // exactly the 4 bytes left: opens a new block instead
  EXPECT_NE(third, second + 4092);
  char *fourth = alloc(4);
  EXPECT_EQ(fourth, third + 4);
}

TEST(Arena, ZeroBytesTwiceGiveTheSamePointer) {
  char *first = alloc(0);
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(alloc(0), first);
  EXPECT_EQ(alloc(4), first);
}

TEST(Arena, LargeRequestsGetTheirOwnBlockAndStayWritable) {
  alloc(8);
  char *big = alloc(1 << 20);
  std::memset(big, 'x', 1 << 20);
  char *after = alloc(8);
  EXPECT_EQ(after, big + (1 << 20));
}

TEST(Arena, StrsaveCopiesWithTheTerminatorIntoArenaMemory) {
  const char text[] = "abc";
  char *copy = strsave(text);
  EXPECT_NE(copy, text);
  EXPECT_STREQ(copy, "abc");
  EXPECT_EQ(alloc(0), copy + 4);  // 4 bytes: "abc" and the NUL
  EXPECT_STREQ(strsave(""), "");
}

TEST(ArenaDeathTest, NegativeLengthEndsTheProcessWithAMessage) { EXPECT_DEATH(alloc(-4), "alloc: negative length"); }
