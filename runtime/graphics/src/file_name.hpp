// file_name.hpp - files named in UTF-8, as SDL names them on every system: what the system says of one, and
// opening it to read (file_name_posix.cpp, file_name_windows.cpp).
#pragma once

#include <cstdio>

namespace graphics {

struct FileStatus {
  bool regular;  // a plain file: no folder, device or pipe
  long long size;
};

// False, with errno set, when the system cannot say (a missing file among others).
bool file_status(const char *path, FileStatus &status);

// The file opened for reading bytes; null, with errno set, when it cannot be.
std::FILE *open_for_reading(const char *path);

}  // namespace graphics
