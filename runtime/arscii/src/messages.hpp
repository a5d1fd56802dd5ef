// messages.hpp - the text core's messages, exactly as programs have always shown them.
#pragma once

namespace arscii {

// A malformed "%" item of a UTF16-form text: three blanks before UTF16, one at the end, no line end.
inline constexpr char kMalformedUtf16[] = "خطأ: سلسلة   UTF16 غير صالحة ";
// An impossible arena request, before the process aborts: why, and the size asked for.
inline constexpr char kArenaFailed[] = "alloc: %s (%lld bytes)\n";

}  // namespace arscii
