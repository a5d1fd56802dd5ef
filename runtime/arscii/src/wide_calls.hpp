// wide_calls.hpp - the wide-character file calls, made on POSIX from UTF-16 names.
#pragma once

#include <sys/stat.h>

#include <cstdio>

// Each call turns its UTF-16 texts into UTF-8 through iconv and makes the POSIX call that keeps the
// meaning of the wide call of its name, whose result and errno pass through unchanged: _wrename never
// replaces an existing name and _wremove never removes a folder. A text that has no UTF-8 form (a lone
// surrogate) fails with errno EILSEQ, one whose UTF-8 form passes 1023 bytes with ENAMETOOLONG.
// Every pointer argument must be non-null.
namespace arscii {

int _waccess(const char16_t *path, int mode);                   // access
int _wchmod(const char16_t *path, int mode);                    // chmod
int _wstat(const char16_t *path, struct stat *record);          // stat
int _wremove(const char16_t *path);                             // unlink: files only, a folder gives EISDIR
int _wrename(const char16_t *from, const char16_t *to);         // rename, but an existing new name gives EEXIST
int _wchdir(const char16_t *path);                              // chdir
int _wmkdir(const char16_t *path);                              // mkdir with mode 0777, so the umask decides
int _wrmdir(const char16_t *path);                              // rmdir
char16_t *_wgetcwd(char16_t *buffer, int count);                // getcwd into count units, terminator included; null (ERANGE) if it does not fit
std::FILE *_wfopen(const char16_t *path, const char16_t *mode);  // fopen
std::FILE *_wfreopen(const char16_t *path, const char16_t *mode, std::FILE *stream);  // freopen
char *_getcwd(char *buffer, int size);                          // getcwd; null (EINVAL) for a negative size

}  // namespace arscii
