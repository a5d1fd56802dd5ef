// widetext_test.cpp - wide strings and UTF-8 through iconv, with the 255-byte limits.
#include <gtest/gtest.h>

#include <string>

#include "arscii/arscii.h"

namespace {

std::u16string repeat16(char16_t c, size_t n) { return std::u16string(n, c); }

}  // namespace

TEST(WideText, WideToUtf8IncludesTheTerminator) {
  char out[255];
  ASSERT_EQ(wchar_to_utf8(u"\u0628\u064A\u062A a", out), 0);
  EXPECT_STREQ(out, "بيت a");
  ASSERT_EQ(wchar_to_utf8(u"\xD83D\xDE00", out), 0);  // a surrogate pair is one character
  EXPECT_STREQ(out, "\xF0\x9F\x98\x80");
}

TEST(WideText, WideToUtf8FailsPast255Bytes) {
  char out[255];
  EXPECT_EQ(wchar_to_utf8(repeat16(u'\u0628', 127).c_str(), out), 0);  // 254 bytes and the NUL
  EXPECT_EQ(std::string(out).size(), 254u);
  EXPECT_EQ(wchar_to_utf8(repeat16(u'\u0628', 128).c_str(), out), -2);
  EXPECT_EQ(wchar_to_utf8(std::u16string(255, u'a').c_str(), out), -2);
  EXPECT_EQ(wchar_to_utf8(u"\xD800x", out), -2);  // a lone surrogate
}

TEST(WideText, Utf8ToWideTerminatesWhenThereIsRoom) {
  char16_t out[128];
  std::fill(std::begin(out), std::end(out), u'#');
  ASSERT_EQ(utf8_to_wchar("بيت", out), 0);
  EXPECT_EQ(std::u16string(out), u"\u0628\u064A\u062A");
}

TEST(WideText, Utf8ToWideLimits) {
  char16_t out[129];
  std::fill(std::begin(out), std::end(out), u'#');
  // 127 units fill 254 of the 255 bytes: no room is left for a terminator, and none is written.
  ASSERT_EQ(utf8_to_wchar(std::string(127, 'a').c_str(), out), 0);
  EXPECT_EQ(out[126], u'a');
  EXPECT_EQ(out[127], u'#');
  std::fill(std::begin(out), std::end(out), u'#');
  ASSERT_EQ(utf8_to_wchar(std::string(126, 'a').c_str(), out), 0);
  EXPECT_EQ(out[126], 0);
  EXPECT_EQ(utf8_to_wchar(std::string(128, 'a').c_str(), out), -2);
  EXPECT_EQ(utf8_to_wchar("\xff\xfe", out), -2);  // not UTF-8
  EXPECT_EQ(utf8_to_wchar("\xd8", out), -2);      // cut short
}

TEST(WideText, RoundTripThroughBothConversions) {
  char16_t wide[128] = {};
  char back[255];
  const char *text = "مرحبا ١٢٣ / C:\\x";
  ASSERT_EQ(utf8_to_wchar(text, wide), 0);
  ASSERT_EQ(wchar_to_utf8(wide, back), 0);
  EXPECT_STREQ(back, text);
}
