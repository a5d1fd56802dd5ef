// bidi_levels_test.cpp - the levels of plain lines against FriBidi's, over Unicode's test files and random lines.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "bidi_levels.hpp"

namespace {

struct Resolved {
  bool plain = false;  // plain_line_levels took the line
  FriBidiParType direction = FRIBIDI_PAR_ON;
  std::vector<FriBidiLevel> levels;
};

struct Line {
  std::vector<FriBidiChar> chars;
  std::string source;  // where the line comes from, for a failure's message
};

// Both resolutions of one line, each as text_layout.cpp asks for it: the paragraph direction from the text.
std::pair<Resolved, Resolved> both(const std::vector<FriBidiChar> &chars) {
  const auto n = static_cast<FriBidiStrIndex>(chars.size());
  std::vector<FriBidiCharType> types(chars.size());
  std::vector<FriBidiBracketType> brackets(chars.size());
  fribidi_get_bidi_types(chars.data(), n, types.data());
  fribidi_get_bracket_types(chars.data(), n, types.data(), brackets.data());
  Resolved ours, theirs;
  ours.plain = graphics::plain_line_levels(types, brackets, ours.direction, ours.levels);
  theirs.levels.resize(chars.size());
  EXPECT_NE(
      fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &theirs.direction, theirs.levels.data()),
      0);
  return {ours, theirs};
}

// Compares every line plain_line_levels takes with FriBidi, and says how many it took.
size_t expect_fribidi_levels(const std::vector<Line> &lines) {
  size_t plain = 0, failures = 0;
  for (const Line &line : lines) {
    const auto [ours, theirs] = both(line.chars);
    if (!ours.plain) continue;
    ++plain;
    if (ours.direction == theirs.direction && ours.levels == theirs.levels) continue;
    if (++failures > 20) break;
    std::ostringstream text;
    for (FriBidiChar c : line.chars) text << std::hex << c << ' ';
    ADD_FAILURE() << line.source << " (" << text.str() << "): levels " << testing::PrintToString(ours.levels)
                  << ", FriBidi's " << testing::PrintToString(theirs.levels);
  }
  std::printf("%zu of %zu lines plain\n", plain, lines.size());
  return plain;
}

std::vector<FriBidiChar> code_points(const std::string &hex) {
  std::vector<FriBidiChar> out;
  std::istringstream in(hex);
  for (std::string word; in >> word;) out.push_back(static_cast<FriBidiChar>(std::stoul(word, nullptr, 16)));
  return out;
}

// The test lines of one of Unicode's files (unicode-data), each with where it stands: no comment, no empty line,
// none of BidiTest.txt's @ lines.
std::vector<std::pair<std::string, std::string>> unicode_test_lines(const char *name) {
  std::ifstream file(std::string(ARSCII_UNICODE_DIR "/") + name);
  std::vector<std::pair<std::string, std::string>> lines;
  int number = 0;
  for (std::string text; std::getline(file, text);) {
    ++number;
    if (!text.empty() && text[0] != '#' && text[0] != '@')
      lines.emplace_back(text, std::string(name) + ":" + std::to_string(number));
  }
  return lines;
}

// BidiCharacterTest.txt: code points; a paragraph direction; its level; levels; order. The lines are resolved as
// text_layout.cpp resolves every line, the direction from the text, by both.
TEST(PlainLineLevels, AreFriBidisOnUnicodesCharacterTests) {
  std::vector<Line> lines;
  for (const auto &[text, where] : unicode_test_lines("BidiCharacterTest.txt"))
    lines.push_back({code_points(text.substr(0, text.find(';'))), where});
  ASSERT_GT(lines.size(), 90000u) << ARSCII_UNICODE_DIR;
  EXPECT_GT(expect_fribidi_levels(lines), lines.size() * 9 / 10);
}

