// svg_values.hpp - numbers, lengths and transforms of an SVG text, read as SDL_image's nanosvg reads them.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace graphics::svg {

constexpr size_t kLongestNumber = 63;  // characters of a number the loader keeps
constexpr double kPi = 3.14159265358979323846;

// The loader's white space; it counts the NUL ending a string as white space too.
bool is_space(char c);
bool is_digit(char c);

// A number as the loader cuts it out of a text from i: sign, digits, fraction, and an exponent unless the 'e' starts
// an em or ex unit; of which it keeps 63 characters in item. Returns where the number ends.
size_t cut_number(std::string_view s, size_t i, std::string &item);

// The value the loader gives a number it cut: integer and fraction read apart as 64-bit integers, a float in the end.
float number_value(const std::string &item);

// An affine transform as the loader keeps one: x' = a x + c y + e, y' = b x + d y + f.
using Transform = std::array<double, 6>;
constexpr Transform kIdentity{1, 0, 0, 1, 0, 0};

// first, then second.
Transform then(const Transform &first, const Transform &second);

// A transform attribute: each item's numbers are those between its '(' and ')'; an item of too many numbers is
// skipped a character at a time, as is any text the loader does not know. Later items apply first.
Transform read_transform(std::string_view s);

// A length and its unit, in pixels at 96 DPI as the loader works them out in floats: a percentage is of length,
// from orig; em and ex are of the font size.
float to_pixels(std::string_view text, float orig, float length, float font_size);

}  // namespace graphics::svg
