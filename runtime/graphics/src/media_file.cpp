// media_file.cpp - the files draw_image and sound_load read: only regular files, read whole.
#include "media_file.hpp"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "file_name.hpp"

namespace graphics {

namespace {

bool regular_file_size(const char *path, long long &size, std::string &why) {
  FileStatus status{};
  if (path == nullptr) {
    why = "no path";
    return false;
  }
  if (!file_status(path, status)) {
    why = std::strerror(errno);
    return false;
  }
  if (!status.regular) {
    why = "not a regular file";
    return false;
  }
  size = status.size;
  return true;
}

}  // namespace

bool read_media_file(const char *path, std::vector<unsigned char> &bytes, std::string &why) {
  long long size = 0;
  if (!regular_file_size(path, size, why)) return false;
  if (size > INT_MAX) {
    why = "larger than 2 GiB";
    return false;
  }
  std::FILE *file = open_for_reading(path);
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
