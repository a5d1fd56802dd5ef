// trace_texts.hpp - the chat relay's trace texts, in Arscii.
#pragma once

#include "arscii/letter_code.hpp"

namespace chat {

// Texts that end a line carry their own newline.
inline constexpr auto kBanner = arscii::encode(u8"خادم المحادثة\n");
// These three carry no newline, so their line stays unended in the trace until later text ends it
// or the process exits, when write_unended sends it as it stands.
inline constexpr auto kNetFailed = arscii::encode(u8"تعذر تشغيل الشبكة");
inline constexpr auto kSetFailed = arscii::encode(u8"تعذر إنشاء مجموعة المقابس");
inline constexpr auto kResolveFailed = arscii::encode(u8"تعذر تحليل العنوان");
// Labels end in a space and no newline, so the value printed after them completes the line.
inline constexpr auto kHostLabel = arscii::encode(u8"المضيف: ");
inline constexpr auto kPortLabel = arscii::encode(u8"المنفذ: ");
inline constexpr auto kOpenFailed = arscii::encode(u8"تعذر فتح مقبس الاستماع\n");
inline constexpr auto kWatchFailed = arscii::encode(u8"تعذر مراقبة مقبس الاستماع\n");
inline constexpr auto kListening = arscii::encode(u8"في انتظار العملاء\n");
inline constexpr auto kWakeUp = arscii::encode(u8"استيقاظ\n");
inline constexpr auto kIncoming = arscii::encode(u8"اتصال وارد\n");
inline constexpr auto kServing = arscii::encode(u8"فحص العملاء\n");
inline constexpr auto kReadyLabel = arscii::encode(u8"جاهز: ");
inline constexpr auto kAccepted = arscii::encode(u8"قبول اتصال جديد\n");
inline constexpr auto kSlotLabel = arscii::encode(u8"الخانة: ");
inline constexpr auto kTableFull = arscii::encode(u8"لا خانة فارغة، أغلق الاتصال\n");
inline constexpr auto kUnwatchable = arscii::encode(u8"لا يمكن مراقبة الاتصال، أغلق\n");
inline constexpr auto kRefusedLabel = arscii::encode(u8"اتصالات رفضت لنفاد الواصفات: ");
inline constexpr auto kClosedLabel = arscii::encode(u8"أغلق العميل: ");
inline constexpr auto kNotReadingLabel = arscii::encode(u8"العميل لا يقرأ ما يرسل إليه: ");
// trace_relay_lines writes the sender's slot and kLineEnd after this, then the escaped message
// after kMessageLabel; its buffer allows at most 255 bytes for each display text.
inline constexpr auto kRelayLabel = arscii::encode(u8"ترحيل من: ");
inline constexpr auto kMessageLabel = arscii::encode(u8"الرسالة: ");
inline constexpr auto kCheckFailed = arscii::encode(u8"فشل انتظار المقابس\n");
// trace_to_console converts this once into dropped_label, and write_kept appends the count and a
// newline.
inline constexpr auto kDroppedLabel = arscii::encode(u8"أسطر لم تأخذها الطرفية فأسقطت: ");
// A lone newline, ending the relay lines after the number and after the message.
inline constexpr auto kLineEnd = arscii::encode(u8"\n");

}  // namespace chat
