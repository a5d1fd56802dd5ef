// display_test.cpp - Arscii to display text, itoa_x, and the letter code's own consistency.
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "arscii/arscii.h"
#include "platform.hpp"

namespace {

std::string repeat(const std::string &s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

}  // namespace

TEST(LetterCode, EveryLetterByteShowsItsCodePointAndEncodesBack) {
  for (int b = 33; b <= 126; ++b) {
    const std::u32string expected(1, arscii::kCodePoints[b - 33]);
    const std::string shown = getArsciic(b);
    ASSERT_FALSE(shown.empty()) << b;
    // Decode the one or two UTF-8 bytes.
    const unsigned char lead = shown[0];
    const char32_t cp = lead < 0x80 ? lead : ((lead & 0x1F) << 6) | (shown[1] & 0x3F);
    EXPECT_EQ(cp, expected[0]) << "byte " << b;
    EXPECT_EQ(arscii::byte_for(cp), b);
  }
}

TEST(LetterCode, EncoderTurnsReadableTextIntoArsciiBytes) {
  constexpr auto word = arscii::encode(u8"بيت ١٢، (أ)؟\n");
  EXPECT_STREQ(word.c_str(), "byt 12, (O)?\n");
  EXPECT_STREQ(getArscii(word), "بيت ١٢، (أ)؟\n");
}

TEST(Display, NullGivesTheEmptyText) {
  EXPECT_STREQ(getArscii(nullptr), "");
  EXPECT_STREQ(getArscii_pkg(nullptr), "");
}

TEST(Display, NonLetterBytesPassThroughUnchanged) {
  // Controls, space, DEL and UTF-8 (bytes 128..255, negative as signed bytes) are copied.
  const char *text = "\n\t \x7f\xc3\xa9\x01";
  EXPECT_STREQ(getArscii(text), text);
}

TEST(Display, LettersBecomeTheirDisplaySequences) {
  EXPECT_STREQ(getArscii("("), "(");  // entry of one byte and a space
  EXPECT_STREQ(getArscii("b"), "ب");  // two-byte entry
  EXPECT_STREQ(getArscii("slAm 1"), "سلام ١");
}

TEST(Display, TheResultBufferIsReusedByTheNextCall) {
  const char *first = getArscii("b");
  const char *second = getArscii("t");
  EXPECT_EQ(first, second);
  EXPECT_STREQ(first, "ت");
}

TEST(Display, LongTextIsCutAt255BytesWithoutSplittingASequence) {
  const struct {
    std::string input;
    std::string expected;
  } cases[] = {
      {std::string(200, 'b'), repeat("ب", 127)},              // the 128th sequence would need byte 256
      {"!" + std::string(200, 'b'), "!" + repeat("ب", 127)},  // exactly 255 bytes
      {"!!" + std::string(200, 'b'), "!!" + repeat("ب", 126)},
      {std::string(300, '!'), std::string(255, '!')},
  };
  for (const auto &c : cases) EXPECT_EQ(std::string(getArscii(c.input.c_str())), c.expected) << c.input.size();
}

// UTF-8 passed through is cut between characters, never inside one: 300 bytes of Arabic (two bytes each) give
// the first 127 letters; three- and four-byte characters lose the one that would straddle byte 255. A byte
// that starts no character is no character to keep whole, and a letter of the code after a partial
// character is not taken for its tail.
TEST(Display, PassedThroughUtf8IsCutBetweenCharacters) {
  const struct {
    std::string input;
    std::string expected;
  } cases[] = {
      {repeat("ب", 150), repeat("ب", 127)},
      {"!" + repeat("ب", 150), "!" + repeat("ب", 127)},
      {repeat("ﻻ", 100), repeat("ﻻ", 85)},                 // three bytes each: 85 make 255
      {"!" + repeat("ﻻ", 100), "!" + repeat("ﻻ", 84)},     // the 85th would end at byte 256
      {"!!!" + repeat("😀", 70), "!!!" + repeat("😀", 63)},  // four bytes each: the 64th would end at byte 259
      {"b" + repeat("😀", 70), "ب" + repeat("😀", 63)},      // after a letter of the code
      {std::string(254, '!') + "\xD8" + "b", std::string(254, '!') + "\xD8"},  // a lead byte the input never finishes
      {std::string(254, '!') + "\x80\x80", std::string(254, '!') + "\x80"},    // stray continuation bytes
  };
  for (const auto &c : cases) {
    EXPECT_EQ(std::string(getArscii(c.input.c_str())), c.expected) << c.input.size();
    EXPECT_EQ(std::string(getArscii_pkg(c.input.c_str())), c.expected) << c.input.size();
  }
}

TEST(Display, PackageNamesShowDotsAsDoubleColons) {
  EXPECT_STREQ(getArscii_pkg("b.t"), "ب::ت");
  EXPECT_STREQ(getArscii("b.t"), "ب.ت");
  EXPECT_EQ(std::string(getArscii_pkg(std::string(200, '.').c_str())).size(), 254u);
}

TEST(Display, OneByteConversionUsesTheLowEightBits) {
  const struct {
    int c;
    const char *expected;
  } cases[] = {{0, ""}, {10, "\n"}, {'b', "ب"}, {'(', "("}, {256 + 'b', "ب"}, {127, "\x7f"}, {200, "\xc8"}};
  for (const auto &c : cases) EXPECT_STREQ(getArsciic(c.c), c.expected) << c.c;
}

TEST(Itoa, WritesDigitsThenLettersInEveryBase) {
  const struct {
    int value;
    int base;
    const char *expected;
  } cases[] = {
      {0, 10, "0"},      {-7, 10, "-7"},
      {255, 10, "255"},  {255, 16, "HH"},  // 15 is the sixth letter, ح
      {-255, 16, "-HH"}, {10, 11, "A"},
      {35, 36, "h"},     {INT_MAX, 10, "2147483647"},
      {5, 2, "101"},     {INT_MIN, 10, "-2147483648"},
  };
  char dst[34];
  for (const auto &c : cases) {
    EXPECT_EQ(itoa_x(c.value, dst, c.base), dst);
    EXPECT_STREQ(dst, c.expected) << c.value << " base " << c.base;
  }
}

TEST(Itoa, MostNegativeIntInBaseTwoFillsAll34Bytes) {
  char dst[34];
  std::memset(dst, '#', sizeof dst);
  ASSERT_EQ(itoa_x(INT_MIN, dst, 2), dst);
  EXPECT_EQ(std::string(dst), "-1" + std::string(31, '0'));
  EXPECT_EQ(dst[33], '\0');
}

TEST(Itoa, BadBaseOrNullDestinationGivesNullAndWritesNothing) {
  char dst[34] = "untouched";
  for (int base : {-2, 0, 1, 37, 100}) {
    EXPECT_EQ(itoa_x(5, dst, base), nullptr) << base;
    EXPECT_STREQ(dst, "untouched");
  }
  EXPECT_EQ(itoa_x(5, nullptr, 10), nullptr);
}

TEST(Display, FlushingStdoutWritesThroughWithoutAFlush) {
  std::setvbuf(stdout, nullptr, _IOFBF, 4096);
  std::FILE *file = testing_support::open_scratch_file();
  const int saved = dup(STDOUT_FILENO);
  dup2(fileno(file), STDOUT_FILENO);
  std::printf("a");
  const long buffered = lseek(STDOUT_FILENO, 0, SEEK_END);
  flushing_stdout();
  std::printf("b");
  const long unbuffered = lseek(STDOUT_FILENO, 0, SEEK_END);
  dup2(saved, STDOUT_FILENO);
  close(saved);
  std::fclose(file);
  EXPECT_EQ(buffered, 0);    // still in the stream's buffer
  EXPECT_EQ(unbuffered, 2);  // switching flushed "a", and "b" went straight out
}
