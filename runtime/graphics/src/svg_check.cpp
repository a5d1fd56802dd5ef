// svg_check.cpp - an SVG text read as SDL_image's nanosvg reads it, as far as its style classes, its dash patterns and
// its picture's size go: its XML tokens, its <style> rules and its attribute stack.
#include "svg_check.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "svg_outline.hpp"
#include "svg_values.hpp"

namespace graphics {

namespace {

using namespace svg;

constexpr size_t kSvgMagicSpan = 4095;  // the bytes the loader looks for "<svg" in
constexpr size_t kStackDepth = 128;     // the loader's attribute stack
constexpr size_t kMostDashes = 8;       // entries of a dash pattern the loader keeps
constexpr size_t kMostAttributes = 127;
constexpr size_t kLongestStyleText = 511;
// A dash pattern shorter than this part of its path's coordinates could stall on float rounding; a walk of more
// dashes than kMostDashSteps over the whole picture (a dash with round caps counting once more for each of their
// edges) takes too long or too much memory; and beyond kFarthestDashed, the squared distances of the walk overflow
// a float and it stalls whatever the dashes.
constexpr double kFinestDash = 1.0 / 4096;
constexpr double kMostDashSteps = 1 << 20;
constexpr double kFarthestDashed = 1e18;

const char *const kNoBody = "SVG style class has no rule body";
const char *const kNested = "SVG style rule names a class inside a class";
const char *const kTooFine = "SVG dash pattern too fine for its paths";
const char *const kBlankEnd = "SVG style rule ends in an empty property";

// What the loader keeps for each element of its attribute stack, as far as the checks here need it.
struct Attributes {
  Transform transform = kIdentity;
  float font_size = 0;
  size_t dashes = 0;
  double dash_sum = 0;
  float stroke_width = 1;
  bool round_caps = false;
};

// A class rule of a <style> text: its name with the dot, and its body once the text gives it one.
struct StyleRule {
  std::string name;
  std::optional<std::string> body;
};

// A dashed shape once transformed: how far it reaches, how long it is, its dashes' count and sum, its stroke's width
// and whether each dash gets round caps.
struct Dashed {
  double reach, length, dash_sum;
  size_t dashes;
  double stroke_width;
  bool round_caps;
};

// The edges the loader's rasterizer makes for each round cap of a stroke this wide: a half circle in as many pieces as
// keep it within a quarter pixel of round, worked out in floats as it does: thousands for a stroke a million wide.
double round_cap_edges(double width) {
  const float radius = static_cast<float>(width) * 0.5f;
  const float piece = std::acos(radius / (radius + 0.25f)) * 2.0f;
  const float pieces = std::ceil(static_cast<float>(kPi) / piece);
  return std::isfinite(pieces) && pieces > 2 ? pieces : 2;
}

struct SvgReader {
  Extent largest{};
  std::vector<Attributes> stack{Attributes{}};
  std::vector<StyleRule> rules;  // newest last
  bool in_defs = false, in_style = false;
  float view_x = 0, view_y = 0, view_w = 0, view_h = 0, width = 0, height = 0;
  enum Align { kMin, kMid, kMax } align_x = kMin, align_y = kMin;
  enum Fit { kStretch, kMeet, kSlice } fit = kStretch;
  double shapes_reach = 0;
  std::vector<Dashed> dashed;
  int class_depth = 0;
  std::string why;

  Attributes &top() { return stack.back(); }
  float actual_length() const { return std::sqrt(view_w * view_w + view_h * view_h) / std::sqrt(2.0f); }
  float length(std::string_view text, float orig, float along) { return to_pixels(text, orig, along, top().font_size); }

  // A <style> text chunk: a name starting with '.' before white space, '{' or ',' makes a class rule; the next
  // "{...}" of the same chunk is the body of every rule named since the last one.
  void style_text(std::string_view s) {
    int state = 0;
    size_t named = 0, start = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      const char c = s[i];
      if (state == 2) {
        if (c == '{') {
          start = i + 1;
        } else if (c == '}') {
          for (; named > 0; --named) rules[rules.size() - named].body = std::string(s.substr(start, i - start));
          state = 0;
        }
      } else if (is_space(c) || c == '{' || c == ',') {
        if (state == 1) {
          if (s[start] == '.') {
            rules.push_back({std::string(s.substr(start, i - start)), std::nullopt});
            ++named;
          }
          start = i + 1;
          state = c == ',' ? 0 : 2;
        }
      } else if (state == 0) {
        start = i;
        state = 1;
      }
    }
  }

