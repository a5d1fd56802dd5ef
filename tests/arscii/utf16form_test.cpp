// utf16form_test.cpp - Arscii to the UTF16 form, the UTF16 form to wide strings, and the path functions.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "arscii/arscii.h"
#include "std_streams.hpp"
#include "wide_units.hpp"

namespace {

const std::string kMalformed = "خطأ: سلسلة   UTF16 غير صالحة ";

// A heap copy of exactly the text's bytes, so the sanitizer sees any read past its NUL.
struct ExactText {
  explicit ExactText(const std::string &s) : bytes(s.begin(), s.end()) { bytes.push_back('\0'); }
  const char *c_str() const { return bytes.data(); }
  std::vector<char> bytes;
};

std::u16string wide(const char *form) { return units(getStrFromUTF16(form)); }

}  // namespace

TEST(Utf16Letter, SlotsFollowTheSignedByteRule) {
  for (int c : {0, 10, 31, 128, 200, 255, 127}) EXPECT_EQ(getcUTF16(c), nullptr) << c;
  EXPECT_EQ(getcUTF16(65), _T_asciiToUTF16[33]);
  EXPECT_STREQ(getcUTF16('A'), "%06%27");  // alef
  EXPECT_STREQ(getcUTF16(' '), " ");
  EXPECT_STREQ(getcUTF16(':'), ":");
  EXPECT_STREQ(getcUTF16('%'), "%00%25");  // a plain '%' would open an item
  EXPECT_STREQ(getcUTF16('/'), "%00%2F");
  EXPECT_STREQ(getcUTF16('\\'), "%00%5C");
  EXPECT_STREQ(getcUTF16('0'), "%06%60");
}

TEST(Utf16Letter, EverySlotIsAtMostSixBytesAndReadsBackAsTheLetterCode) {
  for (int b = 33; b <= 126; ++b) {
    const char *slot = getcUTF16(b);
    ASSERT_NE(slot, nullptr) << b;
    EXPECT_LE(std::strlen(slot), 6u);
    EXPECT_EQ(wide(slot), std::u16string(1, static_cast<char16_t>(arscii::kCodePoints[b - 33]))) << b;
  }
}

TEST(Utf16Form, FromArsciiWithAndWithoutTheFirstByteKeptPlain) {
  EXPECT_STREQ(getstrUTF16("", 0), "");
  EXPECT_STREQ(getstrUTF16("", 1), "");
  EXPECT_EQ(getstrUTF16(nullptr, 1), nullptr);
  EXPECT_STREQ(getstrUTF16("C:/b", 1), "C:%00%2F%06%28");
  EXPECT_STREQ(getstrUTF16("C:/b", 0), "%06%86:%00%2F%06%28");
  EXPECT_STREQ(getstrUTF16("b\x01\x7f\xc8t", 0), "%06%28%06%2A");  // bytes with no slot are left out
}

TEST(Utf16Form, ResultsStayValidAcrossCalls) {
  char *first = getstrUTF16("b", 0);
  char *second = getstrUTF16("t", 0);
  EXPECT_STREQ(first, "%06%28");
  EXPECT_STREQ(second, "%06%2A");
}

TEST(Utf16Form, ReadingItemsAndPlainBytes) {
  const struct {
    const char *form;
    std::u16string expected;
  } cases[] = {
      {"%FE%FF", u""},        // the byte-order mark is dropped
      {"%fe%ff", u"\uFEFF"},  // only in upper case
      {"%00%5C", u"\\"},
      {"A%06%27b", u"A\u0627b"},
      {".%FE%FF%06%28", u".\u0628"},
      {"%d8%3d%de%00", u"\xD83D\xDE00"},  // lower-case digits; a surrogate pair stays two units
      {"\x80\xff", u"\xFF80\xFFFF"},      // plain bytes widen as signed bytes
      {"", u""},
      {"%Fe%Ff", u"\uFEFF"},         // a mark in mixed case is a unit too
      {"%FF%FF%00%00x", u"\uFFFF"},  // a zero unit ends the wide string there
      // Digits that are not four hex digits are read as strtol reads them in base 16:
      {"% 6%27", u"\u0627"},  // leading blanks skipped
      {"%-1%00", u"\xFF00"},  // a sign: -0x100, of which the low 16 bits are kept
      {"%+F%FF", u"\u0FFF"},
      {"%0x%12", u"\u0012"},  // a "0x" prefix
      {"%1Z%34", u"\u0001"},  // the number ends at the first byte that is no digit
      {"%ZZ%ZZ%06%28", u""},  // no number at all: the unit 0, which ends the string
      {"%FE% F", u"\u00FE"},  // a blank inside ends the number: "FE F" reads as 0xFE
  };
  for (const auto &c : cases) EXPECT_EQ(wide(c.form), c.expected) << c.form;
  EXPECT_EQ(getStrFromUTF16(nullptr), nullptr);
}

