// messages.cpp - the graphics runtime's one way out for its messages and their reasons.
#include "messages.hpp"

#include <cstdarg>
#include <cstdio>

#include "arscii/arscii.h"

namespace graphics {

void say(Message message, const char *why, ...) {
  const MessageText &text = kMessageTexts[static_cast<size_t>(message)];
  va_list arguments;
  va_start(arguments, why);
  std::vfprintf(text.on_standard_error ? stderr : stdout, text.format, arguments);
  va_end(arguments);
  arscii_say_reason(why);
}

}  // namespace graphics
