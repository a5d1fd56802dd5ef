// text_layout.cpp - a line of text laid out the bidirectional way: levels, script runs and their order on screen.
#include "text_layout.hpp"

#include <algorithm>
#include <cstring>
#include <numeric>

#include <fribidi.h>

namespace graphics {
namespace {

// The scripts the shaper treats on their own, by code point range (sorted). Characters outside the table
// (spaces, digits, punctuation, combining marks, joiners) belong to no script of their own.
struct ScriptRange {
  uint32_t first, last;
  const char *tag;
};

constexpr ScriptRange kScripts[] = {
    {0x0041, 0x005A, "Latn"}, {0x0061, 0x007A, "Latn"}, {0x00AA, 0x00AA, "Latn"}, {0x00BA, 0x00BA, "Latn"},
    {0x00C0, 0x00D6, "Latn"}, {0x00D8, 0x00F6, "Latn"}, {0x00F8, 0x024F, "Latn"}, {0x0370, 0x03FF, "Grek"},
    {0x0400, 0x052F, "Cyrl"}, {0x0531, 0x058F, "Armn"}, {0x0591, 0x05FF, "Hebr"}, {0x0600, 0x06FF, "Arab"},
    {0x0700, 0x074F, "Syrc"}, {0x0750, 0x077F, "Arab"}, {0x0780, 0x07BF, "Thaa"}, {0x07C0, 0x07FF, "Nkoo"},
    {0x0860, 0x086F, "Syrc"}, {0x0870, 0x08FF, "Arab"}, {0x0900, 0x097F, "Deva"}, {0x0980, 0x09FF, "Beng"},
    {0x0A00, 0x0A7F, "Guru"}, {0x0A80, 0x0AFF, "Gujr"}, {0x0B00, 0x0B7F, "Orya"}, {0x0B80, 0x0BFF, "Taml"},
    {0x0C00, 0x0C7F, "Telu"}, {0x0C80, 0x0CFF, "Knda"}, {0x0D00, 0x0D7F, "Mlym"}, {0x0D80, 0x0DFF, "Sinh"},
    {0x0E00, 0x0E7F, "Thai"}, {0x0E80, 0x0EFF, "Laoo"}, {0x0F00, 0x0FFF, "Tibt"}, {0x1000, 0x109F, "Mymr"},
    {0x10A0, 0x10FF, "Geor"}, {0x1100, 0x11FF, "Hang"}, {0x1780, 0x17FF, "Khmr"}, {0x1800, 0x18AF, "Mong"},
    {0x1E00, 0x1EFF, "Latn"}, {0x1F00, 0x1FFF, "Grek"}, {0x2C60, 0x2C7F, "Latn"}, {0x2D00, 0x2D2F, "Geor"},
    {0x2DE0, 0x2DFF, "Cyrl"}, {0x3040, 0x309F, "Hira"}, {0x30A0, 0x30FF, "Kana"}, {0x3130, 0x318F, "Hang"},
    {0x4E00, 0x9FFF, "Hani"}, {0xA640, 0xA69F, "Cyrl"}, {0xA720, 0xA7FF, "Latn"}, {0xAC00, 0xD7AF, "Hang"},
    {0xFB00, 0xFB06, "Latn"}, {0xFB1D, 0xFB4F, "Hebr"}, {0xFB50, 0xFDFF, "Arab"}, {0xFE70, 0xFEFC, "Arab"},
    {0xFF21, 0xFF3A, "Latn"}, {0xFF41, 0xFF5A, "Latn"},
};

// Tag for a text made only of characters of no script.
constexpr const char *kCommon = "Zyyy";

const char *script_of(uint32_t c) {
  auto next = std::upper_bound(std::begin(kScripts), std::end(kScripts), c,
                               [](uint32_t v, const ScriptRange &r) { return v < r.first; });
  if (next == std::begin(kScripts)) return nullptr;
  --next;
  return c <= next->last ? next->tag : nullptr;
}

// UTF-8 lead bytes: how many continuation bytes follow, the bits the lead keeps, the smallest value the
// sequence may encode (anything smaller is an overlong form).
struct LeadByte {
  uint8_t first, last;
  int more;
  uint32_t mask, least;
};

constexpr LeadByte kLeads[] = {
    {0x00, 0x7F, 0, 0x7F, 0x0}, {0xC2, 0xDF, 1, 0x1F, 0x80}, {0xE0, 0xEF, 2, 0x0F, 0x800}, {0xF0, 0xF4, 3, 0x07, 0x10000},
};

constexpr uint32_t kReplacement = 0xFFFD;

// The code points of a UTF-8 text with the byte offset of each (and the text's length as a last offset). A
// byte that starts no well-formed sequence stands for U+FFFD on its own; no byte past the terminator is read.
void decode_utf8(const char *text, std::vector<FriBidiChar> &chars, std::vector<int32_t> &offsets) {
  const auto *bytes = reinterpret_cast<const unsigned char *>(text);
  int32_t at = 0;
  while (bytes[at] != 0) {
    offsets.push_back(at);
    const LeadByte *lead = std::find_if(std::begin(kLeads), std::end(kLeads), [&](const LeadByte &l) {
      return bytes[at] >= l.first && bytes[at] <= l.last;
    });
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

// Characters of no script take the script of the text before them, or after them at the start of the line.
std::vector<const char *> resolve_scripts(const std::vector<FriBidiChar> &chars) {
  std::vector<const char *> scripts(chars.size());
  const char *last = nullptr;
  for (size_t i = 0; i < chars.size(); ++i) {
    const char *own = script_of(chars[i]);
    if (own != nullptr) last = own;
    scripts[i] = last;
  }
  auto first_known = std::find_if(scripts.begin(), scripts.end(), [](const char *s) { return s != nullptr; });
  const char *lead = first_known == scripts.end() ? kCommon : *first_known;
  std::fill(scripts.begin(), first_known, lead);
  return scripts;
}

}  // namespace

namespace {

// Marks the places another font may take over: between words, never before a mark.
std::vector<TextChar> characters(const std::vector<FriBidiChar> &chars, const std::vector<int32_t> &offsets,
                                 const std::vector<FriBidiCharType> &types) {
  constexpr FriBidiChar kNonJoiner = 0x200C;
  const auto n = static_cast<FriBidiStrIndex>(chars.size());
  std::vector<FriBidiJoiningType> joining(n);
  fribidi_get_joining_types(chars.data(), n, joining.data());
  std::vector<TextChar> out;
  out.reserve(chars.size());
  bool after_word = false;  // the last character that is not a mark belongs to a word
  for (FriBidiStrIndex i = 0; i < n; ++i) {
    // Marks (and format characters other than the joiners) go with the character they follow.
    const bool mark = FRIBIDI_IS_JOIN_SKIPPED(joining[i]);
    const bool letter =
        FRIBIDI_IS_LETTER(types[i]) || FRIBIDI_JOINS_RIGHT(joining[i]) || FRIBIDI_JOINS_LEFT(joining[i]);
    // Words are letters and digits; the zero width non-joiner stands between letters of one word.
    const bool word = letter || FRIBIDI_IS_NUMBER(types[i]) || chars[i] == kNonJoiner;
    out.push_back({chars[i], offsets[i], letter, i > 0 && !mark && !(after_word && word)});
    if (!mark) after_word = word;
  }
  return out;
}

}  // namespace

TextLine layout_text_line(const char *utf8) {
  TextLine line;
  std::vector<FriBidiChar> chars;
  std::vector<int32_t> offsets;
  decode_utf8(utf8 != nullptr ? utf8 : "", chars, offsets);
  const auto n = static_cast<FriBidiStrIndex>(chars.size());
  if (n == 0) return line;

  std::vector<FriBidiCharType> types(n);
  std::vector<FriBidiBracketType> brackets(n);
  std::vector<FriBidiLevel> levels(n);
  std::vector<FriBidiStrIndex> visual(n);  // visual position -> logical index
  fribidi_get_bidi_types(chars.data(), n, types.data());
  line.chars = characters(chars, offsets, types);
  fribidi_get_bracket_types(chars.data(), n, types.data(), brackets.data());
  FriBidiParType direction = FRIBIDI_PAR_ON;  // found from the first strong character
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &direction, levels.data()) == 0)
    return line;
  std::iota(visual.begin(), visual.end(), 0);
  // No flags: marks stay behind their base in logical order, which is what the shaper wants; mirroring is
  // the shaper's too, in right-to-left runs. This also puts trailing white space back on the paragraph level.
  if (fribidi_reorder_line(0, types.data(), n, 0, direction, levels.data(), nullptr, visual.data()) == 0)
    return line;

  const std::vector<const char *> scripts = resolve_scripts(chars);
  // A run is a stretch of visual positions over consecutive characters (descending in a right-to-left run)
  // of one level and one script.
  for (FriBidiStrIndex v = 0; v < n;) {
    const FriBidiStrIndex first = visual[v];
    const FriBidiLevel level = levels[first];
    const int step = FRIBIDI_LEVEL_IS_RTL(level) ? -1 : 1;
    FriBidiStrIndex w = v + 1;
    while (w < n && visual[w] == visual[w - 1] + step && levels[visual[w]] == level &&
           std::strcmp(scripts[visual[w]], scripts[first]) == 0)
      ++w;
    const FriBidiStrIndex lo = std::min(first, visual[w - 1]), hi = std::max(first, visual[w - 1]);
    line.runs.push_back({offsets[lo], offsets[hi + 1] - offsets[lo], static_cast<uint8_t>(level), scripts[first]});
    v = w;
  }
  return line;
}

}  // namespace graphics
