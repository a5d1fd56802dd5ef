// letter_tables.cpp - the exported UTF16-form table and configuration texts.
#include "letter_tables.hpp"

#include "arscii/arscii.h"

namespace {

using arscii::kUtf16Store;

// A UTF16-form configuration text: "." and "/" stay plain, every other unit is an item.
template <std::size_t N>
constexpr auto utf16_text(const char16_t (&units)[N]) {
  std::array<char, 6 * N + 1> out{};
  std::size_t o = 0;
  for (std::size_t i = 0; i + 1 < N; ++i) {
    if (units[i] == u'.' || units[i] == u'/') {
      out[o++] = static_cast<char>(units[i]);
      continue;
    }
    for (char c : arscii::unit_item(units[i]))
      if (c) out[o++] = c;
  }
  return out;
}

constexpr auto kSourceExtension = utf16_text(u".\uFEFF\u0628");           // ب, for برنامج (a program)
constexpr auto kObjExtension = utf16_text(u".\uFEFF\u0647\u062F\u0641");  // هدف (a target)
constexpr auto kSystemSep = arscii::unit_item(u'\\');
constexpr auto kSourceSearchPath = utf16_text(u"/\u0627\u0644\u0645\u0635\u062F\u0631/");  // المصدر
constexpr auto kObjSearchPath = utf16_text(u"/\u0627\u0644\u0646\u0627\u062A\u062C/");     // الناتج

}  // namespace

#define SLOT(i) kUtf16Store[i].data()
#define SLOTS8(i) SLOT(i), SLOT(i + 1), SLOT(i + 2), SLOT(i + 3), SLOT(i + 4), SLOT(i + 5), SLOT(i + 6), SLOT(i + 7)

extern "C" {

const char *const _T_asciiToUTF16[96] = {
    SLOTS8(0),  SLOTS8(8),  SLOTS8(16), SLOTS8(24), SLOTS8(32), SLOTS8(40), SLOTS8(48),
    SLOTS8(56), SLOTS8(64), SLOTS8(72), SLOTS8(80), SLOT(88),   SLOT(89),   SLOT(90),
    SLOT(91),   SLOT(92),   SLOT(93),   SLOT(94),   nullptr,  // DEL has no slot
};

const char *const SOURCE_EXTENSION = kSourceExtension.data();
const char *const OBJ_EXTENSION = kObjExtension.data();
const char *const SYSTEMSEP = kSystemSep.data();
const char *const SOURCE_SEARCHPATH = kSourceSearchPath.data();
const char *const OBJ_SEARCHPATH = kObjSearchPath.data();
}
