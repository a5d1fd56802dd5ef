// wide_name_windows.hpp - a UTF-8 file name in the UTF-16 that Windows' wide calls take.
#pragma once

#include <string>

namespace graphics {

// Empty for an empty name and for bytes that are no UTF-8.
std::wstring wide_name(const char *utf8);

}  // namespace graphics