  // Every rule of the class, newest first, applied to the element; a rule met while another is applied is refused
  // (the loader recurses through it, for ever when it names itself), and so is one with no body. So is a body whose
  // last property, after its last ';', is white space alone: the loader reads a byte past the copy it keeps of it.
  void apply_class(const std::string &name) {
    for (auto rule = rules.rbegin(); rule != rules.rend() && why.empty(); ++rule) {
      if (rule->name.compare(1, std::string::npos, name) != 0) continue;
      const auto blank_end = [](std::string_view body) {
        const std::string_view last = body.substr(body.find_last_of(';') + 1);  // all of it without a ';'
        return !last.empty() && std::all_of(last.begin(), last.end(), is_space);
      };
      if (class_depth > 0) {
        why = kNested;
      } else if (!rule->body) {
        why = kNoBody;
      } else if (blank_end(*rule->body)) {
        why = kBlankEnd;
      } else {
        ++class_depth;
        apply_style(*rule->body);
        --class_depth;
      }
    }
  }

  // A style text: properties parted by ';', white space trimmed around them, each name and value at most 511
  // characters, split at the first ':'.
  void apply_style(std::string_view s) {
    // The loader may look one character past the NUL ending the text (after a last ';' and white space): a second
    // NUL stands there.
    std::string text(s);
    text += '\0';
    const char *p = text.c_str();
    while (*p != '\0' && why.empty()) {
      while (*p != '\0' && is_space(*p)) ++p;
      const char *start = p;
      while (*p != '\0' && *p != ';') ++p;
      const char *end = p;
      while (end > start && (*end == ';' || is_space(*end))) --end;
      ++end;
      const char *colon = start;
      while (colon < end && *colon != ':') ++colon;
      const char *name_end = colon, *value = colon;
      while (name_end > start && (*name_end == ':' || is_space(*name_end))) --name_end;
      ++name_end;
      while (value < end && (*value == ':' || is_space(*value))) ++value;
      const auto cut = [](const char *from, const char *to) {
        return std::string(from, std::min<size_t>(static_cast<size_t>(to - from), kLongestStyleText));
      };
      apply(cut(start, name_end), cut(value, end));
      if (*p != '\0') ++p;
    }
  }

  // One attribute, as the loader's attribute parser takes it: true when it knows the name.
  bool apply(const std::string &name, const std::string &value) {
    static const char *const kOthers[] = {"display",
                                          "fill",
                                          "opacity",
                                          "fill-opacity",
                                          "stroke",
                                          "stroke-dashoffset",
                                          "stroke-opacity",
                                          "stroke-linejoin",
                                          "stroke-miterlimit",
                                          "fill-rule",
                                          "stop-color",
                                          "stop-opacity",
                                          "offset",
                                          "id"};
    Attributes &a = top();
    if (name == "style") {
      apply_style(value);
    } else if (name == "class") {
      apply_class(value);
    } else if (name == "transform") {
      a.transform = then(read_transform(value), a.transform);
    } else if (name == "font-size") {
      a.font_size = length(value, 0, actual_length());
    } else if (name == "stroke-dasharray") {
      set_dashes(value);
    } else if (name == "stroke-width") {
      a.stroke_width = length(value, 0, actual_length());
    } else if (name == "stroke-linecap") {
      a.round_caps = value == "round";
    } else {
      return std::any_of(std::begin(kOthers), std::end(kOthers), [&](const char *n) { return name == n; });
    }
    return true;
  }

  // The loader keeps the first eight entries' absolute values, and no dashes when they sum to 1e-6 or less.
  void set_dashes(std::string_view s) {
    Attributes &a = top();
    a.dashes = 0;
    a.dash_sum = 0;
    if (!s.empty() && s[0] == 'n') return;
    float sum = 0;
    for (size_t i = 0; i < s.size();) {
      while (i < s.size() && (is_space(s[i]) || s[i] == ',')) ++i;
      const size_t start = i;
      while (i < s.size() && !is_space(s[i]) && s[i] != ',') ++i;
      if (i == start) break;
      if (a.dashes == kMostDashes) continue;
      sum += std::fabs(length(s.substr(start, std::min<size_t>(i - start, kLongestNumber)), 0, actual_length()));
      ++a.dashes;
    }
    if (sum <= 1e-6f) a.dashes = 0;
    a.dash_sum = sum;
  }

