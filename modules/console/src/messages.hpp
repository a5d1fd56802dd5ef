// messages.hpp - the console module's stored texts, in Arscii: its one message and the words it prints.
#pragma once

#include "arscii/letter_code.hpp"

namespace console {

inline constexpr auto kVtNotice = arscii::encode(u8"تعذر تفعيل تسلسلات التحكم في الطرفية");
inline constexpr auto kTrueText = arscii::encode(u8"صحيح");
inline constexpr auto kFalseText = arscii::encode(u8"خطأ");
inline constexpr auto kInfinityText = arscii::encode(u8"لانهاية");
inline constexpr auto kNotANumber64Text = arscii::encode(u8"ليس عددا");
inline constexpr auto kNotANumber32Text = arscii::encode(u8"ليس رقما");

}  // namespace console
