// bidi_levels.cpp - the bidirectional algorithm (UAX #9, W1 to L1) over a plain line: one isolating run sequence.
#include "bidi_levels.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace graphics {
namespace {

// The classes of a plain line. kOther stands for the classes that make a line not plain.
enum Bidi : uint8_t { kL, kR, kAL, kEN, kES, kET, kAN, kCS, kNSM, kON, kWS, kS, kOther };

Bidi class_of(FriBidiCharType type) {
  switch (type) {
    case FRIBIDI_TYPE_LTR: return kL;
    case FRIBIDI_TYPE_RTL: return kR;
    case FRIBIDI_TYPE_AL: return kAL;
    case FRIBIDI_TYPE_EN: return kEN;
    case FRIBIDI_TYPE_ES: return kES;
    case FRIBIDI_TYPE_ET: return kET;
    case FRIBIDI_TYPE_AN: return kAN;
    case FRIBIDI_TYPE_CS: return kCS;
    case FRIBIDI_TYPE_NSM: return kNSM;
    case FRIBIDI_TYPE_ON: return kON;
    case FRIBIDI_TYPE_WS: return kWS;
    case FRIBIDI_TYPE_SS: return kS;
    default: return kOther;  // boundary neutrals, paragraph separators, embedding, override and isolate controls
  }
}

bool is_strong(Bidi c) { return c == kL || c == kR || c == kAL; }

// The direction a resolved class counts as for the neutral rules (numbers count as R); kON for none.
Bidi direction_of(Bidi c) { return c == kL ? kL : c == kR || c == kEN || c == kAN ? kR : kON; }

// W1 to W7: the weak types resolved, leaving L, R, EN, AN and the neutrals ON, WS and S.
void resolve_weak(std::vector<Bidi> &r, Bidi sos) {
  const size_t n = r.size();
  Bidi before = sos;
  for (Bidi &c : r) {  // W1: a mark takes the class of what it follows
    if (c == kNSM) c = before;
    before = c;
  }
  Bidi strong = sos;
  for (Bidi &c : r) {  // W2 and W3: European digits after Arabic letters are Arabic; Arabic letters are R
    if (is_strong(c)) strong = c;
    if (c == kEN && strong == kAL) c = kAN;
    if (c == kAL) c = kR;
  }
  for (size_t i = 1; i + 1 < n; ++i) {  // W4: a single separator between two numbers of one kind
    if (r[i - 1] != r[i + 1]) continue;
    if ((r[i] == kES && r[i - 1] == kEN) || (r[i] == kCS && (r[i - 1] == kEN || r[i - 1] == kAN))) r[i] = r[i - 1];
  }
  for (size_t i = 0; i < n;) {  // W5: terminators next to a European number
    size_t end = i;
    while (end < n && r[end] == kET) ++end;
    if (end > i && ((i > 0 && r[i - 1] == kEN) || (end < n && r[end] == kEN)))
      std::fill(r.begin() + static_cast<ptrdiff_t>(i), r.begin() + static_cast<ptrdiff_t>(end), kEN);
    i = std::max(end, i + 1);
  }
  for (Bidi &c : r)  // W6
    if (c == kES || c == kET || c == kCS) c = kON;
  strong = sos;
  for (Bidi &c : r) {  // W7: European numbers after L are L
    if (c == kL || c == kR) strong = c;
    if (c == kEN && strong == kL) c = kL;
  }
}

// N0: each bracket pair (BD16, in the order of their openings) takes the direction of the strong text inside it: the
// embedding direction when that is inside, else the other when that is inside and before the pair. Marks right
// after a bracket follow it.
void resolve_brackets(std::vector<Bidi> &r, const std::vector<FriBidiCharType> &types,
                      const std::vector<FriBidiBracketType> &brackets, Bidi embedding) {
  constexpr size_t kDeepest = 63;  // BD16's stack: past it, no further pair is looked for
  static std::vector<size_t> openings;
  static std::vector<std::pair<size_t, size_t>> pairs;
  openings.clear();
  pairs.clear();
  const size_t n = r.size();
  for (size_t i = 0; i < n; ++i) {
    if (brackets[i] == FRIBIDI_NO_BRACKET || r[i] != kON) continue;
    if (FRIBIDI_IS_BRACKET_OPEN(brackets[i])) {
      if (openings.size() == kDeepest) break;
      openings.push_back(i);
      continue;
    }
    for (size_t k = openings.size(); k-- > 0;) {
      if (FRIBIDI_BRACKET_ID(brackets[openings[k]]) != FRIBIDI_BRACKET_ID(brackets[i])) continue;
      pairs.emplace_back(openings[k], i);
      openings.resize(k);
      break;
    }
  }
  std::sort(pairs.begin(), pairs.end());
  for (const auto &[open, close] : pairs) {
    Bidi inside = kON;
    for (size_t k = open + 1; k < close && inside != embedding; ++k)
      if (const Bidi d = direction_of(r[k]); d != kON) inside = d;
    if (inside == kON) continue;
    if (inside != embedding) {  // only the other direction inside: the pair takes the direction before it
      inside = embedding;
      for (size_t k = open; k-- > 0;)
        if (const Bidi d = direction_of(r[k]); d != kON) {
          inside = d;
          break;
        }
    }
    for (size_t at : {open, close})
      for (size_t k = at; k < n && (k == at || types[k] == FRIBIDI_TYPE_NSM); ++k) r[k] = inside;
  }
}

// N1 and N2: a stretch of neutrals between text of one direction takes it, any other the embedding direction.
void resolve_neutrals(std::vector<Bidi> &r, Bidi embedding) {
  const size_t n = r.size();
  for (size_t i = 0; i < n;) {
    if (r[i] != kON && r[i] != kWS && r[i] != kS) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < n && (r[end] == kON || r[end] == kWS || r[end] == kS)) ++end;
    const Bidi before = i > 0 ? direction_of(r[i - 1]) : embedding, after = end < n ? direction_of(r[end]) : embedding;
    std::fill(r.begin() + static_cast<ptrdiff_t>(i), r.begin() + static_cast<ptrdiff_t>(end),
              before == after ? before : embedding);
    i = end;
  }
}

