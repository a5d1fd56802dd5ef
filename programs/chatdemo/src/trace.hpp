// trace.hpp - the server's trace on the operator's console: whole lines, never waited for, never forged.
#pragma once

#include <cstdint>
#include <string_view>

// From now on what the console module prints (console_print writes the trace) is kept until
// trace_flush and then goes out as whole lines; a line not yet ended waits for its end (and for the
// exit of the process). A console that does not take the lines at once (a terminal stopped with
// Ctrl-S, a pipe nobody reads) costs the lines, never a wait; the next lines it takes are preceded by
// one line telling how many were dropped. The console's own open file, shared with the shell, is left
// as it was found: a terminal or pipe is opened a second time, non-blocking, for the server alone.
// On Windows, which cannot write to a console or a pipe without waiting, the trace waits for the
// console instead, and no line is dropped (console_writer.hpp).
void trace_to_console();
void trace_flush();  // writes out every finished line, or drops them
// Adds whole lines to the trace `copies` times over, behind everything printed so far: the same as
// printing them that often, with the text stored once.
void trace_repeat(std::string_view lines, int copies);
// After a failure message, the lines so far out, then the text core's reason line: the cause in the
// library's own words (nothing for an empty one), as every runtime message has it.
void trace_reason(const char *why);

// The two trace lines of a relayed message, shown once for each recipient: the relay label with the
// sender's slot, then the message label with the relay buffer's display text. Control bytes of the
// message (C0, DEL, and C1 in UTF-8) are shown as "\xHH" texts, so it can neither break its line nor
// drive the terminal. The text is kept in one buffer of the function's own, valid until its next call
// (a message costs no allocation).
std::string_view trace_relay_lines(int32_t sender, const char *buffer);
