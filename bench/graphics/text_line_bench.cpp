// text_line_bench.cpp - draw_text against references timed in the same run, as ratios over interleaved rounds: a new
// line against the painted line of tests/support and against an SDL2_ttf Blended line, a kept line against one
// SDL_RenderCopy, and a line measured with draw_text_size before it is drawn against the line drawn alone.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include <SDL_ttf.h>

#include "arscii/arscii.h"
#include "arscii/graphics_sdl.h"
#include "painted_line.hpp"

namespace {

constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr int kRounds = 15;
constexpr double kSecondsACase = 0.02;  // each case in each round
constexpr int kNew = 1000;  // distinct lines, more than draw_text keeps: each is new when it comes round again

// Arabic words with Arabic-Indic digits and brackets: the fonts of the chain take turns.
constexpr auto kWords = arscii::encode(u8"ٱلسطر (ٱلأول) في المكتبة ٢٠٢٦ ونرسمه بالخطوط كلها مع الأرقام والأقواس هنا ");

// `count` lines of `length` characters in Arscii: the words from their character `set` on, cut or repeated, then a
// three-digit number. Each case that draws new lines has a set of its own: a line another case drew a moment ago
// would be drawn for the second time, which keeps it.
std::vector<std::string> numbered_lines(size_t length, size_t set, int count) {
  std::string base;
  while (base.size() < set + length - 3) base += kWords.c_str();
  base = base.substr(set, length - 3);
  std::vector<std::string> lines;
  for (int n = 0; n < count; ++n) {
    std::string line = base;
    for (int d : {n / 100, n / 10 % 10, n % 10}) line += static_cast<char>(arscii::byte_for(U'\u0660' + d));
    lines.push_back(line);
  }
  return lines;
}

double processor_seconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Case {
  std::string name;
  std::function<void(size_t)> call;  // the i-th call
  long iterations = 0;               // a call count that takes about kSecondsACase
  std::vector<double> seconds;       // per call, one for each round
  size_t next = 0;
  bool chosen = true;  // timed in this run
};

void time_round(Case &c) {
  const double start = processor_seconds();
  for (long i = 0; i < c.iterations; ++i) c.call(c.next++);
  c.seconds.push_back((processor_seconds() - start) / static_cast<double>(c.iterations));
}

void calibrate(Case &c) {
  c.iterations = 1;
  for (;;) {
    const double start = processor_seconds();
    for (long i = 0; i < c.iterations; ++i) c.call(c.next++);
    const double took = processor_seconds() - start;
    if (took >= kSecondsACase / 4) {
      c.iterations = std::max(1L, static_cast<long>(static_cast<double>(c.iterations) * kSecondsACase / took));
      return;
    }
    c.iterations *= 2;
  }
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// One size and length: the Arscii lines (new ones, new ones to measure first, one kept), the display text of the new
// ones and of the kept one, and the cases timed on them.
struct Setting {
  int size;
  size_t length;
  std::vector<std::string> lines, measured_lines, kept, shown;
  TTF_Font *font = nullptr;
  SDL_Texture *copy = nullptr;  // a texture with the pixels of the kept line, made without draw_text
  SDL_Rect copy_where{};
};

// The kept line's pixels as a 32-bit texture of their own, blended as draw_text's are.
void make_copy(Setting &s) {
  const PaintedLine line = painted_line(getArscii(s.kept[0].c_str()), s.size, kWhite);
  s.copy = SDL_CreateTextureFromSurface(renderer, line.surface);
  SDL_SetTextureBlendMode(s.copy, SDL_BLENDMODE_BLEND);
  s.copy_where = {0, 100, line.surface->w, line.surface->h};
  SDL_FreeSurface(line.surface);
}

void flush() { SDL_RenderFlush(renderer); }

std::vector<Case> cases_of(Setting &s) {
  const std::string tag = std::to_string(s.size) + " px, " + std::to_string(s.length) + " chars: ";
  std::vector<Case> cases;
  auto add = [&](const char *name, std::function<void(size_t)> call) {
    cases.push_back({tag + name, std::move(call), 0, {}, 0, true});
  };
  add("draw_text, new line", [&s](size_t i) {
    draw_text(s.lines[i % kNew].c_str(), 0, 100, s.size, 0, 0);
    flush();
  });
  add("painted_line",
      [&s](size_t i) { SDL_FreeSurface(painted_line(s.shown[i % kNew].c_str(), s.size, kWhite).surface); });
  add("SDL2_ttf Blended line", [&s](size_t i) {
    SDL_Surface *surface = TTF_RenderUTF8_Blended(s.font, s.shown[i % kNew].c_str(), kWhite);
    SDL_Texture *texture = SDL_CreateTextureFromSurface(renderer, surface);
    const SDL_Rect where{0, 100, surface->w, surface->h};
    SDL_RenderCopy(renderer, texture, nullptr, &where);
    flush();
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(surface);
  });
  add("draw_text, kept line", [&s](size_t) {
    draw_text(s.kept[0].c_str(), 0, 100, s.size, 0, 0);
    flush();
  });
  add("SDL_RenderCopy", [&s](size_t) {
    SDL_RenderCopy(renderer, s.copy, nullptr, &s.copy_where);
    flush();
  });
  // Right-aligned, as a program draws Arabic: measured, then drawn where its width puts it.
  const auto measured_then_drawn = [&s](const std::string &line) {
    int32_t w = 0, h = 0;
    draw_text_size(line.c_str(), s.size, &w, &h);
    draw_text(line.c_str(), 1600 - w, 100, s.size, 0, 0);
    flush();
  };
  add("draw_text_size + draw_text, new line",
      [&s, measured_then_drawn](size_t i) { measured_then_drawn(s.measured_lines[i % kNew]); });
  add("draw_text_size + draw_text, kept line", [&s, measured_then_drawn](size_t) { measured_then_drawn(s.kept[0]); });
  return cases;
}

}  // namespace

// An argument chooses the cases whose names hold it ("16 px", or one case for a profiler's run).
int main(int argc, char **argv) {
  g_init("", 1600, 400);
  g_init_pango();
  g_color(255, 255, 255, 255);
  std::vector<Setting> settings;
  for (int size : {16, 24, 32})
    for (size_t length : {10u, 80u})
      settings.push_back({size,
                          length,
                          numbered_lines(length, 0, kNew),
                          numbered_lines(length, 1, kNew),
                          numbered_lines(length, 2, 1),
                          {}});
  std::vector<Case> cases;
  for (Setting &s : settings) {
    for (const std::string &line : s.lines) s.shown.emplace_back(getArscii(line.c_str()));
    s.font = TTF_OpenFont(font_file_name, s.size);
    if (s.font == nullptr) {
      std::fprintf(stderr, "the main font cannot be opened: %s\n", TTF_GetError());
      return 1;
    }
    make_copy(s);
    for (Case &c : cases_of(s)) cases.push_back(std::move(c));
  }
  std::vector<Case *> timed;
  for (Case &c : cases) {
    c.chosen = argc < 2 || c.name.find(argv[1]) != std::string::npos;
    if (c.chosen) timed.push_back(&c);
  }
  for (Case *c : timed) calibrate(*c);
  // Rounds interleave the cases, each round in a shifted order, so that a busy spell of the machine falls on all.
  for (int round = 0; round < kRounds; ++round)
    for (size_t k = 0; k < timed.size(); ++k) time_round(*timed[(k + static_cast<size_t>(round)) % timed.size()]);

  std::printf("| case | time per call, median (us) |\n|---|---|\n");
  for (const Case *c : timed) std::printf("| %s | %.1f |\n", c->name.c_str(), median(c->seconds) * 1e6);
  std::printf("\n| ratio, processor time, same round | min | median | max |\n|---|---|---|---|\n");
  constexpr size_t kCasesASetting = 7;
  const std::pair<int, int> pairs[] = {{0, 1}, {0, 2}, {3, 4}, {5, 0}, {6, 3}};  // within each setting's cases
  for (size_t first = 0; first < cases.size(); first += kCasesASetting)
    for (auto [measured, reference] : pairs) {
      const Case &m = cases[first + static_cast<size_t>(measured)], &r = cases[first + static_cast<size_t>(reference)];
      if (!m.chosen || !r.chosen) continue;
      std::vector<double> ratios;
      for (int round = 0; round < kRounds; ++round) ratios.push_back(m.seconds[round] / r.seconds[round]);
      std::printf("| %s / %s | %.2f | %.2f | %.2f |\n", m.name.c_str(), r.name.substr(r.name.find(": ") + 2).c_str(),
                  *std::min_element(ratios.begin(), ratios.end()), median(ratios),
                  *std::max_element(ratios.begin(), ratios.end()));
    }
  for (Setting &s : settings) {
    TTF_CloseFont(s.font);
    SDL_DestroyTexture(s.copy);
  }
  g_pango_quit();
  g_quit();
  return 0;
}
