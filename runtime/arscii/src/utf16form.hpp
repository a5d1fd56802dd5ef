// utf16form.hpp - what the file module needs of the UTF16 form beyond the exported functions.
#pragma once

#include "arscii/arscii.h"

namespace arscii {

inline constexpr int kWideUnits = 260;  // a wide string: at most 259 code units and its terminator

// Reads the UTF16-form text into out, going on from unit *count and leaving *count past the last unit
// stored; writes no terminator. False when the text held units past the 259 a wide string keeps: the
// reading stops there. out holds kWideUnits units.
bool read_utf16_form(const char *text, arscii_wchar_t *out, int *count);

}  // namespace arscii
