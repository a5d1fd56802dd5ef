// wide_units.hpp - the runtime's wide strings (arscii_wchar_t: char16_t, or Windows' wchar_t) and the
// UTF-16 code units the tests write as u"" literals, the same on every system.
#pragma once

#include <string>
#include <string_view>

#include "arscii/arscii.h"

using WideText = std::basic_string<arscii_wchar_t>;

// The code units of a wide string, up to its terminator.
inline std::u16string units(const arscii_wchar_t *wide) {
  std::u16string out;
  for (; *wide != 0; ++wide) out.push_back(static_cast<char16_t>(*wide));
  return out;
}

// A wide string of the code units.
inline WideText wide_text(std::u16string_view code_units) { return WideText(code_units.begin(), code_units.end()); }