// Marks between two neutrals, a bracket among them: FriBidi joins the three into one run of the first one's
// bracket type, so that the second bracket pairs with nothing, or the neutral after a bracket takes its direction.
bool marks_join_a_bracket(const std::vector<Bidi> &r, const std::vector<FriBidiBracketType> &brackets) {
  const size_t n = r.size();
  for (size_t i = 1; i < n; ++i) {
    if (r[i] != kNSM || r[i - 1] == kNSM) continue;
    size_t end = i;
    while (end < n && r[end] == kNSM) ++end;
    if (end < n && r[i - 1] == kON && r[end] == kON &&
        (brackets[i - 1] != FRIBIDI_NO_BRACKET || brackets[end] != FRIBIDI_NO_BRACKET))
      return true;
  }
  return false;
}

}  // namespace

bool plain_line_levels(const std::vector<FriBidiCharType> &types, const std::vector<FriBidiBracketType> &brackets,
                       FriBidiParType &direction, std::vector<FriBidiLevel> &levels) {
  static std::vector<Bidi> r;  // the classes as the rules resolve them; its memory reused from line to line
  const size_t n = types.size();
  r.resize(n);
  for (size_t i = 0; i < n; ++i)
    if ((r[i] = class_of(types[i])) == kOther) return false;
  if (marks_join_a_bracket(r, brackets)) return false;
  const auto first_strong = std::find_if(r.begin(), r.end(), is_strong);
  if (first_strong == r.end()) return false;
  const Bidi embedding = *first_strong == kL ? kL : kR;  // also the start and the end of the sequence
  const FriBidiLevel paragraph = embedding == kL ? 0 : 1;
  resolve_weak(r, embedding);
  resolve_brackets(r, types, brackets, embedding);
  resolve_neutrals(r, embedding);
  // I1 and I2: R is at level 1 whatever the paragraph, L at the paragraph's even level or above it, numbers at 2.
  levels.resize(n);
  for (size_t i = 0; i < n; ++i) levels[i] = r[i] == kR ? 1 : r[i] == kL && paragraph == 0 ? 0 : 2;
  // L1: segment separators, and the white space before them or at the end of the line, are at the paragraph's level.
  bool resetting = true;
  for (size_t i = n; i-- > 0;) {
    if (types[i] == FRIBIDI_TYPE_SS)
      resetting = true;
    else if (types[i] != FRIBIDI_TYPE_WS)
      resetting = false;
    if (resetting) levels[i] = paragraph;
  }
  direction = embedding == kL ? FRIBIDI_PAR_LTR : FRIBIDI_PAR_RTL;
  return true;
}

}  // namespace graphics
