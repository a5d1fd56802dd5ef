// trace.hpp - the server's trace on the operator's console: whole lines, never waited for, never forged.
#pragma once

#include <string>

// From now on standard output, through which console_print writes the trace, goes out a line at a
// time: each line is written when it ends, so a file or pipe holds every finished line even if the
// server is killed. A console that does not take a line at once (a terminal stopped with Ctrl-S, a
// pipe nobody reads) costs the line, never a wait; the next line it takes is preceded by one line
// telling how many were dropped. The console's own open file, shared with the shell, is left as it
// was found: a terminal or pipe is opened a second time, non-blocking, for the server alone.
void trace_to_console();

// The display text of a client's message for the trace: control bytes (C0, DEL, and C1 in UTF-8)
// are shown as "\xHH" texts, so a message can neither break its line nor drive the terminal.
std::string trace_text_of_message(const char *arscii);
