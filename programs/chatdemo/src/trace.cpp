// trace.cpp - the trace's way to the console: whole lines, written at once or dropped and counted.
#include "trace.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "arscii/arscii.h"
#include "arscii/console_sink.hpp"
#include "console_writer.hpp"
#include "trace_texts.hpp"

namespace {

struct Console {
  std::string printed;  // what the console module printed since the last flush: lines, then the start of one
  std::string unsent;   // the rest of lines the console took only in part
  // Whole lines given since the last flush, in order: each piece lies in one of the texts, and the copies
  // of a repeated text share it, so a relay line shown once per recipient is stored once.
  std::deque<std::string> texts;
  std::vector<std::string_view> pieces;
  uint64_t dropped = 0;       // lines that found the console not taking output
  std::string dropped_label;  // display text of the dropped-lines label, made once
};

Console console;

// Keeps whole lines to go out at the next flush, `copies` times over.
void keep(std::string_view lines, int copies = 1) {
  if (lines.empty() || copies <= 0) return;
  const std::string &text = console.texts.emplace_back(lines);
  console.pieces.insert(console.pieces.end(), static_cast<size_t>(copies), text);
}

// Writes what the console takes of lines it took only in part; true once they are all out.
bool write_unsent() {
  const std::string_view unsent = console.unsent;
  console.unsent.erase(0, console_write(&unsent, 1));
  return console.unsent.empty();
}

// Writes what the console takes of the kept pieces now, without waiting; the number of pieces taken.
// Where the console stops, the rest of the piece it stopped in waits in unsent (so the console only ever
// sees whole lines, and the next lines know to wait or be dropped), and counts as taken.
size_t write_pieces() {
  size_t left = console_write(console.pieces.data(), console.pieces.size());  // bytes taken from pieces[done] on
  size_t done = 0;
  for (; done < console.pieces.size() && left >= console.pieces[done].size(); ++done)
    left -= console.pieces[done].size();
  if (done == console.pieces.size()) return done;
  console.unsent.assign(console.pieces[done].substr(left));
  return done + 1;
}

// Writes the kept lines, or drops and counts those the console does not take while what came before is
// still not out.
void write_kept() {
  if (write_unsent() && console.dropped > 0) {
    console.unsent = console.dropped_label + std::to_string(console.dropped) + "\n";
    console.dropped = 0;
  }
  const size_t written = write_unsent() ? write_pieces() : 0;
  for (size_t i = written; i < console.pieces.size(); ++i) {
    const std::string_view piece = console.pieces[i];
    console.dropped += std::max<size_t>(1, std::count(piece.begin(), piece.end(), '\n'));
  }
  console.pieces.clear();
  console.texts.clear();
}

// The console module's sink: what it prints waits, as standard output's buffer would, until the flush keeps
// its whole lines.
void take(const char *bytes, size_t size) { console.printed.append(bytes, size); }

// Keeps what was printed up to its last line end, or all of it.
void keep_printed(bool whole) {
  const size_t end = whole ? console.printed.size() : console.printed.rfind('\n') + 1;  // npos + 1 is 0
  keep(std::string_view(console.printed).substr(0, end));
  console.printed.erase(0, end);
}

// At exit a last line may lack its line end (a start-up failure message): it goes out as it is, with
// whatever else the console still takes.
void write_unended() {
  keep_printed(true);
  write_kept();
  write_unsent();
}

}  // namespace

void trace_to_console() {
  console.dropped_label = getArscii(chat::kDroppedLabel.c_str());
  console_writer_open();
  console_set_sink(take);
  std::atexit(write_unended);
}

void trace_flush() {
  keep_printed(false);
  write_kept();
}

void trace_repeat(std::string_view lines, int copies) {
  keep_printed(true);  // what was printed before goes first, a line begun as it stands
  keep(lines, copies);
}

void trace_reason(const char *why) {
  trace_flush();
  arscii_say_reason(why);
}

std::string_view trace_relay_lines(int32_t sender, const char *buffer) {
  static constexpr char kHex[] = "0123456789abcdef";
  // Four display texts of at most 255 bytes, the message's 255 at most four bytes each once escaped, and a number.
  static char text[4 * 255 + 4 * 255 + 16];
  char *end = text;
  const auto put = [&](std::string_view piece) { end = std::copy(piece.begin(), piece.end(), end); };
  // Each display text is taken before the next conversion reuses getArscii's buffer.
  put(getArscii(chat::kRelayLabel.c_str()));
  put(std::to_string(sender));
  put(getArscii(chat::kLineEnd.c_str()));
  put(getArscii(chat::kMessageLabel.c_str()));
  const std::string_view shown = getArscii(buffer);
  const auto escape = [&](unsigned char byte) {
    *end++ = '\\';
    *end++ = 'x';
    *end++ = kHex[byte >> 4];
    *end++ = kHex[byte & 15];
  };
  for (size_t i = 0; i < shown.size(); ++i) {
    const auto byte = static_cast<unsigned char>(shown[i]);
    const auto next = static_cast<unsigned char>(i + 1 < shown.size() ? shown[i + 1] : 0);
    const bool c1 = byte == 0xC2 && next >= 0x80 && next <= 0x9F;  // U+0080..U+009F in UTF-8
    if (byte >= 0x20 && byte != 0x7F && !c1) {
      *end++ = shown[i];
      continue;
    }
    escape(byte);
    if (c1) escape(shown[++i]);
  }
  put(getArscii(chat::kLineEnd.c_str()));
  return std::string_view(text, static_cast<size_t>(end - text));
}
