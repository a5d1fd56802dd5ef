// media_file.cpp - the files draw_image and sound_load read: only regular files, read whole.
#include "media_file.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

namespace graphics {

namespace {

bool regular_file_size(const char *path, off_t &size, std::string &why) {
  struct stat record {};
  if (path == nullptr) {
    why = "no path";
    return false;
  }
  if (stat(path, &record) != 0) {
    why = std::strerror(errno);
    return false;
  }
  if (!S_ISREG(record.st_mode)) {
    why = "not a regular file";
    return false;
  }
  size = record.st_size;
  return true;
}

}  // namespace

bool read_media_file(const char *path, std::vector<unsigned char> &bytes, std::string &why) {
  off_t size = 0;
  if (!regular_file_size(path, size, why)) return false;
  if (size > INT_MAX) {
    why = "larger than 2 GiB";
    return false;
  }
  std::FILE *file = std::fopen(path, "rb");
  if (file == nullptr) {
    why = std::strerror(errno);
    return false;
  }
  bytes.resize(static_cast<size_t>(size));
  const size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  bytes.resize(got);  // a file that shrank meanwhile gives what it still holds
  if (failed) why = "the file could not be read";
  return !failed;
}

}  // namespace graphics
