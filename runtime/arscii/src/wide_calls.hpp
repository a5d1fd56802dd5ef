// wide_calls.hpp - the platform's wide-character calls under the file module, each by its Windows name.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdio>

#include "arscii/arscii.h"

// On Windows each is the C runtime's own call (wide_calls_windows.cpp); on POSIX each turns its UTF-16
// texts into UTF-8 and makes the call that keeps the meaning of the Windows one (wide_calls.cpp). Results
// and errno pass through unchanged. Both keep these meanings: _wrename never replaces an existing name
// (EEXIST) and _wremove never removes a folder (EISDIR on POSIX, EACCES on Windows). On POSIX a text that
// has no UTF-8 form (a lone surrogate) fails with EILSEQ, one whose UTF-8 form passes 1023 bytes with
// ENAMETOOLONG. Every pointer argument must be non-null.
namespace arscii {

int _waccess(const arscii_wchar_t *path, int mode);
int _wchmod(const arscii_wchar_t *path, int mode);
int _wstat(const arscii_wchar_t *path, struct stat *record);
int _wremove(const arscii_wchar_t *path);                            // files only
int _wrename(const arscii_wchar_t *from, const arscii_wchar_t *to);  // never onto an existing name
int _wchdir(const arscii_wchar_t *path);
int _wmkdir(const arscii_wchar_t *path);  // permissions as the umask allows, where there is one
int _wrmdir(const arscii_wchar_t *path);
arscii_wchar_t *_wgetcwd(arscii_wchar_t *buffer,
                         int count);  // count units, terminator included; null (ERANGE) if it does not fit
std::FILE *_wfopen(const arscii_wchar_t *path, const arscii_wchar_t *mode);
std::FILE *_wfreopen(const arscii_wchar_t *path, const arscii_wchar_t *mode, std::FILE *stream);
char *_getcwd(char *buffer, int size);  // size must not be negative

// The narrow text in wide units, at most count of them: the number stored before the terminator, count
// when the terminator found no room (then out is not terminated), or -1 with errno EILSEQ for text that is
// not valid in the current locale.
std::size_t mbstowcs(arscii_wchar_t *out, const char *text, std::size_t count);

}  // namespace arscii
