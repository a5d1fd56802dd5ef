// svg_check.hpp - SVG files whose text makes SDL_image 2.6.3's SVG reader (its copy of nanosvg) crash, loop without
// end or ask for a surface larger than a texture, told from the text before it is parsed.
#pragma once

#include <cstddef>
#include <string>

#include "byte_reader.hpp"
#include "picture_size.hpp"

namespace graphics {

// Whether SDL_image takes the bytes for an SVG: "<svg" within the first 4095 of them, before any NUL byte.
bool looks_like_svg(const unsigned char *bytes, size_t size);

// Why the SVG must not be decoded, or empty. The text is read as the loader reads it, up to its first NUL. Refused:
// a class rule of a <style> text whose body names a class again (the loader recurses through it, without end for a
// rule that names itself); a class rule with no body in its text chunk (the loader reads its missing body); a rule
// body whose last property is white space alone (the loader reads a byte past its copy of the body); dashes so
// short against their paths' lengths and coordinates, or with round caps so wide, that the loader's dash walk never
// ends or makes millions of edges; and a picture larger than largest, sized by the <svg> element's width and height
// (in px at 96 DPI), else its viewBox, else a bound on its shapes.
std::string svg_refusal(ByteReader in, Extent largest);

}  // namespace graphics
