// svg_outline.cpp - bounds on how far an SVG shape reaches and how long its outline is, its path walked as SDL_image's
// nanosvg walks it.
#include "svg_outline.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "svg_values.hpp"

namespace graphics::svg {

namespace {

// The numbers each path command takes, as the loader counts them.
int path_arguments(char command) {
  static const std::pair<const char *, int> kCounts[] = {{"vVhH", 1}, {"mMlLtT", 2}, {"qQsS", 4},
                                                         {"cC", 6},   {"aA", 7},     {"zZ", 0}};
  for (const auto &[commands, count] : kCounts)
    if (command != '\0' && std::strchr(commands, command) != nullptr) return count;
  return -1;
}

// The next item of a path or point list: a number, or a single character; commas and white space between.
size_t next_path_item(std::string_view s, size_t i, std::string &item) {
  item.clear();
  while (i < s.size() && (is_space(s[i]) || s[i] == ',')) ++i;
  if (i >= s.size()) return i;
  const char c = s[i];
  if (c == '-' || c == '+' || c == '.' || is_digit(c)) return cut_number(s, i, item);
  item = c;
  return i + 1;
}

bool is_coordinate(const std::string &item) {
  const size_t at = !item.empty() && (item[0] == '-' || item[0] == '+') ? 1 : 0;
  return at < item.size() && (is_digit(item[at]) || item[at] == '.');
}

}  // namespace

void Outline::jump(double to_x, double to_y) {
  x = to_x;
  y = to_y;
  reach = std::max({reach, std::fabs(x), std::fabs(y)});
  any = true;
}

void Outline::line(double to_x, double to_y) {
  length += std::hypot(to_x - x, to_y - y);
  jump(to_x, to_y);
}

// Radii too small for the chord are grown, by the square root of the sum of the squared chord halves over the squared
// radii. The arc's centre is then within the grown radius of the chord's middle, its curves' control points within
// 1.2 radii of the centre, and it is no longer than that circle.
void Outline::arc(double rx, double ry, double to_x, double to_y) {
  const double half = std::hypot(to_x - x, to_y - y) / 2;
  const double grow = std::max(1.0, half * std::sqrt(1 / (rx * rx) + 1 / (ry * ry)));
  const double radius = std::max(rx, ry) * grow;
  reach = std::max({reach, std::fabs((x + to_x) / 2) + 3 * radius, std::fabs((y + to_y) / 2) + 3 * radius});
  length += 8 * radius + 2 * half;
  jump(to_x, to_y);
}

// A path's d walked as the loader walks it: commands, and their numbers in groups of the command's count; no command
// before the first moveto counts; a smooth curve's first control point mirrors the last one.
Outline path_outline(std::string_view d) {
  Outline o;
  std::string item;
  char command = '\0';
  int wanted = 0;
  bool started = false;
  std::vector<double> a;
  double start_x = 0, start_y = 0, control_x = 0, control_y = 0;
  for (size_t i = 0; i < d.size();) {
    i = next_path_item(d, i, item);
    if (item.empty()) break;
    if (command != '\0' && is_coordinate(item)) {
      if (a.size() < 10) a.push_back(number_value(item));
      if (static_cast<int>(a.size()) < wanted) continue;
      const bool relative = command >= 'a';
      const double base_x = relative ? o.x : 0, base_y = relative ? o.y : 0;
      const auto point = [&](size_t k) { return std::pair{base_x + a[k], base_y + a[k + 1]}; };
      const auto smooth = [&] { return std::pair{2 * o.x - control_x, 2 * o.y - control_y}; };
      std::pair<double, double> c1, c2, end;
      switch (command | 0x20) {
        case 'm':
          end = point(0);
          o.jump(end.first, end.second);
          start_x = end.first;
          start_y = end.second;
          command = relative ? 'l' : 'L';
          wanted = 2;
          started = true;
          control_x = o.x;
          control_y = o.y;
          break;
        case 'l':
          end = point(0);
          o.line(end.first, end.second);
          control_x = o.x;
          control_y = o.y;
          break;
        case 'h':
        case 'v':
          end = (command | 0x20) == 'h' ? std::pair{base_x + a[0], o.y} : std::pair{o.x, base_y + a[0]};
          o.line(end.first, end.second);
          control_x = o.x;
          control_y = o.y;
          break;
        case 'c':
        case 's':
          c1 = (command | 0x20) == 'c' ? point(0) : smooth();
          c2 = point((command | 0x20) == 'c' ? 2 : 0);
          end = point((command | 0x20) == 'c' ? 4 : 2);
          o.line(c1.first, c1.second);
          o.line(c2.first, c2.second);
          o.line(end.first, end.second);
          control_x = c2.first;
          control_y = c2.second;
          break;
        case 'q':
        case 't':
          c1 = (command | 0x20) == 'q' ? point(0) : smooth();
          end = point((command | 0x20) == 'q' ? 2 : 0);
          o.line(c1.first, c1.second);
          o.line(end.first, end.second);
          control_x = c1.first;
          control_y = c1.second;
          break;
        case 'a':
          end = point(5);
          if (std::fabs(a[0]) < 1e-6 || std::fabs(a[1]) < 1e-6)
            o.line(end.first, end.second);
          else
            o.arc(std::fabs(a[0]), std::fabs(a[1]), end.first, end.second);
          control_x = o.x;
          control_y = o.y;
          break;
        default: break;
      }
      a.clear();
      continue;
    }
    command = item[0];
    if (command == 'M' || command == 'm') {
      a.clear();
    } else if (!started) {
      command = '\0';
    }
    if (command == 'Z' || command == 'z') {
      o.line(start_x, start_y);
      control_x = o.x;
      control_y = o.y;
      a.clear();
    }
    wanted = path_arguments(command);
    if (wanted < 0) {
      command = '\0';
      wanted = 0;
    }
  }
  return o;
}

// The numbers of a polyline's or polygon's points, paired, added to the outline; any other item counts as 0.
void add_points(Outline &o, std::string_view s) {
  std::string item;
  std::vector<double> pair;
  for (size_t i = 0; i < s.size();) {
    i = next_path_item(s, i, item);
    pair.push_back(number_value(item));
    if (pair.size() < 2) continue;
    if (o.any)
      o.line(pair[0], pair[1]);
    else
      o.jump(pair[0], pair[1]);
    pair.clear();
  }
}

}  // namespace graphics::svg
