// wide_calls_windows.cpp - the wide-character file calls on Windows: the C runtime's own, unchanged.
// Its _wrename already refuses an existing name (EEXIST) and its _wremove a folder (EACCES).
#include <direct.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

#include "wide_calls.hpp"

// The runtime's status record is the one the file module hands over: the same fields in the same places.
static_assert(sizeof(struct stat) == sizeof(struct _stat));

// Windows documents the modes 0, 2, 4 and 6 only (it has no execute permission): any other reaches the C
// runtime's invalid-parameter handler on Windows and answers 0 under Wine. Refused here alike on both.
int arscii::_waccess(const arscii_wchar_t *path, int mode) {
  if ((mode & ~(R_OK | W_OK)) != 0) {
    errno = EINVAL;
    return -1;
  }
  return ::_waccess(path, mode);
}

int arscii::_wchmod(const arscii_wchar_t *path, int mode) { return ::_wchmod(path, mode); }

int arscii::_wstat(const arscii_wchar_t *path, struct stat *record) {
  return ::_wstat(path, reinterpret_cast<struct _stat *>(record));
}

int arscii::_wremove(const arscii_wchar_t *path) { return ::_wremove(path); }

int arscii::_wrename(const arscii_wchar_t *from, const arscii_wchar_t *to) { return ::_wrename(from, to); }

int arscii::_wchdir(const arscii_wchar_t *path) { return ::_wchdir(path); }

int arscii::_wmkdir(const arscii_wchar_t *path) { return ::_wmkdir(path); }

int arscii::_wrmdir(const arscii_wchar_t *path) { return ::_wrmdir(path); }

arscii_wchar_t *arscii::_wgetcwd(arscii_wchar_t *buffer, int count) { return ::_wgetcwd(buffer, count); }

std::FILE *arscii::_wfopen(const arscii_wchar_t *path, const arscii_wchar_t *mode) { return ::_wfopen(path, mode); }

std::FILE *arscii::_wfreopen(const arscii_wchar_t *path, const arscii_wchar_t *mode, std::FILE *stream) {
  return ::_wfreopen(path, mode, stream);
}

char *arscii::_getcwd(char *buffer, int size) { return ::_getcwd(buffer, size); }

std::size_t arscii::mbstowcs(arscii_wchar_t *out, const char *text, std::size_t count) {
  return std::mbstowcs(out, text, count);
}
