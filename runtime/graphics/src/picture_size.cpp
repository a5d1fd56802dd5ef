// picture_size.cpp - the refusal of a picture larger than the largest texture.
#include "picture_size.hpp"

namespace graphics {

std::string size_refusal(Extent picture, Extent largest) {
  if (picture.w <= largest.w && picture.h <= largest.h) return {};
  return "picture " + std::to_string(picture.w) + "x" + std::to_string(picture.h) +
         " is larger than the largest texture " + std::to_string(largest.w) + "x" + std::to_string(largest.h);
}

}  // namespace graphics
