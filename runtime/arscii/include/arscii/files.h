/* files.h - the file module: files and folders named by Arscii or UTF16-form paths.

   FIXED NAMES: compiled programs link to every function here by exactly these unmangled names and types;
   renaming or removing one (getworkdir beside kgetcwd included) breaks every compiled program. */
#ifndef ARSCII_FILES_H
#define ARSCII_FILES_H

#include <stdio.h>
#include <sys/stat.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Results are those of the system call: 0 or -1 with errno, a stream or null. A path that does not name
   exactly one file fails before any system call, creating nothing: a null path with errno EINVAL; one
   whose wide form holds a zero unit (an item such as %00%00, or %ZZ%ZZ, whose digits read as 0), which
   would end the name early, with EINVAL; an Arscii path holding a byte outside the letter code (bytes
   1 to 31, DEL, 128 and up), which has no UTF-16 form, with EILSEQ; one whose wide form passes 259
   units with ENAMETOOLONG. A malformed UTF16-form path prints the text core's message and goes on with
   what it read. '\' separates folders as '/' does. Paths are converted in memory of the call itself:
   no call keeps any. */

/* Threads: every function of this file may be called from several threads at once. A call converts its path
   and mode in memory of its own (no static scratch, no arena) and keeps nothing, and errno is each thread's.
   What threads share is the process: kchdir changes the working folder of every thread, so a relative path
   another thread uses meanwhile is looked up in whichever folder is current, as with chdir. The text core's
   conversions that hand back a result are not for several threads at once: getArscii, getArscii_pkg and
   getArsciic return one static buffer each, and getstrUTF16, getStrFromUTF16, getDirName, strsave and alloc
   take arena memory, whose pointers are not locked. getcUTF16 and the tables may be read from any thread. */

/* Arscii paths; the first byte stays a plain byte (a drive letter, "." or "/"), the rest is converted.
   A first '%' is converted too: as a plain byte it would start an item the path does not hold. */
int kaccess(const char *path, int mode); /* 0 if the path is accessible in mode (F_OK, R_OK, W_OK, X_OK), else -1 */
int kchmod(const char *path, int mode);  /* permission bits of path set to mode (on Windows only _S_IWRITE counts) */
int kstat(const char *path, struct stat *record); /* status of path into record */
int kremove(const char *path); /* removes the file path; a folder stays (EISDIR; EACCES on Windows) */
/* renames or moves from to to; an existing to gives EEXIST, and neither changes */
int krename(const char *from, const char *to);
int kchdir(const char *path); /* working folder made path */

/* Arscii paths; a path holding ':', '/' or '\' keeps its first byte plain (a '%' excepted, as above), a
   bare name is converted whole. */
int kmkdir(const char *path); /* makes the folder path (permissions as the umask allows) */
int krmdir(const char *path); /* removes the empty folder path */

/* The working folder. */
/* out (255 bytes or more) holding the working folder in UTF-8; "" when it passes 254 characters or 254 bytes; null
   for a null out */
char *kgetcwd(char *out);
/* buffer holding the working folder in the system's narrow text, or null (ERANGE if size is too small, EINVAL if
   negative) */
char *getworkdir(char *buffer, int size);

/* UTF16-form paths; a mode is at most 19 characters (null with EINVAL otherwise). */
int isaccessFile(const char *path, int mode);       /* 1 if the path is accessible in mode, else 0 */
FILE *openFile(const char *path, const char *mode); /* stream of the file opened as fopen does with mode, or null */
/* stream reopened on path as freopen does, or null; left open when path, mode or stream is refused before the call */
FILE *reopenFile(const char *path, const char *mode, FILE *stream);

#ifdef __cplusplus
}
#endif

#endif