// BidiTest.txt: classes, one character standing for each, in paragraphs whose direction comes from the text.
TEST(PlainLineLevels, AreFriBidisOnUnicodesClassTests) {
  const std::pair<const char *, FriBidiChar> kStandIns[] = {
      {"L", 'a'},      {"R", 0x5D0},    {"AL", 0x627},   {"EN", '1'},     {"ES", '+'},     {"ET", '%'},
      {"AN", 0x660},   {"CS", ','},     {"NSM", 0x300},  {"BN", 0xAD},    {"B", 0x2029},   {"S", '\t'},
      {"WS", ' '},     {"ON", '!'},     {"LRE", 0x202A}, {"LRO", 0x202D}, {"RLE", 0x202B}, {"RLO", 0x202E},
      {"PDF", 0x202C}, {"LRI", 0x2066}, {"RLI", 0x2067}, {"FSI", 0x2068}, {"PDI", 0x2069},
  };
  std::vector<Line> lines;
  for (const auto &[text, where] : unicode_test_lines("BidiTest.txt")) {
    const size_t field = text.find(';');
    if ((std::stoi(text.substr(field + 1)) & 1) == 0) continue;  // bit 1: the direction from the text
    Line line{{}, where};
    std::istringstream classes(text.substr(0, field));
    for (std::string name; classes >> name;)
      for (const auto &[known, stand_in] : kStandIns)
        if (name == known) line.chars.push_back(stand_in);
    lines.push_back(line);
  }
  ASSERT_GT(lines.size(), 50000u) << ARSCII_UNICODE_DIR;
  EXPECT_GT(expect_fribidi_levels(lines), lines.size() / 20);
}

// Lines a program writes and lines no one would: Arabic and Latin words, both kinds of digits, separators and
// terminators, marks, brackets of three kinds, nested, crossed and unmatched, and tabs.
TEST(PlainLineLevels, AreFriBidisOnRandomLines) {
  const FriBidiChar kAlphabet[] = {
      'a', 'b',   0x5D0, 0x627, 0x644, 0x6A9, '1',    '2',    0x661,  0x6F1,  '+',    '-',    '%',
      '$', 0x60C, ',',   '.',   ':',   '/',   0x64E,  0x300,  0x670,  ' ',    ' ',    '\t',   '!',
      '"', 0x61F, '(',   ')',   '[',   ']',   0x2329, 0x232A, 0x3008, 0x3009, 0x200E, 0x200F, 0x61C,
  };
  std::mt19937 random(2026);
  std::vector<Line> lines;
  for (int k = 0; k < 200000; ++k) {
    Line line{std::vector<FriBidiChar>(1 + random() % 24), "random line " + std::to_string(k)};
    for (FriBidiChar &c : line.chars) c = kAlphabet[random() % std::size(kAlphabet)];
    lines.push_back(line);
  }
  EXPECT_GT(expect_fribidi_levels(lines), lines.size() * 3 / 4);
}

// Brackets nested past BD16's 63 pair no further, as FriBidi has it.
TEST(PlainLineLevels, AreFriBidisPastTheDeepestBrackets) {
  for (size_t depth : {62u, 63u, 64u, 70u}) {
    std::vector<FriBidiChar> chars{0x627};
    for (size_t k = 0; k < depth; ++k) chars.insert(chars.end(), {'(', 'a'});
    for (size_t k = 0; k < depth; ++k) chars.insert(chars.end(), {'b', ')'});
    EXPECT_EQ(expect_fribidi_levels({{chars, "depth " + std::to_string(depth)}}), 1u);
  }
}

// Lines FriBidi alone resolves: controls and separators that make a line not plain, and no strong character.
TEST(PlainLineLevels, LeaveOtherLinesToFriBidi) {
  const std::vector<FriBidiChar> kNotPlain[] = {
      {0x627, 0x202B, 'a', 0x202C},
      {'a', 0x2067, 0x627, 0x2069},
      {'a', 0xAD, 0x627},
      {'a', 0x2029, 0x627},
      {'1', ' ', 0x660},
      {'!', '?'},
  };
  for (const std::vector<FriBidiChar> &chars : kNotPlain) EXPECT_FALSE(both(chars).first.plain);
}

}  // namespace
