// input_test.cpp - console input over a real standard input (a pipe made the process's standard input).
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "std_streams.hpp"
#include "arscii/console.hpp"

namespace {

using testing_support::on_system;

TEST(ConsoleReadNumber, ReadsInTurnAndLeavesUnmatchedInput) {
  feed_stdin("42 7\nx");
  int32_t n = -1;
  EXPECT_EQ(console_read(&n), 42);
  EXPECT_EQ(console_read(&n), 7);
  EXPECT_EQ(n, 7);
  EXPECT_EQ(console_read(&n), 7);  // a letter: the variable keeps its value
  EXPECT_EQ(console_read(), 'x');  // and the letter is still there
}

TEST(ConsoleReadNumber, EachTypeScansItsOwnFormat) {
  feed_stdin("4294967295 -0.1 2.5e-3 \n");
  uint32_t u = 0;
  float f = 0;
  double d = 0;
  EXPECT_EQ(console_read(&u), 4294967295u);
  EXPECT_EQ(console_read(&f), -0.1f);
  EXPECT_EQ(console_read(&d), 2.5e-3);
  EXPECT_EQ(f, -0.1f);
  EXPECT_EQ(d, 2.5e-3);
}

// A number that does not fit the variable is read like a word that is no number: the variable keeps its
// value. Its digits are taken, so the next read goes on after them.
struct RangeCase {
  const char *input;
  int64_t read;  // what the variable holds after the read; 5 is the value it held before
};

TEST(ConsoleReadNumber, OutOfRangeKeepsTheVariable) {
  const RangeCase signed_cases[] = {
      {"2147483647", 2147483647},
      {"-2147483648", -2147483648LL},
      {"2147483648", 5},
      {"-2147483649", 5},
      {"99999999999999999999", 5},
      {"4294967296", 5},
      {"18446744073709551617", 5},
      {"+0000000000000000000000000042", 42},
      {"-00000000000000000000000", 0},
      {"123456789012345678901234567890", 5},
  };
  for (const auto &c : signed_cases) {
    feed_stdin(std::string(c.input) + " 9");
    int32_t n = 5;
    EXPECT_EQ(console_read(&n), c.read) << c.input;
    EXPECT_EQ(console_read(&n), 9) << c.input << ": the next number";
  }
  const RangeCase unsigned_cases[] = {
      {"4294967295", 4294967295}, {"4294967296", 5},  {"99999999999999999999", 5}, {"-1", 4294967295},
      {"-4294967295", 1},         {"-4294967296", 5}, {"18446744073709551615", 5}, {"0004294967295", 4294967295},
  };
  for (const auto &c : unsigned_cases) {
    feed_stdin(std::string(c.input) + " 9");
    uint32_t u = 5;
    EXPECT_EQ(console_read(&u), c.read) << c.input;
    EXPECT_EQ(console_read(&u), 9u) << c.input << ": the next number";
  }
}

// Only the sign and digits are taken: what ends the number stays for the next read.
TEST(ConsoleReadNumber, StopsWhereTheDigitsEnd) {
  feed_stdin("  -12x 0x10 +y");
  int32_t n = 5;
  EXPECT_EQ(console_read(&n), -12);
  EXPECT_EQ(console_read(), 'x');
  EXPECT_EQ(console_read(&n), 0);
  EXPECT_EQ(console_read(), 'x');
  EXPECT_EQ(console_read(&n), 10);
  EXPECT_EQ(console_read(&n), 10);  // "+y": the sign goes, as with "%d", and y stays
  EXPECT_EQ(console_read(), 'y');
  EXPECT_EQ(console_read(&n), 10);  // end of input
}

TEST(ConsoleReadNumber, NullTargetReadsNothing) {
  feed_stdin("5");
  EXPECT_EQ(console_read(static_cast<int32_t *>(nullptr)), 0);
  EXPECT_EQ(console_read(static_cast<uint32_t *>(nullptr)), 0u);
  EXPECT_EQ(console_read(static_cast<float *>(nullptr)), 0.0f);
  EXPECT_EQ(console_read(static_cast<double *>(nullptr)), 0.0);
  EXPECT_EQ(console_read(), '5');
}

TEST(ConsoleReadCharacter, TakesEveryByteUnsigned) {
  feed_stdin(" \xC8\n");
  EXPECT_EQ(console_read(), ' ');  // white space is not skipped
  EXPECT_EQ(console_read(), 0xC8);
  EXPECT_EQ(console_read(), '\n');
  EXPECT_EQ(console_read(), -1);
}

struct KeyCase {
  const char *name;
  std::string bytes;
  int32_t key, next;  // the key read, then the byte left after it (-1: nothing)
};

TEST(ConsoleReadKey, FollowsPrefixes) {
  const KeyCase table[] = {
      {"224 72", std::string("\xE0\x48", 2), 72, -1}, {"0 130", std::string("\x00\x82", 2), 0, -1},
      {"0 65", std::string("\x00\x41", 2), 65, -1},   {"65 alone", "A", 65, -1},
      {"130 without a prefix", "\x82", 130, -1},      {"224 then end of input", "\xE0", -1, -1},
      {"ESC is an ordinary byte", "\x1B[", 27, '['},  {"end of input", "", -1, -1},
  };
  for (const auto &c : table) {
    feed_stdin(c.bytes);
    EXPECT_EQ(console_read_key(), c.key) << c.name;
    EXPECT_EQ(std::getchar(), c.next) << c.name;
  }
}

TEST(ConsoleReadKey, GivesTheKeyConstantsCurrentValues) {
  console_key_code130 = 77;
  console_key_left = 44;
  feed_stdin(
      std::string("\x00\x82"
                  "D",
                  3));
  EXPECT_EQ(console_read_key(), 77);
  EXPECT_EQ(console_read_arrow(), 44);
}

TEST(ConsoleReadArrow, MapsTheFinalByteOfAnArrowSequence) {
  const std::pair<const char *, int32_t> table[] = {
      {"A", 1}, {"B", 2}, {"C", 3}, {"D", 4}, {"Z", 0}, {"a", 0}, {"@", 0}, {"E", 0}, {"", 0},
  };
  for (const auto &[bytes, key] : table) {
    feed_stdin(bytes);
    EXPECT_EQ(console_read_arrow(), key) << '"' << bytes << '"';
  }
}

TEST(ConsoleReadArrow, AfterTheIntroducerIsConsumed) {
  feed_stdin("\x1B[C");
  EXPECT_EQ(console_read_key(), 27);
  EXPECT_EQ(console_read_key(), '[');
  EXPECT_EQ(console_read_arrow(), console_key_right);
}

TEST(ConsoleReadWord, ArraySplitsALongWord) {
  feed_stdin(std::string(1023, 'x') + std::string(477, 'y') + " next");
  auto word = std::make_unique<char[][1024]>(1);  // on the heap, so a write past it is caught
  console_read(&word[0]);
  EXPECT_EQ(std::string(word[0]), std::string(1023, 'x'));
  console_read(&word[0]);
  EXPECT_EQ(std::string(word[0]), std::string(477, 'y'));
  console_read(&word[0]);
  EXPECT_STREQ(word[0], "next");
}

TEST(ConsoleReadWord, BufferIsBoundedToTheReadCapacity) {
  feed_stdin(std::string(1500, 'w'));
  auto storage = std::make_unique<char[]>(console_read_capacity);
  char *buffer = storage.get();
  console_read(&buffer);
  EXPECT_EQ(std::string(buffer), std::string(1023, 'w'));
  console_read(&buffer);
  EXPECT_EQ(std::string(buffer), std::string(477, 'w'));
}

TEST(ConsoleReadWord, CallersCapacityAndWhiteSpaceLeftInTheStream) {
  feed_stdin("  hello \xD8\xB3\xD9\x84\tx");
  auto storage = std::make_unique<char[]>(4);
  char *buffer = storage.get();
  console_read(&buffer, 4);
  EXPECT_STREQ(buffer, "hel");
  console_read(&buffer, 4);
  EXPECT_STREQ(buffer, "lo");
  EXPECT_EQ(console_read(), ' ');  // the white space that ended the word
  console_read(&buffer, 4);
  EXPECT_STREQ(buffer, "\xD8\xB3\xD9");  // bytes stored as they arrive
  console_read(&buffer, 1);              // room for the NUL only: nothing is read
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(console_read(), 0x84);
}

TEST(ConsoleReadLine, ReadsLinesWithoutTheirNewline) {
  feed_stdin("first line\n\n  last");
  char line[console_read_capacity];
  EXPECT_EQ(console_read(line), line);
  EXPECT_STREQ(line, "first line");
  EXPECT_EQ(console_read(line), line);  // an empty line
  EXPECT_STREQ(line, "");
  EXPECT_EQ(console_read(line), line);  // the last line needs no newline
  EXPECT_STREQ(line, "  last");
  EXPECT_EQ(console_read(line), nullptr);
}

TEST(ConsoleReadLine, LongLineLeavesItsRestInTheStream) {
  feed_stdin(std::string(1500, 'l') + "\n");
  auto line = std::make_unique<char[]>(console_read_capacity);
  EXPECT_EQ(std::string(console_read(line.get())), std::string(1023, 'l'));
  EXPECT_EQ(std::string(console_read(line.get())), std::string(477, 'l'));
  EXPECT_EQ(console_read(line.get()), nullptr);
}

TEST(ConsoleReadLine, CallersCapacity) {
  feed_stdin("abc\nabcd\n\n");
  auto line = std::make_unique<char[]>(4);
  EXPECT_STREQ(console_read(line.get(), 4), "abc");  // a line that just fits is read whole
  EXPECT_STREQ(console_read(line.get(), 4), "abc");
  EXPECT_STREQ(console_read(line.get(), 4), "d");
  EXPECT_STREQ(console_read(line.get(), 1), "");  // the empty line
  EXPECT_EQ(console_read(line.get(), 1), nullptr);
  EXPECT_EQ(console_read(line.get(), 0), nullptr);
  EXPECT_EQ(console_read(static_cast<char *>(nullptr)), nullptr);
}

// A console program's standard input on Windows is in text mode: "\r\n" reads as "\n", and Ctrl-Z
// ends the input. Elsewhere both are bytes like any other.
TEST(ConsoleRead, TextModeOfTheStandardInput) {
  feed_stdin(
      "abc\r\nd\x1A"
      "e");
  char line[16];
  EXPECT_STREQ(console_read(line), on_system<const char *>("abc\r", "abc"));
  EXPECT_EQ(console_read(), 'd');
  EXPECT_EQ(console_read(), on_system(0x1A, -1));
  EXPECT_EQ(console_read(), on_system<int>('e', -1));
}

TEST(ConsoleRead, EndOfInputForEveryOverload) {
  int32_t i = 11;
  uint32_t u = 12;
  float f = 1.5f;
  double d = 2.5;
  char word[1024] = "old";
  char buffer[8] = "old";
  char *text = buffer;
  char line[16] = "old";

  feed_stdin("");
  EXPECT_EQ(console_read(&i), 11);
  feed_stdin("");
  EXPECT_EQ(console_read(&u), 12u);
  feed_stdin("");
  EXPECT_EQ(console_read(&f), 1.5f);
  feed_stdin("");
  EXPECT_EQ(console_read(&d), 2.5);
  feed_stdin("");
  EXPECT_EQ(console_read(), -1);
  feed_stdin(" \n");
  console_read(&word);
  EXPECT_STREQ(word, "");
  feed_stdin("");
  console_read(&text);
  EXPECT_STREQ(buffer, "");
  std::snprintf(buffer, sizeof buffer, "old");
  feed_stdin("");
  console_read(&text, sizeof buffer);
  EXPECT_STREQ(buffer, "");
  feed_stdin("");
  EXPECT_EQ(console_read(line), nullptr);
  feed_stdin("");
  EXPECT_EQ(console_read(line, sizeof line), nullptr);
  feed_stdin("");
  EXPECT_EQ(console_read_key(), -1);
  feed_stdin("");
  EXPECT_EQ(console_read_arrow(), 0);
}

}  // namespace
