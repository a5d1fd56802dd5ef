// widetext_test.cpp - wide strings and UTF-8 (iconv on POSIX, Windows' own conversions), with the 255-byte limits.
#include <gtest/gtest.h>

#include <string>

#include "arscii/arscii.h"
#include "wide_units.hpp"

TEST(WideText, WideToUtf8IncludesTheTerminator) {
  char out[255];
  ASSERT_EQ(wchar_to_utf8(wide_text(u"\u0628\u064A\u062A a").c_str(), out), 0);
  EXPECT_STREQ(out, "بيت a");
  ASSERT_EQ(wchar_to_utf8(wide_text(u"\xD83D\xDE00").c_str(), out), 0);  // a surrogate pair is one character
  EXPECT_STREQ(out, "\xF0\x9F\x98\x80");
}

TEST(WideText, WideToUtf8FailsPast255Bytes) {
  char out[255];
  EXPECT_EQ(wchar_to_utf8(WideText(127, 0x0628).c_str(), out), 0);  // 254 bytes and the NUL
  EXPECT_EQ(std::string(out).size(), 254u);
  EXPECT_EQ(wchar_to_utf8(WideText(128, 0x0628).c_str(), out), -2);
  EXPECT_EQ(wchar_to_utf8(WideText(255, 'a').c_str(), out), -2);
  EXPECT_EQ(wchar_to_utf8(wide_text(u"\xD800x").c_str(), out), -2);  // a lone surrogate
}

TEST(WideText, Utf8ToWideTerminatesWhenThereIsRoom) {
  arscii_wchar_t out[128];
  std::fill(std::begin(out), std::end(out), '#');
  ASSERT_EQ(utf8_to_wchar("بيت", out), 0);
  EXPECT_EQ(units(out), u"\u0628\u064A\u062A");
}

TEST(WideText, Utf8ToWideLimits) {
  arscii_wchar_t out[129];
  std::fill(std::begin(out), std::end(out), '#');
  // 127 units fill 254 of the 255 bytes: no room is left for a terminator, and none is written.
  ASSERT_EQ(utf8_to_wchar(std::string(127, 'a').c_str(), out), 0);
  EXPECT_EQ(out[126], arscii_wchar_t{'a'});
  EXPECT_EQ(out[127], arscii_wchar_t{'#'});
  std::fill(std::begin(out), std::end(out), '#');
  ASSERT_EQ(utf8_to_wchar(std::string(126, 'a').c_str(), out), 0);
  EXPECT_EQ(out[126], 0);
  EXPECT_EQ(utf8_to_wchar(std::string(128, 'a').c_str(), out), -2);
  EXPECT_EQ(utf8_to_wchar("\xff\xfe", out), -2);  // not UTF-8
  EXPECT_EQ(utf8_to_wchar("\xd8", out), -2);      // cut short
}

TEST(WideText, RoundTripThroughBothConversions) {
  arscii_wchar_t wide[128] = {};
  char back[255];
  const char *text = "مرحبا ١٢٣ / C:\\x";
  ASSERT_EQ(utf8_to_wchar(text, wide), 0);
  ASSERT_EQ(wchar_to_utf8(wide, back), 0);
  EXPECT_STREQ(back, text);
}