  // A shape with the element's attributes on top of the stack: where its transform takes it, and its dashes.
  void shape(const Outline &o) {
    if (!o.any) return;
    const Transform &t = top().transform;
    const double reach = std::max((std::fabs(t[0]) + std::fabs(t[2])) * o.reach + std::fabs(t[4]),
                                  (std::fabs(t[1]) + std::fabs(t[3])) * o.reach + std::fabs(t[5]));
    shapes_reach = std::max(shapes_reach, reach);
    if (top().dashes == 0) return;
    const double stretch = std::sqrt(t[0] * t[0] + t[1] * t[1] + t[2] * t[2] + t[3] * t[3]);
    const double average = (std::hypot(t[0], t[2]) + std::hypot(t[1], t[3])) / 2;
    dashed.push_back({reach, o.length * stretch, top().dash_sum * average, top().dashes, top().stroke_width * average,
                      top().round_caps});
  }

  // A rect's, circle's, ellipse's or line's geometry, its other attributes going to the attribute parser first.
  Outline basic_shape(std::string_view kind, const std::vector<std::pair<std::string, std::string>> &attributes) {
    enum Axis { kX, kY, kWidth, kHeight, kDiagonal };
    static const struct {
      std::string_view kind, name;
      int slot;
      Axis axis;
    } kGeometry[] = {{"rect", "x", 0, kX},           {"rect", "y", 1, kY},          {"rect", "width", 2, kWidth},
                     {"rect", "height", 3, kHeight}, {"circle", "cx", 0, kX},       {"circle", "cy", 1, kY},
                     {"circle", "r", 2, kDiagonal},  {"ellipse", "cx", 0, kX},      {"ellipse", "cy", 1, kY},
                     {"ellipse", "rx", 2, kWidth},   {"ellipse", "ry", 3, kHeight}, {"line", "x1", 0, kX},
                     {"line", "y1", 1, kY},          {"line", "x2", 2, kX},         {"line", "y2", 3, kY}};
    double v[4] = {0, 0, 0, 0};
    for (const auto &[name, value] : attributes) {
      if (apply(name, value)) continue;
      for (const auto &g : kGeometry) {
        if (g.kind != kind || g.name != name) continue;
        const float orig[] = {view_x, view_y, 0, 0, 0}, along[] = {view_w, view_h, view_w, view_h, actual_length()};
        v[g.slot] = length(value, orig[g.axis], along[g.axis]);
      }
    }
    Outline o;
    const double x = std::fabs(v[0]), y = std::fabs(v[1]), a = std::fabs(v[2]), b = std::fabs(v[3]);
    if (kind == "line") {
      o.jump(v[0], v[1]);
      o.line(v[2], v[3]);
    } else if (kind == "rect" ? v[2] != 0 && v[3] != 0 : kind == "circle" ? a > 0 : a > 0 && b > 0) {
      const double rx = a, ry = kind == "circle" ? a : b;  // a circle's radius, an ellipse's radii
      o.reach = kind == "rect" ? std::max(x + a, y + b) : std::max(x + rx, y + ry);
      o.length = kind == "rect" ? 2 * (a + b) : 2 * kPi * std::max(rx, ry);
      o.any = true;
    }
    return o;
  }

  void svg_element(const std::vector<std::pair<std::string, std::string>> &attributes) {
    for (const auto &[name, value] : attributes) {
      if (apply(name, value)) continue;
      if (name == "width") width = length(value, 0, 0);
      if (name == "height") height = length(value, 0, 0);
      if (name == "viewBox") view_box(value);
      if (name == "preserveAspectRatio") aspect(value);
    }
  }

  // Up to four numbers, stopping when nothing follows one; separated by white space, commas or '%'.
  void view_box(std::string_view s) {
    float *const into[] = {&view_x, &view_y, &view_w, &view_h};
    std::string item;
    size_t i = 0;
    for (float *v : into) {
      i = cut_number(s, i, item);
      *v = number_value(item);
      while (i < s.size() && (is_space(s[i]) || s[i] == '%' || s[i] == ',')) ++i;
      if (i >= s.size()) return;
    }
  }

