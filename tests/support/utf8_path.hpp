// utf8_path.hpp - a path in UTF-8, the form the runtime takes file names in on every system.
#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

// path.string() is in the ANSI code page on Windows; the runtime, as SDL does, reads names as UTF-8.
inline std::string utf8_path(const std::filesystem::path &path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

}  // namespace testing_support
