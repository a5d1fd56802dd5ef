// files.cpp - the file module: each operation converts its path to a wide string and makes one wide call.
#include "arscii/files.h"

#include <cerrno>
#include <cstring>
#include <cuchar>

#include "arscii/arscii.h"
#include "utf16form.hpp"
#include "wide_calls.hpp"

namespace {

constexpr int kModeUnits = 20;  // a mode of 19 characters and its terminator
constexpr int kCwdUnits = 255;  // the working folder, terminator included

// The wide path of a UTF16-form path; null with errno set when it is null or longer than a wide path.
const char16_t *wide_path(const char *form) {
  if (form == nullptr) {
    errno = EINVAL;
    return nullptr;
  }
  bool cut;
  const char16_t *wide = arscii::wide_from_utf16(form, &cut);
  if (cut) {
    errno = ENAMETOOLONG;  // the first 259 units would name another file
    return nullptr;
  }
  return wide;
}

// The wide path of an Arscii path; flag 1 keeps its first byte plain.
const char16_t *arscii_path(const char *path, int flag) { return wide_path(getstrUTF16(path, flag)); }

// The flag of kmkdir and krmdir: a path with a drive colon or a separator keeps its first byte plain.
int folder_flag(const char *path) {
  return contains_char_(path, ":") || contains_char_(path, "/") || contains_char_(path, "\\");
}

// The narrow mode in wide characters; false with errno set when it is null, not valid text in the
// current locale, or too long to end with a terminator inside the array.
bool wide_mode(const char *mode, char16_t (&out)[kModeUnits]) {
  if (mode == nullptr) {
    errno = EINVAL;
    return false;
  }
  std::mbstate_t state{};
  const char *p = mode;
  const std::size_t length = std::strlen(mode) + 1;  // the terminator is converted too
  for (int i = 0; i < kModeUnits; ++i) {
    const std::size_t n = std::mbrtoc16(&out[i], p, length - static_cast<std::size_t>(p - mode), &state);
    if (n == 0) return true;  // the terminator is stored
    if (n == static_cast<std::size_t>(-1) || n == static_cast<std::size_t>(-2)) {
      errno = EILSEQ;
      return false;
    }
    if (n != static_cast<std::size_t>(-3)) p += n;  // -3: the second unit of a pair, no input taken
  }
  errno = EINVAL;
  return false;
}

}  // namespace

extern "C" int kaccess(const char *path, int mode) {
  const char16_t *wide = arscii_path(path, 1);
  return wide ? arscii::_waccess(wide, mode) : -1;
}

extern "C" int kchmod(const char *path, int mode) {
  const char16_t *wide = arscii_path(path, 1);
  return wide ? arscii::_wchmod(wide, mode) : -1;
}

extern "C" int kstat(const char *path, struct stat *record) {
  if (record == nullptr) {
    errno = EINVAL;
    return -1;
  }
  const char16_t *wide = arscii_path(path, 1);
  return wide ? arscii::_wstat(wide, record) : -1;
}

extern "C" int kremove(const char *path) {
  const char16_t *wide = arscii_path(path, 1);
  return wide ? arscii::_wremove(wide) : -1;
}

extern "C" int krename(const char *from, const char *to) {
  const char16_t *old_wide = arscii_path(from, 1);  // its own arena blocks: intact while the new path is made
  if (old_wide == nullptr) return -1;
  const char16_t *new_wide = arscii_path(to, 1);
  return new_wide ? arscii::_wrename(old_wide, new_wide) : -1;
}

extern "C" int kchdir(const char *path) {
  const char16_t *wide = arscii_path(path, 1);
  return wide ? arscii::_wchdir(wide) : -1;
}

extern "C" int kmkdir(const char *path) {
  const char16_t *wide = arscii_path(path, folder_flag(path));
  return wide ? arscii::_wmkdir(wide) : -1;
}

extern "C" int krmdir(const char *path) {
  const char16_t *wide = arscii_path(path, folder_flag(path));
  return wide ? arscii::_wrmdir(wide) : -1;
}

extern "C" char *kgetcwd(char *out) {
  if (out == nullptr) {
    errno = EINVAL;
    return nullptr;
  }
  char16_t wide[kCwdUnits];
  // Converted only once read whole; a failed conversion may leave part of a text, so out is emptied.
  if (arscii::_wgetcwd(wide, kCwdUnits) == nullptr || wchar_to_utf8(wide, out) != 0) out[0] = '\0';
  return out;
}

extern "C" char *getworkdir(char *buffer, int size) { return arscii::_getcwd(buffer, size); }

extern "C" int isaccessFile(const char *path, int mode) {
  const char16_t *wide = wide_path(path);
  return wide && arscii::_waccess(wide, mode) == 0 ? 1 : 0;
}

extern "C" FILE *openFile(const char *path, const char *mode) {
  const char16_t *wide = wide_path(path);
  char16_t wmode[kModeUnits];
  return wide && wide_mode(mode, wmode) ? arscii::_wfopen(wide, wmode) : nullptr;
}

extern "C" FILE *reopenFile(const char *path, const char *mode, FILE *stream) {
  if (stream == nullptr) {
    errno = EINVAL;
    return nullptr;
  }
  const char16_t *wide = wide_path(path);
  char16_t wmode[kModeUnits];
  return wide && wide_mode(mode, wmode) ? arscii::_wfreopen(wide, wmode, stream) : nullptr;
}

extern "C" int contains_char_(const char *text, const char *pattern) {
  return text && pattern && std::strstr(text, pattern) != nullptr ? 1 : 0;
}
