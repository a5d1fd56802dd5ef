// chat.hpp - the chat relay server: its fixed numbers, its stored trace texts and its three steps.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "arscii/letter_code.hpp"

namespace chat {

inline constexpr uint16_t kPort = 1234;
inline constexpr int32_t kSlotCount = 10;
inline constexpr int32_t kFrameSize = 1024;  // every relay frame, and the most one receive takes
inline constexpr int32_t kWaitMs = 500;
// A client is not reading, and is closed, once frames have waited kStallMs for it without its
// connection taking a byte, or once more than kBacklogFrames wait beyond what the connection holds
// (4 MiB, about as much as a connection itself holds for a client that stopped reading).
inline constexpr int32_t kStallMs = 2000;
inline constexpr size_t kBacklogFrames = 4096;
// The most frames one wake-up takes from one client: every ready client gives one frame in turn, up to
// this many rounds, so a fast sender cannot starve the others.
inline constexpr int32_t kFramesPerWakeUp = 16;
// A client is read only while every other client's backlog is below kPushBackFrames: a flood then waits
// in its sender's own connection (TCP slows the sender) instead of piling up for the readers. A reader
// whose connection has taken nothing for kPushBackMs holds no sender back any longer; it is left to the
// not-reading bounds above.
inline constexpr size_t kPushBackFrames = 128;
inline constexpr int32_t kPushBackMs = 250;
// Connections that may wait to be accepted, and the most one wake-up takes: a burst of hundreds of
// clients is each placed or turned away at once, not left outside the library's queue of 5.
inline constexpr int32_t kListenQueue = 1024;

// The trace, in Arscii. Texts that end a line carry their own newline.
inline constexpr auto kBanner = arscii::encode(u8"خادم المحادثة\n");
inline constexpr auto kNetFailed = arscii::encode(u8"تعذر تشغيل الشبكة");
inline constexpr auto kSetFailed = arscii::encode(u8"تعذر إنشاء مجموعة المقابس");
inline constexpr auto kResolveFailed = arscii::encode(u8"تعذر تحليل العنوان");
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
inline constexpr auto kRelayLabel = arscii::encode(u8"ترحيل من: ");
inline constexpr auto kMessageLabel = arscii::encode(u8"الرسالة: ");
inline constexpr auto kCheckFailed = arscii::encode(u8"فشل انتظار المقابس\n");
inline constexpr auto kDroppedLabel = arscii::encode(u8"أسطر لم تأخذها الطرفية فأسقطت: ");
inline constexpr auto kLineEnd = arscii::encode(u8"\n");

// The text that opens the relay buffer's initial image; NUL bytes fill the rest of its 1024 bytes.
// It is empty on purpose: whatever it held would trail behind every shorter message on the
// receivers' screens, so a frame shows exactly the bytes received, then nothing.
inline constexpr auto kImageText = arscii::encode(u8"");

// The relay buffer's initial image: the stored text, then NUL bytes to the full frame.
inline constexpr std::array<char, kFrameSize> kInitialImage = [] {
  std::array<char, kFrameSize> image{};
  for (int i = 0; kImageText.c_str()[i] != '\0'; ++i) image[i] = kImageText.c_str()[i];
  return image;
}();

}  // namespace chat

void chat_run();                          // start-up, then relay until waiting on the sockets fails
// Takes one waiting connection into the first free slot. With the table full, the clients are served first,
// so slots held by clients that have gone are freed; the connection is turned away only while ten live
// clients hold the slots. False when none was waiting.
bool chat_accept_client();
// Takes the next frame of a slot's client without waiting, and queues it for every other client (or frees
// the slot when the client has gone). A receive takes up to a wake-up's frames at once; the rest wait for
// the next calls. True when the frame was full, so more may be waiting.
bool chat_handle_client(int32_t index);
