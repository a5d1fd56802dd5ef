// text_layout.cpp - a line of text laid out the bidirectional way: levels, script runs and their order on screen.
#include "text_layout.hpp"

#include <algorithm>
#include <iterator>
#include <numeric>
#include <string_view>

#include <fribidi.h>
#include <hb.h>

#include "bidi_levels.hpp"
#include "script_extensions.hpp"

namespace graphics {
namespace {

// UTF-8 lead bytes: how many continuation bytes follow, the bits the lead keeps, the smallest value the
// sequence may encode (anything smaller is an overlong form).
struct LeadByte {
  uint8_t first, last;
  int more;
  uint32_t mask, least;
};

constexpr LeadByte kLeads[] = {
    {0x00, 0x7F, 0, 0x7F, 0x0},
    {0xC2, 0xDF, 1, 0x1F, 0x80},
    {0xE0, 0xEF, 2, 0x0F, 0x800},
    {0xF0, 0xF4, 3, 0x07, 0x10000},
};

constexpr uint32_t kReplacement = 0xFFFD;

// The code points of a UTF-8 text with the byte offset of each (and the text's length as a last offset). A
// byte that starts no well-formed sequence stands for U+FFFD on its own; no byte past the terminator is read.
void decode_utf8(const char *text, std::vector<FriBidiChar> &chars, std::vector<int32_t> &offsets) {
  const auto *bytes = reinterpret_cast<const unsigned char *>(text);
  int32_t at = 0;
  while (bytes[at] != 0) {
    offsets.push_back(at);
    const LeadByte *lead = std::find_if(std::begin(kLeads), std::end(kLeads),
                                        [&](const LeadByte &l) { return bytes[at] >= l.first && bytes[at] <= l.last; });
    uint32_t c = kReplacement;
    int used = 1;
    if (lead != std::end(kLeads)) {
      uint32_t v = bytes[at] & lead->mask;
      int n = 0;
      while (n < lead->more && (bytes[at + 1 + n] & 0xC0) == 0x80) {  // the terminator ends this too
        v = v << 6 | (bytes[at + 1 + n] & 0x3F);
        ++n;
      }
      const bool whole = n == lead->more && v >= lead->least && v <= 0x10FFFF && (v < 0xD800 || v > 0xDFFF);
      if (whole) {
        c = v;
        used += n;
      }
    }
    chars.push_back(c);
    at += used;
  }
  offsets.push_back(at);
}

// What the layout asks of a character: its own script as HarfBuzz knows it, the scripts of its Script_Extensions
// (script_extensions.hpp; "" for a character without them), and whether it is a format character.
struct CharFacts {
  hb_script_t script;
  std::string_view extensions;
  bool format;
};

CharFacts facts_found(uint32_t c) {
  hb_unicode_funcs_t *unicode = hb_unicode_funcs_get_default();
  const auto after = std::upper_bound(std::begin(kScriptExtensions), std::end(kScriptExtensions), c,
                                      [](uint32_t code, const ScriptExtension &e) { return code < e.first; });
  const bool extended = after != std::begin(kScriptExtensions) && c <= std::prev(after)->last;
  return {hb_unicode_script(unicode, c), extended ? std::prev(after)->scripts : std::string_view{},
          hb_unicode_general_category(unicode, c) == HB_UNICODE_GENERAL_CATEGORY_FORMAT};
}

// The characters below kFactsKept (Latin, Arabic and the scripts between), which make most lines, are looked up once.
constexpr uint32_t kFactsKept = 0x800;

CharFacts facts_of(uint32_t c) {
  static const std::vector<CharFacts> kept = [] {
    std::vector<CharFacts> facts;
    for (uint32_t k = 0; k < kFactsKept; ++k) facts.push_back(facts_found(k));
    return facts;
  }();
  return c < kFactsKept ? kept[c] : facts_found(c);
}

bool holds(std::string_view extensions, hb_script_t script) {
  for (size_t at = 0; at + 4 <= extensions.size(); at += 5)
    if (hb_script_from_string(extensions.data() + at, 4) == script) return true;
  return false;
}

bool is_real(hb_script_t s) {
  return s != HB_SCRIPT_COMMON && s != HB_SCRIPT_INHERITED && s != HB_SCRIPT_UNKNOWN && s != HB_SCRIPT_INVALID;
}

// The script of the character nearest to position i (the one before it on a tie) whose own script the extensions
// hold; HB_SCRIPT_INVALID when the line has none.
hb_script_t nearest_held(const std::vector<hb_script_t> &own, size_t i, std::string_view extensions) {
  for (size_t d = 1; d <= i || i + d < own.size(); ++d) {
    if (d <= i && is_real(own[i - d]) && holds(extensions, own[i - d])) return own[i - d];
    if (i + d < own.size() && is_real(own[i + d]) && holds(extensions, own[i + d])) return own[i + d];
  }
  return HB_SCRIPT_INVALID;
}

// Each character's script as HarfBuzz knows it. Characters of no script of their own (spaces, digits,
// punctuation: Common; combining marks: Inherited) take the script of the text before them, or after them at the
// start of the line; a line with none at all stays Common. As UAX #24 has it, a character whose Script_Extensions
// do not hold that script takes one they hold: that of the nearest text in such a script (the Arabic comma after
// a Latin word, in an Arabic sentence, is Arabic), and the characters of no script after it follow it. When the
// line holds no text in any of its scripts it keeps the script it had. A mark goes with the character it follows,
// whatever its Script_Extensions: the two are one cluster.
void resolve_scripts(const std::vector<FriBidiChar> &chars, std::vector<hb_script_t> &scripts) {
  static std::vector<hb_script_t> own, next_real;  // their memory reused from line to line
  const size_t n = chars.size();
  own.resize(n);
  next_real.assign(n + 1, HB_SCRIPT_INVALID);
  for (size_t i = 0; i < n; ++i) own[i] = facts_of(chars[i]).script;
  for (size_t i = n; i-- > 0;) next_real[i] = is_real(own[i]) ? own[i] : next_real[i + 1];
  scripts.assign(n, HB_SCRIPT_INVALID);
  hb_script_t last = HB_SCRIPT_INVALID;
  // Extensions the whole line was searched for in vain: a run of such characters (a thousand Arabic question marks
  // in a Latin line) costs one search, not one each.
  std::string_view held_nowhere;
  for (size_t i = 0; i < n; ++i) {
    if (is_real(own[i])) {
      last = own[i];
    } else if (own[i] != HB_SCRIPT_INHERITED || last == HB_SCRIPT_INVALID) {
      const std::string_view extensions = facts_of(chars[i]).extensions;
      const hb_script_t around = last != HB_SCRIPT_INVALID ? last : next_real[i + 1];
      if (!extensions.empty() && extensions != held_nowhere && around != HB_SCRIPT_INVALID &&
          !holds(extensions, around)) {
        if (const hb_script_t held = nearest_held(own, i, extensions); held != HB_SCRIPT_INVALID)
          last = held;
        else
          held_nowhere = extensions;
      }
    }
    scripts[i] = last;
  }
  auto first_known = std::find_if(scripts.begin(), scripts.end(), [](hb_script_t s) { return s != HB_SCRIPT_INVALID; });
  std::fill(scripts.begin(), first_known, first_known == scripts.end() ? HB_SCRIPT_COMMON : *first_known);
}

// Marks the places another font may take over: between words, never before a mark. Format characters (the
// direction marks, the joiners) are invisible to the font choice: like marks they go with what they follow, and
// they neither make a word nor end one.
void characters(const std::vector<FriBidiChar> &chars, const std::vector<int32_t> &offsets,
                const std::vector<FriBidiCharType> &types, std::vector<FriBidiJoiningType> &joining,
                std::vector<TextChar> &out) {
  const auto n = static_cast<FriBidiStrIndex>(chars.size());
  joining.resize(chars.size());
  fribidi_get_joining_types(chars.data(), n, joining.data());
  out.clear();
  bool after_word = false;  // the last character that is neither a mark nor a format character is in a word
  for (FriBidiStrIndex i = 0; i < n; ++i) {
    const bool format = facts_of(chars[i]).format;
    const bool mark = format || FRIBIDI_IS_JOIN_SKIPPED(joining[i]);
    const bool letter =
        !format && (FRIBIDI_IS_LETTER(types[i]) || FRIBIDI_JOINS_RIGHT(joining[i]) || FRIBIDI_JOINS_LEFT(joining[i]));
    const bool word = letter || FRIBIDI_IS_NUMBER(types[i]);  // words are letters and digits
    out.push_back({chars[i], offsets[i], letter, i > 0 && !mark && !(after_word && word)});
    if (!mark) after_word = word;
  }
}

// A character that may put text at another level than the paragraph's, or the paragraph right to left.
bool turns(FriBidiCharType type) {
  return (type & (FRIBIDI_MASK_RTL | FRIBIDI_MASK_ARABIC | FRIBIDI_MASK_EXPLICIT | FRIBIDI_MASK_ISOLATE)) != 0;
}

// Every character's level and the visual order (visual position -> logical index). A line without a character that
// turns is left to right at level 0 in logical order: what the bidirectional algorithm would find, without its
// passes. False when FriBidi fails.
bool levels_and_order(const std::vector<FriBidiChar> &chars, std::vector<FriBidiCharType> &types,
                      std::vector<FriBidiBracketType> &brackets, std::vector<FriBidiLevel> &levels,
                      std::vector<FriBidiStrIndex> &visual) {
  const auto n = static_cast<FriBidiStrIndex>(chars.size());
  levels.assign(chars.size(), 0);
  visual.resize(chars.size());
  std::iota(visual.begin(), visual.end(), 0);
  if (std::none_of(types.begin(), types.end(), turns)) return true;
  brackets.resize(chars.size());
  fribidi_get_bracket_types(chars.data(), n, types.data(), brackets.data());
  FriBidiParType direction = FRIBIDI_PAR_ON;  // found from the first strong character
  if (!plain_line_levels(types, brackets, direction, levels) &&
      fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &direction, levels.data()) == 0)
    return false;
  // No flags: marks stay behind their base in logical order, which is what the shaper wants; mirroring is
  // the shaper's too, in right-to-left runs. This also puts trailing white space back on the paragraph level.
  return fribidi_reorder_line(0, types.data(), n, 0, direction, levels.data(), nullptr, visual.data()) != 0;
}

// What a line is laid out with, kept from line to line so that a new line allocates nothing.
struct Work {
  std::vector<FriBidiChar> chars;
  std::vector<int32_t> offsets;
  std::vector<FriBidiCharType> types;
  std::vector<FriBidiJoiningType> joining;
  std::vector<FriBidiBracketType> brackets;
  std::vector<FriBidiLevel> levels;
  std::vector<FriBidiStrIndex> visual;  // visual position -> logical index
  std::vector<hb_script_t> scripts;
};
Work work;

}  // namespace

