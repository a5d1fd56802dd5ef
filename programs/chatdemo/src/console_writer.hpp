// console_writer.hpp - the trace's writes to the operator's console, the platform's own (console_writer.cpp on
// POSIX, console_writer_windows.cpp).
#pragma once

#include <cstddef>
#include <string_view>

// Finds the console on standard output, as the trace starts. On POSIX a terminal or pipe is opened a second
// time, non-blocking, for the server alone, and the shell's open file is left as it was found.
void console_writer_open();
// Writes the pieces in order, as much of them as the console takes; the bytes it took. On POSIX it never
// waits: a console that does not take them now (a terminal stopped with Ctrl-S, a pipe nobody reads) takes
// fewer. On Windows, which has no write that never waits on a console or an anonymous pipe, it waits until
// every byte is out, so no line is ever dropped. A console that is gone (a closed pipe, a hung-up terminal) or
// never was takes everything: the text is lost, as there is nowhere to show it.
size_t console_write(const std::string_view *pieces, size_t count);