  void aspect(std::string_view s) {
    const auto has = [&](std::string_view word) { return s.find(word) != s.npos; };
    if (has("none")) {
      fit = kStretch;
      return;
    }
    const std::pair<std::string_view, Align> kX[] = {{"xMin", kMin}, {"xMid", kMid}, {"xMax", kMax}};
    const std::pair<std::string_view, Align> kY[] = {{"yMin", kMin}, {"yMid", kMid}, {"yMax", kMax}};
    for (const auto &[word, align] : kX)
      if (has(word)) {
        align_x = align;
        break;
      }
    for (const auto &[word, align] : kY)
      if (has(word)) {
        align_y = align;
        break;
      }
    fit = has("slice") ? kSlice : kMeet;
  }

  void push() {
    const Attributes copy = top();
    if (stack.size() < kStackDepth) stack.push_back(copy);
  }
  void pop() {
    if (stack.size() > 1) stack.pop_back();
  }

  // An element, as the loader's start and end callbacks take it; inside <defs> only gradients, their stops and
  // <style> are read.
  void element(std::string_view text) {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    bool opens = false, closes = false;
    if (!read_tag(text, name, attributes, opens, closes)) return;
    const bool gradient = name == "linearGradient" || name == "radialGradient";
    if (opens && in_defs) {
      if (name == "style") in_style = true;
      if (gradient || name == "stop") gradient_element(name, attributes);
    } else if (opens) {
      if (name == "g") {
        push();
        for (const auto &[n, v] : attributes) apply(n, v);
      } else if (name == "path") {
        push();
        std::string_view d;
        for (const auto &[n, v] : attributes)
          if (n == "d")
            d = v;
          else
            apply(n, v);
        shape(path_outline(d));
        pop();
      } else if (name == "polyline" || name == "polygon") {
        push();
        Outline o;
        for (const auto &[n, v] : attributes)
          if (!apply(n, v) && n == "points") add_points(o, v);
        shape(o);
        pop();
      } else if (name == "rect" || name == "circle" || name == "ellipse" || name == "line") {
        push();
        shape(basic_shape(name, attributes));
        pop();
      } else if (gradient || name == "stop") {
        gradient_element(name, attributes);
      } else if (name == "defs") {
        in_defs = true;
      } else if (name == "svg") {
        svg_element(attributes);
      } else if (name == "style") {
        in_style = true;
      }
    }
    if (!closes) return;
    if (name == "g") pop();
    if (name == "defs") in_defs = false;
    if (name == "style") in_style = false;
  }

  // A gradient's attributes but its id, and a stop's, reach the attribute parser too, on the stack's top.
  void gradient_element(const std::string &name, const std::vector<std::pair<std::string, std::string>> &attributes) {
    for (const auto &[n, v] : attributes)
      if (name == "stop" || n != "id") apply(n, v);
  }

  // A tag's text between '<' and '>': an end tag starts with '/', one that ends with '/' opens and closes; comments,
  // declarations and processing instructions are skipped. The name runs to white space; each attribute is a name,
  // then anything up to a quote, and the value up to the same quote; at most 127 of them.
  static bool read_tag(std::string_view s, std::string &name, std::vector<std::pair<std::string, std::string>> &out,
                       bool &opens, bool &closes) {
    size_t i = 0;
    while (i < s.size() && is_space(s[i])) ++i;
    closes = i < s.size() && s[i] == '/';
    opens = !closes;
    if (closes) ++i;
    if (i >= s.size() || s[i] == '?' || s[i] == '!') return false;
    const size_t name_start = i;
    while (i < s.size() && !is_space(s[i])) ++i;
    name = s.substr(name_start, i - name_start);
    if (i < s.size()) ++i;
    while (!closes && i < s.size() && out.size() < kMostAttributes) {
      while (i < s.size() && is_space(s[i])) ++i;
      if (i >= s.size()) break;
      if (s[i] == '/') {
        closes = true;
        break;
      }
      const size_t attribute_start = i;
      while (i < s.size() && !is_space(s[i]) && s[i] != '=') ++i;
      std::string attribute(s.substr(attribute_start, i - attribute_start));
      if (i < s.size()) ++i;
      while (i < s.size() && s[i] != '"' && s[i] != '\'') ++i;
      if (i >= s.size()) break;
      const char quote = s[i++];
      const size_t value_start = i;
      while (i < s.size() && s[i] != quote) ++i;
      out.emplace_back(std::move(attribute), std::string(s.substr(value_start, i - value_start)));
      if (i < s.size()) ++i;
    }
    return true;
  }

