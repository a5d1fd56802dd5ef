// svg_values.cpp - numbers, lengths and transforms of an SVG text, read as SDL_image's nanosvg reads them.
#include "svg_values.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace graphics::svg {

// NUL is tested on its own because strchr would otherwise match the set's terminating NUL anyway;
// listing it keeps that match deliberate.
bool is_space(char c) { return c == '\0' || std::strchr(" \t\n\v\f\r", c) != nullptr; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A number longer than kLongestNumber is still consumed to its end, with only its first characters
// kept, so the returned index always lies past the whole number. For example, "12em" returns 2,
// leaving "em" as the unit.
size_t cut_number(std::string_view s, size_t i, std::string &item) {
  item.clear();
  // Positions past the end read as NUL, which is neither digit, sign, dot nor 'e', so every scan
  // stops at the text's end.
  const auto at = [&](size_t k) { return k < s.size() ? s[k] : '\0'; };
  const auto keep = [&] {
    if (item.size() < kLongestNumber) item += s[i];
    ++i;
  };
  const auto digits = [&] {
    while (is_digit(at(i))) keep();
  };
  if (at(i) == '-' || at(i) == '+') keep();
  digits();
  if (at(i) == '.') {
    keep();
    digits();
  }
  if ((at(i) == 'e' || at(i) == 'E') && at(i + 1) != 'm' && at(i + 1) != 'x') {
    keep();
    if (at(i) == '-' || at(i) == '+') keep();
    digits();
  }
  return i;
}

// For example, "-1.25e2" reads 1, then 25 / 10^2, giving 1.25, then multiplies by 10^2 and applies
// the sign, giving -125. A text with no digit before or after the dot, such as "-" or ".", gives
// 0.
float number_value(const std::string &item) {
  const char *at = item.c_str();
  char *end = nullptr;
  double value = 0, sign = 1;
  bool whole = false;
  if (*at == '+' || *at == '-') sign = *at++ == '-' ? -1 : 1;
  if (is_digit(*at)) {
    value = static_cast<double>(std::strtoll(at, &end, 10));
    whole = true;
    at = end;
  }
  // The dot is stepped over even when no digit follows, so "5." still reads as 5.
  if (*at == '.' && is_digit(*++at)) {
    value += static_cast<double>(std::strtoll(at, &end, 10)) / std::pow(10.0, static_cast<double>(end - at));
    whole = true;
    at = end;
  }
  if (!whole) return 0;
  if (*at == 'e' || *at == 'E') {
    const long exponent = std::strtol(at + 1, &end, 10);
    // An 'e' with no digits after it, as in "3e", leaves the value unscaled.
    if (end != at + 1) value *= std::pow(10.0, static_cast<double>(exponent));
  }
  return static_cast<float>(value * sign);
}

// The result maps a point through first and then through second. For example, translate(5, 0) then
// scale(2) sends x = 1 to 12.
Transform then(const Transform &first, const Transform &second) {
  const Transform &t = first, &s = second;
  return {t[0] * s[0] + t[1] * s[2], t[0] * s[1] + t[1] * s[3],        t[2] * s[0] + t[3] * s[2],
          t[2] * s[1] + t[3] * s[3], t[4] * s[0] + t[5] * s[2] + s[4], t[4] * s[1] + t[5] * s[3] + s[5]};
}

namespace {

constexpr float kDpi = 96;

// The transform items the loader knows, each made from its numbers (missing ones read as 0).
struct TransformItem {
  std::string_view name;
  size_t most;
  Transform (*make)(const std::vector<double> &a, size_t given, const Transform &previous);
};

// The angle is rounded through a float before use.
double radians(double degrees) { return static_cast<float>(degrees / 180 * kPi); }

const TransformItem kTransformItems[] = {
    // a matrix of other than six numbers leaves the loader's last item's matrix as it was
    {"matrix", 6,
     [](const std::vector<double> &a, size_t given, const Transform &previous) {
       // previous is the item matrix made last, even by an item that was skipped, so a short
       // matrix repeats that one.
       return given == 6 ? Transform{a[0], a[1], a[2], a[3], a[4], a[5]} : previous;
     }},
    {"translate", 2,
     [](const std::vector<double> &a, size_t, const Transform &) { return Transform{1, 0, 0, 1, a[0], a[1]}; }},
    {"scale", 2,
     [](const std::vector<double> &a, size_t given, const Transform &) {
       // A single number scales both axes equally.
       return Transform{a[0], 0, 0, given == 1 ? a[0] : a[1], 0, 0};
     }},
    {"rotate", 3,
     [](const std::vector<double> &a, size_t given, const Transform &) {
       const double cs = std::cos(radians(a[0])), sn = std::sin(radians(a[0]));
       const Transform turn{cs, sn, -sn, cs, 0, 0};
       if (given <= 1) return turn;
       // The rotation is about (a[1], a[2]): shift that point to the origin, turn, then shift
       // back.
       return then(then(Transform{1, 0, 0, 1, -a[1], -a[2]}, turn), Transform{1, 0, 0, 1, a[1], a[2]});
     }},
    {"skewX", 1,
     [](const std::vector<double> &a, size_t, const Transform &) {
       return Transform{1, 0, std::tan(radians(a[0])), 1, 0, 0};
     }},
    {"skewY", 1,
     [](const std::vector<double> &a, size_t, const Transform &) {
       return Transform{1, std::tan(radians(a[0])), 0, 1, 0, 0};
     }},
};

}  // namespace

Transform read_transform(std::string_view s) {
  Transform whole = kIdentity, item = kIdentity;
  std::string number;
  for (size_t i = 0; i < s.size();) {
    const TransformItem *kind = nullptr;
    for (const TransformItem &k : kTransformItems)
      if (s.substr(i, k.name.size()) == k.name) kind = &k;
    if (kind == nullptr) {
      ++i;
      continue;
    }
    // Without both parentheses the item has no numbers and takes one character.
    const size_t open = s.find('(', i), close = open == s.npos ? s.npos : s.find(')', open);
    std::vector<double> args;
    bool too_many = false;
    // The scan stops at the first number beyond the item's count, which marks the item as too
    // many.
    for (size_t at = open; close != s.npos && at < close && !too_many;) {
      const char c = s[at];
      if (c != '-' && c != '+' && c != '.' && !is_digit(c)) {
        ++at;
      } else if (!(too_many = args.size() == kind->most)) {
        at = cut_number(s, at, number);
        args.push_back(number_value(number));
      }
    }
    const size_t given = args.size();
    args.resize(kind->most, 0.0);  // numbers the loader leaves unset: 0 here
    item = kind->make(args, given, item);
    if (too_many) {  // the item is made all the same, but skipped
      ++i;
      continue;
    }
    // Folding each new item in before the earlier ones is what makes later items apply first.
    whole = then(item, whole);
    // Scanning resumes at the ')', which names no item and is then stepped over by one character.
    i = close == s.npos ? i + 1 : close;
  }
  return whole;
}

// For example, "10mm" gives 10 / 25.4 × 96, about 37.8, and "2ex" at font size 16 gives 2 × 16 ×
// 0.52 = 16.64.
float to_pixels(std::string_view text, float orig, float length, float font_size) {
  std::string item;
  const std::string_view unit = text.substr(std::min(cut_number(text, 0, item), text.size()));
  const float v = number_value(item);
  const struct {
    std::string_view name;
    float divisor, factor, factor2;
  } kUnits[] = {{"pt", 72, kDpi, 1}, {"pc", 6, kDpi, 1},      {"mm", 25.4f, kDpi, 1},     {"cm", 2.54f, kDpi, 1},
                {"in", 1, kDpi, 1},  {"em", 1, font_size, 1}, {"ex", 1, font_size, 0.52f}};
  if (!unit.empty() && unit[0] == '%') return orig + v / 100.0f * length;
  for (const auto &u : kUnits)
    if (unit.substr(0, 2) == u.name) return v / u.divisor * u.factor * u.factor2;
  return v;
}

}  // namespace graphics::svg
