// file_name_posix.cpp - files named in UTF-8 on POSIX, where a name is the bytes the system takes as they are.
#include "file_name.hpp"

#include <sys/stat.h>

namespace graphics {

bool file_status(const char *path, FileStatus &status) {
  struct stat record {};
  if (stat(path, &record) != 0) return false;
  status = {S_ISREG(record.st_mode), static_cast<long long>(record.st_size)};
  return true;
}

std::FILE *open_for_reading(const char *path) { return std::fopen(path, "rb"); }

}  // namespace graphics
