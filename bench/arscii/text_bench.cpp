// text_bench.cpp - the text core's conversions against the least the same work costs, measured in interleaved
// rounds: getArscii against a plain table loop over the same bytes, the UTF16-form round trip against iconv
// turning the same letters from UTF-8 into UTF-16 (into a stack buffer, and into the arena memory the round
// trip takes), and the arena against malloc.
#include <iconv.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "arscii/arscii.h"
#include "round_ratios.hpp"

namespace {

// 1 MiB of Arscii in texts of 127 bytes, the longest that always convert whole: letters of one and two display
// bytes, controls, spaces and bytes from 128 up, in a fixed mix.
std::vector<std::string> display_texts() {
  std::vector<std::string> texts(8256);
  unsigned state = 12345;
  for (std::string &text : texts)
    for (int i = 0; i < 127; ++i) {
      state = state * 1103515245u + 12345u;
      const unsigned r = state >> 16;
      text += static_cast<char>(r % 8 == 0 ? 1 + r % 255 : 33 + r % 94);  // one byte in eight outside the letters
    }
  return texts;
}
const std::vector<std::string> kDisplayTexts = display_texts();

void GetArscii(benchmark::State &state) {
  for (auto _ : state)
    for (const std::string &text : kDisplayTexts) benchmark::DoNotOptimize(getArscii(text.c_str()));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kDisplayTexts.size() * 127));
}

// Reference: one table read and one store per byte, up to the NUL, into a buffer of the same size.
void TableLoop(benchmark::State &state) {
  static char table[256];
  for (int b = 0; b < 256; ++b) table[b] = static_cast<char>(b ^ 0x20);
  static char out[256];
  for (auto _ : state)
    for (const std::string &text : kDisplayTexts) {
      int n = 0;
      for (const char *p = text.c_str(); *p != '\0'; ++p) out[n++] = table[static_cast<unsigned char>(*p)];
      out[n] = '\0';
      benchmark::DoNotOptimize(out);
      benchmark::ClobberMemory();
    }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kDisplayTexts.size() * 127));
}

// File names of 8 to 40 letters, a slash and a dot among them: what the file module converts.
std::vector<std::string> path_names() {
  std::vector<std::string> names;
  for (int length = 8; length <= 40; ++length) {
    std::string name;
    for (int i = 0; i < length; ++i)
      name += static_cast<char>(i == length / 2 ? '/' : i == length - 4 ? '.' : 'A' + (i * 7 + length) % 26);
    names.push_back(name);
  }
  return names;
}
const std::vector<std::string> kNames = path_names();
constexpr int kRoundTrips = 2000;  // fixed: every round trip takes arena memory for good

void Utf16RoundTrip(benchmark::State &state) {
  for (auto _ : state)
    for (const std::string &name : kNames) benchmark::DoNotOptimize(getStrFromUTF16(getstrUTF16(name.c_str(), 0)));
}

// The same letters in UTF-8 turned into UTF-16 by iconv, one converter opened for the whole run; where(i)
// gives the room the i-th name is converted into.
template <class Room>
void IconvEach(benchmark::State &state, Room where) {
  std::vector<std::string> shown;
  for (const std::string &name : kNames) shown.emplace_back(getArscii(name.c_str()));
  iconv_t converter = iconv_open("UTF-16LE", "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    state.SkipWithError("no UTF-8 to UTF-16 converter");
    return;
  }
  for (auto _ : state)
    for (std::size_t i = 0; i < shown.size(); ++i) {
      char *in = const_cast<char *>(shown[i].data());
      std::size_t in_left = shown[i].size(), out_left = 520;
      char *o = where(i);
      benchmark::DoNotOptimize(iconv(converter, &in, &in_left, &o, &out_left));
      benchmark::DoNotOptimize(o);
    }
  iconv_close(converter);
}

// Reference: into one buffer on the stack.
void Iconv(benchmark::State &state) {
  char16_t out[260];
  IconvEach(state, [&](std::size_t) { return reinterpret_cast<char *>(out); });
}

// Reference: into arena memory of the sizes the round trip takes (6n + 1 bytes and a 520-byte block per name),
// so both pay alike for the fresh memory the arena's lifetime makes every conversion take.
void IconvIntoArena(benchmark::State &state) {
  IconvEach(state, [](std::size_t i) {
    benchmark::DoNotOptimize(alloc(static_cast<int>(6 * kNames[i].size() + 1)));
    return alloc(520);
  });
}

constexpr int kAllocations = 1 << 20;  // fixed: arena memory is never given back

void Alloc(benchmark::State &state) {
  for (auto _ : state) benchmark::DoNotOptimize(alloc(24));
}

// References: malloc of the same size, kept like arena memory (every request is fresh memory, so
// both pay the page faults), and freed at once (the same memory reused: a floor, not a rival).
void MallocKept(benchmark::State &state) {
  for (auto _ : state) benchmark::DoNotOptimize(std::malloc(24));
}

void MallocFree(benchmark::State &state) {
  for (auto _ : state) {
    void *p = std::malloc(24);
    benchmark::DoNotOptimize(p);
    std::free(p);
  }
}

}  // namespace

int main(int argc, char **argv) {
  constexpr int kRounds = 7;
  bench_support::register_rounds(kRounds, {{"GetArscii", GetArscii}, {"TableLoop", TableLoop}},
                                 [](benchmark::internal::Benchmark *b) { b->MinTime(0.2); });
  bench_support::register_rounds(
      kRounds, {{"Utf16RoundTrip", Utf16RoundTrip}, {"Iconv", Iconv}, {"IconvIntoArena", IconvIntoArena}},
      [](benchmark::internal::Benchmark *b) { b->Iterations(kRoundTrips); });
  bench_support::register_rounds(kRounds, {{"Alloc", Alloc}, {"MallocKept", MallocKept}, {"MallocFree", MallocFree}},
                                 [](benchmark::internal::Benchmark *b) { b->Iterations(kAllocations); });
  benchmark::Initialize(&argc, argv);
  bench_support::RoundReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.print_ratios({{"GetArscii", "TableLoop"},
                         {"Utf16RoundTrip", "Iconv"},
                         {"Utf16RoundTrip", "IconvIntoArena"},
                         {"Alloc", "MallocKept"},
                         {"Alloc", "MallocFree"}});
  benchmark::Shutdown();
  return 0;
}
