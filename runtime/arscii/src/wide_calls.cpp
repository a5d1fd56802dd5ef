// wide_calls.cpp - the wide-character file calls over POSIX: UTF-16 names to UTF-8, then the call that
// keeps the meaning of the Windows one: access, chmod, stat, unlink (files only: a folder gives EISDIR),
// rename without replacing, chdir, mkdir with mode 0777 (the umask decides), rmdir, getcwd, fopen, freopen.
#include "wide_calls.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <cuchar>
#include <string>

#include "widetext.hpp"

namespace {

// A wide path holds at most 259 units, which make at most 777 UTF-8 bytes.
constexpr std::size_t kUtf8Bytes = 1024;
using Utf8Name = char[kUtf8Bytes];

// The UTF-8 form of a wide text, terminated, in out; false with errno set when there is none.
// Programs of the language separate folders with '\' as well as '/' (SYSTEMSEP is the backslash),
// so a backslash names the separator here too, never a character of a file name.
bool to_utf8(const arscii_wchar_t *wide, Utf8Name &out) {
  const std::size_t bytes = (std::char_traits<arscii_wchar_t>::length(wide) + 1) * sizeof(arscii_wchar_t);
  std::size_t used;
  if (arscii::convert_text("UTF-8", arscii::kWideEncoding, wide, bytes, out, kUtf8Bytes, &used) != 0) {
    if (errno == E2BIG) errno = ENAMETOOLONG;
    return false;
  }
  std::replace(out, out + used, '\\', '/');  // 0x5C never occurs inside a multi-byte UTF-8 sequence
  return true;
}

// rename that never replaces: on a file system that refuses RENAME_NOREPLACE (EINVAL, as NFS does) or a
// kernel without renameat2 (ENOSYS), the new name is taken first by something that fails if it exists,
// so no moment exists in which an existing file could be replaced. A file is linked under the new name
// and then unlinked from the old one (linkat does not follow a symbolic link, so a link moves as
// itself); a folder takes the new name as an empty folder of its own and then moves onto it, which
// rename allows only onto an empty folder. Each step that fails undoes the one before it.
int rename_without_replacing(const char *from, const char *to) {
  if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
  struct stat old_status;
  if (lstat(from, &old_status) != 0) return -1;
  const bool folder = S_ISDIR(old_status.st_mode);
  if (folder) {
    if (mkdir(to, 0700) != 0) return -1;
    if (std::rename(from, to) == 0) return 0;
  } else {
    if (linkat(AT_FDCWD, from, AT_FDCWD, to, 0) != 0) return -1;
    if (unlink(from) == 0) return 0;
  }
  const int error = errno;
  if (folder)
    rmdir(to);
  else
    unlink(to);
  errno = error;
  return -1;
}

// Whether fopen can take the mode's ",ccs=" charset, asked before the file is touched: glibc opens the file (a
// "w" empties it, a "w" or "a" makes it) and only then finds that it has no converter for the charset. The same
// mode on /dev/null, its first letter made "r", goes the same way through glibc's reading of the mode and
// touches nothing. False with errno EINVAL, glibc's own, when the charset is refused.
bool charset_is_known(const char *mode) {
  if (std::strstr(mode, ",ccs=") == nullptr) return true;
  std::string probe = mode;
  probe[0] = 'r';
  std::FILE *f = std::fopen("/dev/null", probe.c_str());
  if (f != nullptr) {
    std::fclose(f);
    return true;
  }
  return errno != EINVAL;  // any other failure is the real open's to meet and report
}

}  // namespace

int arscii::_waccess(const arscii_wchar_t *path, int mode) {
  Utf8Name name;
  return to_utf8(path, name) ? access(name, mode) : -1;
}

// Only the nine permission bits: the Windows call knows nothing of set-user-ID, set-group-ID or sticky, and
// a mode like -1 must not make a file set-user-ID and writable by all.
int arscii::_wchmod(const arscii_wchar_t *path, int mode) {
  Utf8Name name;
  return to_utf8(path, name) ? chmod(name, static_cast<mode_t>(mode) & 0777) : -1;
}

int arscii::_wstat(const arscii_wchar_t *path, struct stat *record) {
  Utf8Name name;
  return to_utf8(path, name) ? stat(name, record) : -1;
}

int arscii::_wremove(const arscii_wchar_t *path) {
  Utf8Name name;
  return to_utf8(path, name) ? unlink(name) : -1;  // a folder gives EISDIR and stays
}

int arscii::_wrename(const arscii_wchar_t *from, const arscii_wchar_t *to) {
  Utf8Name old_name, new_name;
  return to_utf8(from, old_name) && to_utf8(to, new_name) ? rename_without_replacing(old_name, new_name) : -1;
}

int arscii::_wchdir(const arscii_wchar_t *path) {
  Utf8Name name;
  return to_utf8(path, name) ? chdir(name) : -1;
}

int arscii::_wmkdir(const arscii_wchar_t *path) {
  Utf8Name name;
  return to_utf8(path, name) ? mkdir(name, 0777) : -1;
}

int arscii::_wrmdir(const arscii_wchar_t *path) {
  Utf8Name name;
  return to_utf8(path, name) ? rmdir(name) : -1;
}

arscii_wchar_t *arscii::_wgetcwd(arscii_wchar_t *buffer, int count) {
  if (count < 1) {
    errno = ERANGE;
    return nullptr;
  }
  char name[PATH_MAX];
  if (getcwd(name, sizeof name) == nullptr) return nullptr;
  const std::size_t room =
      static_cast<std::size_t>(count - 1) * sizeof(arscii_wchar_t);  // one unit kept for the terminator
  std::size_t used;
  if (convert_text(kWideEncoding, "UTF-8", name, std::strlen(name), buffer, room, &used) != 0) {
    if (errno == E2BIG) errno = ERANGE;
    return nullptr;
  }
  buffer[used / sizeof(arscii_wchar_t)] = 0;
  return buffer;
}

std::FILE *arscii::_wfopen(const arscii_wchar_t *path, const arscii_wchar_t *mode) {
  Utf8Name name, narrow_mode;
  return to_utf8(path, name) && to_utf8(mode, narrow_mode) && charset_is_known(narrow_mode)
             ? std::fopen(name, narrow_mode)
             : nullptr;
}

// A refused charset leaves the stream open on its file, as any refusal before the call does.
std::FILE *arscii::_wfreopen(const arscii_wchar_t *path, const arscii_wchar_t *mode, std::FILE *stream) {
  Utf8Name name, narrow_mode;
  return to_utf8(path, name) && to_utf8(mode, narrow_mode) && charset_is_known(narrow_mode)
             ? std::freopen(name, narrow_mode, stream)
             : nullptr;
}

char *arscii::_getcwd(char *buffer, int size) { return getcwd(buffer, static_cast<std::size_t>(size)); }

std::size_t arscii::mbstowcs(arscii_wchar_t *out, const char *text, std::size_t count) {
  std::mbstate_t state{};
  const char *p = text;
  const std::size_t length = std::strlen(text) + 1;  // the terminator is converted too
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t n = std::mbrtoc16(&out[i], p, length - static_cast<std::size_t>(p - text), &state);
    if (n == 0) return i;  // the terminator is stored
    if (n == static_cast<std::size_t>(-1) || n == static_cast<std::size_t>(-2)) {
      errno = EILSEQ;
      return static_cast<std::size_t>(-1);
    }
    if (n != static_cast<std::size_t>(-3)) p += n;  // -3: the second unit of a pair, no input taken
  }
  return count;
}
