// file_name_windows.cpp - files named in UTF-8 on Windows, whose narrow calls would read the name in the ANSI code
// page: each name goes to the system's wide calls in UTF-16.
#include "file_name.hpp"

#include <windows.h>
#include <sys/stat.h>

#include <cerrno>

#include "wide_name_windows.hpp"

namespace graphics {

namespace {

// The empty name is missing, as POSIX says of it; bytes that are no UTF-8 name nothing.
bool refused(const char *path, const std::wstring &name) {
  if (!name.empty()) return false;
  errno = *path == '\0' ? ENOENT : EILSEQ;
  return true;
}

}  // namespace

std::wstring wide_name(const char *utf8) {
  const int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, -1, nullptr, 0);
  if (units <= 0) return {};
  std::wstring text(static_cast<size_t>(units), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, -1, text.data(), units);
  text.pop_back();
  return text;
}

bool file_status(const char *path, FileStatus &status) {
  const std::wstring name = wide_name(path);
  if (refused(path, name)) return false;
  struct _stat64 record {};
  if (_wstat64(name.c_str(), &record) != 0) return false;
  status = {(record.st_mode & _S_IFMT) == _S_IFREG, static_cast<long long>(record.st_size)};
  return true;
}

std::FILE *open_for_reading(const char *path) {
  const std::wstring name = wide_name(path);
  return refused(path, name) ? nullptr : _wfopen(name.c_str(), L"rb");
}

}  // namespace graphics
