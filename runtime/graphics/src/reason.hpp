// reason.hpp - the line that follows a runtime message and says why, in the failing library's own words.
#pragma once

namespace graphics {

// Writes "reason: <why>" as one line on standard error, after flushing standard output so that it
// follows the message it explains even when both streams go to one file. Says nothing for an empty
// or missing reason: a message whose cause is unknown stands alone.
void say_reason(const char *why);

}  // namespace graphics
