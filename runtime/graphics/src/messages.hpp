// messages.hpp - every message the graphics runtime prints, exactly as programs have always seen them, and the one
// way they go out.
#pragma once

#include <cstddef>
#include <iterator>

namespace graphics {

enum class Message {
  kSdlInitFailed,  // SDL's words
  kWindowFailed,   // SDL's words
  kDrawnInMemory,
  kFontLibraryFailed,
  kFontFileFailed,  // the font's path
  kLineTooLarge,
  kImageFileFailed,  // the image's path
  kImageLimit,       // the image's path, then the number of images kept
  kImageNotDrawn,
};

struct MessageText {
  bool on_standard_error;  // else standard output
  const char *format;      // printf's, its conversions filled by say's arguments in order
};

inline constexpr MessageText kMessageTexts[] = {
    {false, "خطأ عند تهيئة    SDL_Init : %s\n"},
    {false, "SDL_CreateWindow خطأ: %s\n"},
    {true, "لا توجد شاشة : النافذة ترسم في الذاكرة ولا تظهر\n"},
    {true, "خطا عند تهيئة الخطوط\n"},
    {true, "لا يمكن فتح ملف الخطوط %s\n"},
    {true, "لا يمكن رسم النص : السطر اكبر من المسموح\n"},
    {false, "%s لا يمكن فتح ملف الصورة\n"},
    {false, " %s لا يمكن فتح ملف الصورة ، عدد الصور المفتوحة يفوق العدد المتاح : %d \n"},
    {false, "خطا في التشغيل : البنية\n"},
};
static_assert(std::size(kMessageTexts) == static_cast<size_t>(Message::kImageNotDrawn) + 1);

// Prints the message, its conversions filled with the arguments, then the text core's reason line when why is
// neither null nor empty.
void say(Message message, const char *why, ...);

}  // namespace graphics
