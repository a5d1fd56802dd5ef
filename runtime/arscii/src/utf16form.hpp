// utf16form.hpp - what the file module needs of the UTF16 form beyond the exported functions.
#pragma once

namespace arscii {

// getStrFromUTF16, also telling through *cut whether the text held units past the 259 a wide string keeps.
char16_t *wide_from_utf16(const char *text, bool *cut);

}  // namespace arscii
