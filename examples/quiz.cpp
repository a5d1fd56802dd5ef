// quiz.cpp - a console quiz: the program's texts in the letter code, the answers as they were typed.
#include <arscii/arscii.h>
#include <arscii/console.hpp>

#include <cstring>

namespace {

// Texts of the program are letter code, printed with console_print. What console_read gives is what was typed,
// UTF-8 on a Linux terminal: it is compared with UTF-8 text and printed back with console_print_raw, since
// console_print would read its ASCII bytes as letters of the code ("hello" would show as هئللْ).
struct Question {
  const char *question;  // letter code
  const char *answer;    // UTF-8, as typed
};
constexpr auto kCapital = arscii::encode(u8"ما عاصمة مصر؟ ");
constexpr auto kWeek = arscii::encode(u8"كم يوما في الأسبوع؟ ");
constexpr auto kSky = arscii::encode(u8"ما لون السماء؟ ");
const Question kQuestions[] = {
    {kCapital, reinterpret_cast<const char *>(u8"القاهرة")},
    {kWeek, "7"},
    {kSky, reinterpret_cast<const char *>(u8"أزرق")},
};

constexpr auto kRight = arscii::encode(u8"صحيح\n");
constexpr auto kWrong = arscii::encode(u8"خطأ، الجواب: ");
constexpr auto kYouWrote = arscii::encode(u8"كتبت: ");
constexpr auto kResult = arscii::encode(u8"النتيجة: ");
constexpr auto kOf = arscii::encode(u8" من ");

}  // namespace

int main() {
  int32_t score = 0;
  for (const Question &q : kQuestions) {
    console_print(q.question);
    char line[256];
    if (console_read(line, sizeof line) == nullptr) break;  // end of input
    console_print(kYouWrote);
    console_print_raw(line);
    console_print("\n");
    if (std::strcmp(line, q.answer) == 0) {
      console_print(kRight);
      ++score;
    } else {
      console_print(kWrong);
      console_print_raw(q.answer);
      console_print("\n");
    }
  }
  console_print(kResult);
  console_print(score);
  console_print(kOf);
  console_print(static_cast<int32_t>(std::size(kQuestions)));
  console_print("\n");
  return 0;
}
