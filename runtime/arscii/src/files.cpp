// files.cpp - the file module: each operation converts its path to a wide string and makes one wide call.
#include "arscii/files.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "arscii/arscii.h"
#include "utf16form.hpp"
#include "wide_calls.hpp"

namespace {

constexpr std::size_t kModeUnits = 20;  // a mode of 19 characters and its terminator
constexpr int kCwdUnits = 255;          // the working folder, terminator included

// A wide path made for one call, on that call's stack: no path keeps memory once its call returns.
using WidePath = arscii_wchar_t[arscii::kWideUnits];

// Ends the count units read into path; false with errno set when they do not name exactly one file:
// a zero unit would end the name early, units past the 259th were dropped (both would name another file).
bool finish_path(WidePath &path, int count, bool whole) {
  path[count] = 0;
  if (std::char_traits<arscii_wchar_t>::length(path) != static_cast<std::size_t>(count)) {
    errno = EINVAL;
    return false;
  }
  if (!whole) {
    errno = ENAMETOOLONG;
    return false;
  }
  return true;
}

// The wide path of a UTF16-form path; false with errno set when there is none.
bool form_path(const char *form, WidePath &path) {
  if (form == nullptr) {
    errno = EINVAL;
    return false;
  }
  int count = 0;
  const bool whole = arscii::read_utf16_form(form, path, &count);
  return finish_path(path, count, whole);
}

// The wide path of an Arscii path, read byte by byte from its letters' UTF16 forms; false with errno set
// when there is none. keep_first keeps the first byte a plain byte (a drive letter), except a "%", which
// would open an item the path does not hold. A byte outside the letter code (a control byte, DEL, 128
// and up) names no character: skipping it would name another file, so the path is refused.
bool arscii_path(const char *text, bool keep_first, WidePath &path) {
  if (text == nullptr) {
    errno = EINVAL;
    return false;
  }
  int count = 0;
  bool whole = true;
  for (const char *p = text; *p != '\0' && whole; ++p) {
    const char plain[] = {*p, '\0'};
    const char *letter = getcUTF16(*p);
    if (letter == nullptr) {
      errno = EILSEQ;
      return false;
    }
    whole = arscii::read_utf16_form(keep_first && p == text && *p != '%' ? plain : letter, path, &count);
  }
  return finish_path(path, count, whole);
}

// The flag of kmkdir and krmdir: a path with a drive colon or a separator keeps its first byte plain.
bool folder_flag(const char *path) {
  return contains_char_(path, ":") || contains_char_(path, "/") || contains_char_(path, "\\");
}

// The narrow mode in wide characters; false with errno set when it is null, not valid text in the
// current locale, or too long to end with a terminator inside the array.
bool wide_mode(const char *mode, arscii_wchar_t (&out)[kModeUnits]) {
  if (mode == nullptr) {
    errno = EINVAL;
    return false;
  }
  const std::size_t stored = arscii::mbstowcs(out, mode, kModeUnits);
  if (stored == static_cast<std::size_t>(-1)) return false;  // EILSEQ
  if (stored == kModeUnits) {                                // no room was left for the terminator
    errno = EINVAL;
    return false;
  }
  return true;
}

}  // namespace

extern "C" int kaccess(const char *path, int mode) {
  WidePath wide;
  return arscii_path(path, true, wide) ? arscii::_waccess(wide, mode) : -1;
}

extern "C" int kchmod(const char *path, int mode) {
  WidePath wide;
  return arscii_path(path, true, wide) ? arscii::_wchmod(wide, mode) : -1;
}

extern "C" int kstat(const char *path, struct stat *record) {
  if (record == nullptr) {
    errno = EINVAL;
    return -1;
  }
  WidePath wide;
  return arscii_path(path, true, wide) ? arscii::_wstat(wide, record) : -1;
}

extern "C" int kremove(const char *path) {
  WidePath wide;
  return arscii_path(path, true, wide) ? arscii::_wremove(wide) : -1;
}

extern "C" int krename(const char *from, const char *to) {
  WidePath old_wide, new_wide;
  if (!arscii_path(from, true, old_wide) || !arscii_path(to, true, new_wide)) return -1;
  return arscii::_wrename(old_wide, new_wide);
}

extern "C" int kchdir(const char *path) {
  WidePath wide;
  return arscii_path(path, true, wide) ? arscii::_wchdir(wide) : -1;
}

extern "C" int kmkdir(const char *path) {
  WidePath wide;
  return arscii_path(path, folder_flag(path), wide) ? arscii::_wmkdir(wide) : -1;
}

extern "C" int krmdir(const char *path) {
  WidePath wide;
  return arscii_path(path, folder_flag(path), wide) ? arscii::_wrmdir(wide) : -1;
}

extern "C" char *kgetcwd(char *out) {
  if (out == nullptr) {
    errno = EINVAL;
    return nullptr;
  }
  arscii_wchar_t wide[kCwdUnits];
  // Converted only once read whole; a failed conversion may leave part of a text, so out is emptied.
  if (arscii::_wgetcwd(wide, kCwdUnits) == nullptr || wchar_to_utf8(wide, out) != 0) out[0] = '\0';
  return out;
}

// As the reference says and msvcrt's _getcwd (the C runtime of the Windows programs) does: a buffer of no bytes
// is too small (ERANGE), like any other too small for the folder, where POSIX getcwd says EINVAL; a negative size
// is no size at all (EINVAL).
extern "C" char *getworkdir(char *buffer, int size) {
  if (size < 0) {
    errno = EINVAL;
    return nullptr;
  }
  if (size == 0 && buffer != nullptr) {
    errno = ERANGE;
    return nullptr;
  }
  return arscii::_getcwd(buffer, size);
}

extern "C" int isaccessFile(const char *path, int mode) {
  WidePath wide;
  return form_path(path, wide) && arscii::_waccess(wide, mode) == 0 ? 1 : 0;
}

extern "C" FILE *openFile(const char *path, const char *mode) {
  WidePath wide;
  arscii_wchar_t wmode[kModeUnits];
  return form_path(path, wide) && wide_mode(mode, wmode) ? arscii::_wfopen(wide, wmode) : nullptr;
}

extern "C" FILE *reopenFile(const char *path, const char *mode, FILE *stream) {
  if (stream == nullptr) {
    errno = EINVAL;
    return nullptr;
  }
  WidePath wide;
  arscii_wchar_t wmode[kModeUnits];
  return form_path(path, wide) && wide_mode(mode, wmode) ? arscii::_wfreopen(wide, wmode, stream) : nullptr;
}