void layout_text_line(const char *utf8, TextLine &line) {
  line.runs.clear();
  line.chars.clear();
  std::vector<FriBidiChar> &chars = work.chars;
  std::vector<int32_t> &offsets = work.offsets;
  chars.clear();
  offsets.clear();
  decode_utf8(utf8 != nullptr ? utf8 : "", chars, offsets);
  const auto n = static_cast<FriBidiStrIndex>(chars.size());
  if (n == 0) return;

  std::vector<FriBidiCharType> &types = work.types;
  types.resize(chars.size());
  fribidi_get_bidi_types(chars.data(), n, types.data());
  characters(chars, offsets, types, work.joining, line.chars);
  const std::vector<FriBidiLevel> &levels = work.levels;
  const std::vector<FriBidiStrIndex> &visual = work.visual;
  if (!levels_and_order(chars, types, work.brackets, work.levels, work.visual)) return;

  const std::vector<hb_script_t> &scripts = work.scripts;
  resolve_scripts(chars, work.scripts);
  // A run is a stretch of visual positions over consecutive characters (descending in a right-to-left run)
  // of one level and one script.
  for (FriBidiStrIndex v = 0; v < n;) {
    const FriBidiStrIndex first = visual[v];
    const FriBidiLevel level = levels[first];
    const int step = FRIBIDI_LEVEL_IS_RTL(level) ? -1 : 1;
    FriBidiStrIndex w = v + 1;
    while (w < n && visual[w] == visual[w - 1] + step && levels[visual[w]] == level &&
           scripts[visual[w]] == scripts[first])
      ++w;
    const FriBidiStrIndex lo = std::min(first, visual[w - 1]), hi = std::max(first, visual[w - 1]);
    line.runs.push_back({offsets[lo], offsets[hi + 1] - offsets[lo], static_cast<uint8_t>(level), scripts[first]});
    v = w;
  }
}

TextLine layout_text_line(const char *utf8) {
  TextLine line;
  layout_text_line(utf8, line);
  return line;
}

}  // namespace graphics
