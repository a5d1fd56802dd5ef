// picture_check.hpp - what the picture loader must not be given: GIF and XPM files whose malformed
// data crashes SDL_image 2.6.3, and pictures larger than a texture can hold, told from the header
// before anything is decoded.
#ifndef ARSCII_GRAPHICS_PICTURE_CHECK_HPP
#define ARSCII_GRAPHICS_PICTURE_CHECK_HPP

#include <cstddef>
#include <string>

namespace graphics {

struct Extent {
  long long w, h;
};

// Why a picture this large is refused, or empty when it fits within largest.
std::string size_refusal(Extent picture, Extent largest);

// Why the file's bytes must not reach the loader, or empty. A GIF is refused when its picture data uses a
// code its table does not hold yet (the loader's table then loops and its stack overruns); an XPM when
// a pixel names no colour of its table, a row or colour line is too short for its characters, or its
// sizes overflow the loader's arithmetic. PNG, GIF and XPM are measured here against largest; other
// formats once decoded.
std::string picture_refusal(const unsigned char *bytes, size_t size, Extent largest);

}  // namespace graphics

#endif
