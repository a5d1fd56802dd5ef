// score_file.cpp - a score kept between runs in a file with an Arabic name, through the file module.
#include <arscii/arscii.h>
#include <arscii/console.hpp>
#include <arscii/files.h>

#include <sys/stat.h>

#include <cstdio>

namespace {

// The first byte of an Arscii path stays plain, for a drive letter or a "./": the bare name "نقاط_اللعبة" would
// name "nقاط_اللعبة" (the byte of ن is n). Starting with "./" keeps the whole name Arabic.
constexpr auto kPath = arscii::encode(u8"./نقاط_اللعبة");
constexpr auto kScore = arscii::encode(u8"النقاط: ");
constexpr auto kBytes = arscii::encode(u8" - حجم الملف بالبايت: ");
constexpr auto kCannotWrite = arscii::encode(u8"تعذر حفظ النقاط\n");
constexpr auto kStartAgain = arscii::encode(u8"النقاط خمس: حذف الملف والبدء من جديد\n");
constexpr int kMost = 5;

}  // namespace

int main() {
  // openFile takes the UTF16 form of a path; getstrUTF16 with the flag 1 makes it under the same first-byte rule.
  const char *path = getstrUTF16(kPath, 1);
  int32_t score = 0;
  if (std::FILE *file = openFile(path, "r")) {
    if (std::fscanf(file, "%d", &score) != 1) score = 0;
    std::fclose(file);
  }
  ++score;
  std::FILE *file = openFile(path, "w");
  if (file == nullptr) {
    console_print(kCannotWrite);
    return 1;
  }
  std::fprintf(file, "%d\n", score);
  std::fclose(file);

  struct stat record {};
  kstat(kPath, &record);
  console_print(kScore);
  console_print(score);
  console_print(kBytes);
  console_print(static_cast<int32_t>(record.st_size));
  console_print("\n");
  if (score == kMost) {
    kremove(kPath);
    console_print(kStartAgain);
  }
  return 0;
}
