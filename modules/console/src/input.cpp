// input.cpp - console input: typed reads from standard input and the two key readers.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "arscii/console.hpp"
#include "arscii/math.hpp"

namespace {

// A word as "%s" scans it, at most capacity - 1 bytes and a NUL; the rest of a longer word stays
// in the stream. The buffer holds the empty text first, which is what end of input leaves.
void read_word(char *buffer, std::size_t capacity) {
  if (buffer == nullptr || capacity == 0) return;
  buffer[0] = '\0';
  if (capacity == 1) return;  // "%0s" would mean no width at all
  char format[24];
  std::snprintf(format, sizeof format, "%%%zus", std::min<std::size_t>(capacity - 1, INT_MAX));
  std::scanf(format, buffer);
}

struct Decimal {
  bool negative;
  unsigned long long magnitude;
};

// One number as "%d" and "%u" take it: white space skipped, a sign, decimal digits; the byte after the
// digits stays in the stream. The digits are all read, however many, and leading zeros do not count,
// so a value that fits is held whatever its spelling. Nothing when no digit came or the magnitude
// passes 64 bits: the caller then stores nothing, as for a word that is not a number.
std::optional<Decimal> scan_decimal() {
  int c;
  do c = std::getchar();
  while (c != EOF && std::isspace(c));
  const bool negative = c == '-';
  if (c == '-' || c == '+') c = std::getchar();
  char digits[24];  // more significant digits than 23 pass 64 bits in any case
  std::size_t count = 0;
  bool seen = false, too_long = false;
  for (; c >= '0' && c <= '9'; c = std::getchar()) {
    seen = true;
    if (count == 0 && c == '0') continue;
    if (count + 1 < sizeof digits)
      digits[count++] = static_cast<char>(c);
    else
      too_long = true;
  }
  if (c != EOF) std::ungetc(c, stdin);
  digits[count] = '\0';
  if (!seen || too_long) return std::nullopt;
  errno = 0;
  const unsigned long long magnitude = std::strtoull(digits, nullptr, 10);
  if (errno == ERANGE) return std::nullopt;
  return Decimal{negative, magnitude};
}

}  // namespace

// A failed scan stores nothing: the variable keeps its value and the unmatched input stays unread. A
// number out of the variable's range is a failed scan too (the C library's "%d" would wrap it), its
// digits read.
int32_t console_read(int32_t *value) {
  if (value == nullptr) return 0;
  const auto number = scan_decimal();
  if (number && number->magnitude <= INT32_MAX + unsigned{number->negative})
    *value = static_cast<int32_t>(number->negative ? 0 - static_cast<int64_t>(number->magnitude)
                                                   : static_cast<int64_t>(number->magnitude));
  return *value;
}

// As "%u" takes it, a minus sign negates in the variable's width: -1 is 4294967295. The magnitude must
// fit in 32 bits, as strtoul's does where unsigned long is 32 bits wide (the language's own platform).
uint32_t console_read(uint32_t *value) {
  if (value == nullptr) return 0;
  const auto number = scan_decimal();
  if (number && number->magnitude <= UINT32_MAX) {
    const auto magnitude = static_cast<uint32_t>(number->magnitude);
    *value = number->negative ? 0u - magnitude : magnitude;
  }
  return *value;
}

float console_read(float *value) {
  if (value == nullptr) return 0;
  std::scanf("%f", value);
  return *value;
}

double console_read(double *value) { return math64_read(value); }

int32_t console_read() {
  char c;
  return std::scanf("%c", &c) == 1 ? static_cast<unsigned char>(c) : EOF;
}

void console_read(char (*word)[1024]) {
  if (word != nullptr) read_word(*word, sizeof *word);
}

void console_read(char **word) { console_read(word, console_read_capacity); }

void console_read(char **word, std::size_t capacity) {
  if (word != nullptr) read_word(*word, capacity);
}

char *console_read(char *line) { return console_read(line, console_read_capacity); }

// A line that fills the buffer leaves its rest in the stream, except a newline right after it,
// which only ends the line.
char *console_read(char *line, std::size_t capacity) {
  if (line == nullptr || capacity == 0) return nullptr;
  std::size_t n = 0;
  int c;
  while ((c = std::getchar()) != EOF && c != '\n') {
    if (n + 1 == capacity) {
      std::ungetc(c, stdin);
      break;
    }
    line[n++] = static_cast<char>(c);
  }
  line[n] = '\0';
  return c == EOF && n == 0 ? nullptr : line;
}

// 0 and 224 introduce the second byte of a special key.
int32_t console_read_key() {
  const int code = std::getchar();
  if (code != 0 && code != 224) return code;
  const int second = std::getchar();
  return second == 130 ? console_key_code130 : second;
}

// The final byte of a VT arrow sequence, "A" to "D", after ESC and "[" were read.
int32_t console_read_arrow() {
  static int32_t *const arrows[] = {&console_key_up, &console_key_down, &console_key_right, &console_key_left};
  const int code = std::getchar();
  return code >= 'A' && code <= 'D' ? *arrows[code - 'A'] : 0;
}
