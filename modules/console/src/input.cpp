// input.cpp - console input: typed reads from standard input and the two key readers.
#include <algorithm>
#include <climits>
#include <cstdio>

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

}  // namespace

// A failed scan stores nothing: the variable keeps its value and the unmatched input stays unread.
int32_t console_read(int32_t *value) {
  if (value == nullptr) return 0;
  std::scanf("%d", value);
  return *value;
}

uint32_t console_read(uint32_t *value) {
  if (value == nullptr) return 0;
  std::scanf("%u", value);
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
