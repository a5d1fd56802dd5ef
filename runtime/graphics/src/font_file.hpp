// font_file.hpp - a font file opened for FreeType by its UTF-8 name, mapped into memory, on every system.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

namespace graphics {

// FT_New_Face for a UTF-8 file name. FreeType's own opening hands the name to the system as it is, which Windows
// reads in the ANSI code page: a font in a folder named in Arabic would not open there (font_file_windows.cpp).
FT_Error open_font_face(FT_Library library, const char *path, FT_Face *face);

}  // namespace graphics