TEST(Utf16Form, MalformedItemPrintsTheErrorAndGoesOn) {
  std::u16string result;
  EXPECT_EQ(capture_stdout([&] { result = wide("%12Z34"); }), kMalformed);
  EXPECT_EQ(result, u"34");
}

TEST(Utf16Form, ItemCutShortByTheEndIsReportedAndNeverReadPast) {
  for (const char *form : {"b%", "b%0", "b%06", "b%06%", "b%06%2"}) {
    const ExactText text(form);
    std::u16string result;
    EXPECT_EQ(capture_stdout([&] { result = wide(text.c_str()); }), kMalformed) << form;
    EXPECT_EQ(result, u"b") << form;
  }
}

TEST(Utf16Form, StopsAt259UnitsInsideTheBlock) {
  const ExactText text(std::string(300, 'x'));
  EXPECT_EQ(wide(text.c_str()), std::u16string(259, u'x'));
  std::string items;
  for (int i = 0; i < 300; ++i) items += "%06%28";
  EXPECT_EQ(wide(items.c_str()), std::u16string(259, u'\u0628'));
}

TEST(Utf16Form, EachWideResultHasItsOwnBlock) {
  arscii_wchar_t *first = getStrFromUTF16("a");
  arscii_wchar_t *second = getStrFromUTF16("b");
  EXPECT_EQ(units(first), u"a");
  EXPECT_EQ(units(second), u"b");
}

TEST(Utf16Path, UnchangedPointerFromAscii) {
  const char *text = "abc";
  EXPECT_EQ(getUTF16fromAscii(text), text);
  EXPECT_EQ(getUTF16fromAscii(nullptr), nullptr);
}

TEST(Utf16Path, DirNameCutsAtTheLastSeparatorFollowedByAnItem) {
  const struct {
    const char *path;
    const char *expected;
  } cases[] = {
      {"%06%27%06%28", "%06%27%06%28"},                          // no separator
      {"%06%27%00%2F%06%28%00%5C%06%29", "%06%27%00%2F%06%28"},  // the later of two
      {"%06%27%00%2F%06%28%00%2F", "%06%27"},                    // a final separator is passed over
      {"%06%27%00%2F", "%06%27%00%2F"},                          // ...and with no other, nothing is cut
      {"a%00%2Fb", "a%00%2Fb"},                                  // followed by a plain item
      {"%00%5C%00%5C%06%27", "%00%5C"},                          // a run: cut before its last unit
      {"C:%00%5C%06%27", "C:"},
      {"", ""},
  };
  for (const auto &c : cases) {
    char *dir = getDirName(c.path);
    EXPECT_STREQ(dir, c.expected) << c.path;
    EXPECT_NE(dir, c.path);
  }
}

TEST(Utf16Path, SeparatorTestInBothDirections) {
  const char *text = "%06%27%00%5C%00%2Fx";
  EXPECT_EQ(isUtf16formatPathSep(text + 6, 0), 1);
  EXPECT_EQ(isUtf16formatPathSep(text + 12, 1), 1);
  EXPECT_EQ(isUtf16formatPathSep(text + 11, -1), 1);
  EXPECT_EQ(isUtf16formatPathSep(text + 17, -1), 1);
  EXPECT_EQ(isUtf16formatPathSep(text, 0), 0);
  EXPECT_EQ(isUtf16formatPathSep(text + 5, -1), 0);
  EXPECT_EQ(isUtf16formatPathSep(text + 18, 0), 0);  // "x" and the end: too short, and never read past
  EXPECT_EQ(isUtf16formatPathSep("%00%5c", 0), 0);   // separators are written in upper case
}

TEST(Utf16Path, EndsWith) {
  const struct {
    const char *text;
    const char *suffix;
    int expected;
  } cases[] = {
      {"%06%27.%FE%FF%06%28", ".%FE%FF%06%28", 1},
      {"abc", "", 1},
      {"", "", 1},
      {"abc", "xabc", 0},  // one byte longer
      {"abc", "xbc", 0},   // differs only in the first byte
      {"abc", "abc", 1},
      {"a%00%5C%00%2Fb", "%00%2F%00%2Fb", 1},  // inside a run, any separator matches any
      {"a%00%5C%00%2Fb", "%00%5C%00%5Cb", 0},  // but the unit that ends it is compared byte by byte
      {"a%00%5C%00%2Fb", "%00%2Fb", 1},
      {"a%00%5C%00%2F%00%2Fb", "%00%2F%00%2Fb", 1},
      {"%00%5C", "%5C", 0},  // the suffix must hold a whole separator unit too
      {"x%00%5C", "x%10%5C", 0},
      {"%00%2F", "%00%2F", 1},
  };
  for (const auto &c : cases) {
    const ExactText text(c.text), suffix(c.suffix);
    EXPECT_EQ(utf16form_endsWith(text.c_str(), suffix.c_str()), c.expected) << c.text << " / " << c.suffix;
  }
  EXPECT_EQ(utf16form_endsWith(nullptr, "a"), 1);
  EXPECT_EQ(utf16form_endsWith("a", nullptr), 1);
}
