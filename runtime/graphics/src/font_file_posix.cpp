// font_file_posix.cpp - a font file opened for FreeType: POSIX file names are bytes, which FreeType maps as they are.
#include "font_file.hpp"

namespace graphics {

FT_Error open_font_face(FT_Library library, const char *path, FT_Face *face) {
  return FT_New_Face(library, path, 0, face);
}

}  // namespace graphics
