// picture_size.hpp - a picture's width and height, and the one refusal of a picture too large for a texture, which
// every format's check gives in the same words.
#pragma once

#include <string>

namespace graphics {

struct Extent {
  long long w, h;
};

// Why a picture this large is refused, or empty when it fits within largest.
std::string size_refusal(Extent picture, Extent largest);

}  // namespace graphics
