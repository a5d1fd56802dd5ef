// float_print_test.cpp - console_print of 64-bit and 32-bit floats, read back from standard output.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "std_streams.hpp"
#include "arscii/arscii.h"
#include "arscii/console.hpp"
#include "arscii/math.hpp"

namespace {

// The stored words as the console shows them.
const std::string kInfinity = reinterpret_cast<const char *>(u8"لانهاية");
// The 64-bit and 32-bit printers each have their own stored word for NaN, so the expected text
// shows which width's path a NaN took; infinity shows one word for both widths and both signs.
const std::string kNotANumber64 = reinterpret_cast<const char *>(u8"ليس عددا");
const std::string kNotANumber32 = reinterpret_cast<const char *>(u8"ليس رقما");

// A u8 literal is char8_t in C++20 and does not convert to std::string, so its bytes are
// reinterpreted as char to compare them with what standard output captured.
std::string utf8(const char8_t *text) { return reinterpret_cast<const char *>(text); }

// One printer call, the name that labels its failure and the exact bytes it must leave on standard
// output.
struct Case {
  const char *name;
  // Each case's lambda captures nothing, so it converts to this plain function pointer; it makes
  // one console_print call.
  void (*print)();
  std::string expected;
};

// Scientific text shows in the letter code: Arabic-Indic digits, and the exponent mark "a" as a fatha.
const Case kCases[] = {
    {"64-bit 0.1 fixed", [] { console_print(0.1); }, "0.1000000"},
    {"64-bit 0.1 with the flag false", [] { console_print(0.1, false); }, "0.1000000"},
    {"64-bit 0.1 scientific", [] { console_print(0.1, true); }, utf8(u8"١.٠٠٠٠٠٠\u064E-٠١")},
    // Widened before formatting: 0.100000001490116... still rounds to seven places as 0.1000000.
    {"32-bit 0.1 fixed", [] { console_print(0.1f); }, "0.1000000"},
    {"32-bit 0.1 scientific", [] { console_print(0.1f, true); }, utf8(u8"١.٠٠٠٠٠٠\u064E-٠١")},
    {"32-bit 1/3 shows the float's digits", [] { console_print(1.0f / 3, false); }, "0.3333333"},
    {"negative fixed", [] { console_print(-2.5); }, "-2.5000000"},
    {"negative scientific", [] { console_print(-12345.678, true); }, utf8(u8"-١.٢٣٤٥٦٨\u064E+٠٤")},
    {"large fixed", [] { console_print(1e20); }, "100000000000000000000.0000000"},
    {"large scientific", [] { console_print(1.5e300, true); }, utf8(u8"١.٥٠٠٠٠٠\u064E+٣٠٠")},
    {"tiny fixed", [] { console_print(1e-9); }, "0.0000000"},
    {"tiny scientific", [] { console_print(4.9406564584124654e-324, true); }, utf8(u8"٤.٩٤٠٦٥٦\u064E-٣٢٤")},
    {"negative zero", [] { console_print(-0.0); }, "-0.0000000"},
    {"64-bit +infinity", [] { console_print(math64_infinity()); }, kInfinity},
    {"64-bit -infinity has no sign", [] { console_print(-math64_infinity(), true); }, kInfinity},
    {"32-bit +infinity", [] { console_print(math32_infinity(), true); }, kInfinity},
    {"32-bit -infinity has no sign", [] { console_print(-math32_infinity()); }, kInfinity},
    {"64-bit NaN", [] { console_print(math64_nan()); }, kNotANumber64},
    {"64-bit positive NaN scientific", [] { console_print(std::numeric_limits<double>::quiet_NaN(), true); },
     kNotANumber64},
    {"32-bit NaN", [] { console_print(math32_nan()); }, kNotANumber32},
    {"32-bit NaN scientific", [] { console_print(math32_nan(), true); }, kNotANumber32},
};

// Each case's output is captured on its own, so one case's text never runs into the next;
// EXPECT_EQ lets the loop go on past a failure, and the streamed name tells which case failed.
TEST(ConsoleFloatPrint, WritesFixedScientificAndStoredWords) {
  for (const auto &c : kCases) EXPECT_EQ(capture_stdout(c.print), c.expected) << c.name;
}

}  // namespace