  // The loader's XML reading: text up to a '<' is content (read as style rules inside <style>, white space
  // trimmed in front), text from there up to a '>' a tag; what follows the last tag is never read.
  void read(std::string_view text) {
    bool in_tag = false;
    size_t mark = 0;
    for (size_t i = 0; i < text.size() && why.empty(); ++i) {
      if (!in_tag && text[i] == '<') {
        std::string_view content = text.substr(mark, i - mark);
        while (!content.empty() && is_space(content[0])) content.remove_prefix(1);
        if (in_style && !content.empty()) style_text(content);
        in_tag = true;
        mark = i + 1;
      } else if (in_tag && text[i] == '>') {
        element(text.substr(mark, i - mark));
        in_tag = false;
        mark = i + 1;
      }
    }
  }

  // The picture's size and the scale its shapes are drawn at, worked out as the loader does once the text is read,
  // then its size and dashes judged. A size missing from both the <svg> element and its viewBox comes from the
  // shapes' bounds, which are known here only to lie within shapes_reach of the origin.
  std::string judge() const {
    double w = width, h = height, vx = view_x, vy = view_y, vw = view_w, vh = view_h;
    // One side of the picture: from the <svg> element, else the viewBox, else the shapes; true for the shapes.
    const auto side = [&](double &size, double &view_origin, double &view_size) {
      const bool from_shapes = view_size == 0 && size <= 0;
      if (from_shapes) {
        view_origin = -shapes_reach;
        view_size = 2 * shapes_reach;
      } else if (view_size == 0) {
        view_size = size;
      }
      if (size == 0) size = view_size;
      return from_shapes;
    };
    const bool shapes_w = side(w, vx, vw), shapes_h = side(h, vy, vh);
    if (!(w > 0 && h > 0)) return {};  // the loader refuses it, and draws nothing
    const auto pixels = [](double v) { return static_cast<long long>(std::ceil(std::min(v, 1e18))); };
    const Extent extent{pixels(w), pixels(h)};
    if (std::string why_size = size_refusal(extent, largest); !why_size.empty())
      return !shapes_w && !shapes_h ? why_size
                                    : "SVG picture sized by its shapes: up to " + std::to_string(extent.w) + "x" +
                                          std::to_string(extent.h) + ", larger than the largest texture " +
                                          std::to_string(largest.w) + "x" + std::to_string(largest.h);
    double sx = vw > 0 ? w / vw : 0, sy = vh > 0 ? h / vh : 0, tx = -vx, ty = -vy;
    if (fit != kStretch) {
      sx = sy = fit == kMeet ? std::min(sx, sy) : std::max(sx, sy);
      const auto shift = [](double content, double container, Align a) {
        return a == kMin ? 0 : a == kMax ? container - content : (container - content) / 2;
      };
      tx += shift(vw * sx, w, align_x) / sx;
      ty += shift(vh * sy, h, align_y) / sy;
    }
    const double most_scale = std::max(std::fabs(sx), std::fabs(sy)), average = (sx + sy) / 2;
    const double offset = std::max(std::fabs(tx), std::fabs(ty));
    double steps = 0;
    for (const Dashed &d : dashed) {
      const double reach = (d.reach + offset) * most_scale, pattern = d.dash_sum * average;
      if (reach >= kFarthestDashed || pattern < reach * kFinestDash) return kTooFine;
      const double edges = 1 + (d.round_caps ? 2 * round_cap_edges(d.stroke_width * average) : 0);
      steps += d.length * most_scale * static_cast<double>(d.dashes) / pattern * edges;
    }
    if (steps > kMostDashSteps) return kTooFine;
    return {};
  }
};

}  // namespace

bool looks_like_svg(const unsigned char *bytes, size_t size) {
  const std::string_view head(reinterpret_cast<const char *>(bytes), std::min(size, kSvgMagicSpan));
  return head.substr(0, head.find('\0')).find("<svg") != std::string_view::npos;
}

std::string svg_refusal(ByteReader in, Extent largest) {
  std::string_view text(reinterpret_cast<const char *>(in.bytes + in.at), in.left());
  text = text.substr(0, text.find('\0'));  // the loader reads the text as a C string
  SvgReader reader;
  reader.largest = largest;
  reader.read(text);
  return reader.why.empty() ? reader.judge() : reader.why;
}

}  // namespace graphics
