/* arscii.h - the text core: arena, Arscii display text, UTF16 form, wide text and the VT switch.

   FIXED NAMES: compiled programs link to every function and table here by exactly these unmangled names
   and types. Renaming or removing one breaks every compiled program, even one that looks idle or misnamed:
   getUTF16fromAscii hands its argument back, and contains_char_ looks for a whole text, not a character. */
#ifndef ARSCII_ARSCII_H
#define ARSCII_ARSCII_H

/* The unit of wide text: a UTF-16 code unit, as the platform's file calls take it. Windows names it
   wchar_t; elsewhere wchar_t is wider, and char16_t is the 16-bit unit. */
#ifdef _WIN32
#include <wchar.h>
typedef wchar_t arscii_wchar_t;
#elif defined(__cplusplus)
typedef char16_t arscii_wchar_t;
#else
#include <uchar.h>
typedef char16_t arscii_wchar_t;
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Arena: memory that lives until the process ends. */
char *alloc(int len); /* at least len bytes (len raised to a multiple of 4); aborts on a negative len or no memory */
char *strsave(const char *s); /* arena copy of s with its terminator; s must not be null */

/* Display text: Arscii to UTF-8, each result in the function's own static buffer until its next call. */
const char *getArscii(const char *text);     /* display text, at most 255 bytes, never a split sequence; "" for null */
const char *getArscii_pkg(const char *text); /* as getArscii, every "." shown as "::" */
const char *getArsciic(int c);               /* display text of one Arscii byte (the low 8 bits of c) */
/* value in base 2..36 into dst (34 bytes always suffice); null on a bad base or dst */
char *itoa_x(int value, char *dst, int base);
void flushing_stdout(void); /* standard output unbuffered from now on */

/* UTF16 form: percent-hex UTF-16 ("%HH%HH" items, other bytes plain), results in the arena. */
extern const char *const _T_asciiToUTF16[96]; /* UTF16-form text of each byte 32..127, or null */
extern const char *const SOURCE_EXTENSION;    /* "." + byte-order mark + one unit: source files */
extern const char *const OBJ_EXTENSION;       /* "." + byte-order mark + three units: compiled files */
extern const char *const SYSTEMSEP;           /* the backslash unit "%00%5C" */
extern const char *const SOURCE_SEARCHPATH;   /* "/" + six units + "/" */
extern const char *const OBJ_SEARCHPATH;      /* "/" + six units + "/" */

const char *getcUTF16(int c); /* slot of the signed byte c, null below 32 or for an empty slot */
/* Arscii text in UTF16 form; flag keeps the first byte plain; null for null */
char *getstrUTF16(const char *text, int flag);
/* wide string of at most 259 units in a fresh 520-byte block; null for null */
arscii_wchar_t *getStrFromUTF16(const char *text);
const char *getUTF16fromAscii(const char *text); /* text itself, unchanged */
char *getDirName(const char *path);              /* copy of path cut before its last separator unit followed by "%" */
/* 1 if a separator unit ends (direction < 0) or starts at p; p-5 must lie in the text for direction < 0 */
int isUtf16formatPathSep(const char *p, int direction);
/* 1 if text ends with suffix (separator runs match as runs); 1 if either is null */
int utf16form_endsWith(const char *text, const char *suffix);

/* Wide text (UTF-16 code units) and UTF-8; out holds at least 255 bytes. 0 ok, -1 no converter (iconv's; never
   on Windows, whose own conversion calls need none), -2 failed: not valid text, or more than fits. */
int wchar_to_utf8(const arscii_wchar_t *wide, char *out); /* whole string with its terminator, at most 255 bytes */
/* at most 127 units; terminated when a unit of room is left */
int utf8_to_wchar(const char *text, arscii_wchar_t *out);

/* Texts. */
/* 1 if pattern occurs in text (an empty pattern always does), else 0; 0 for a null argument */
int contains_char_(const char *text, const char *pattern);

/* Terminal. */
int enableVTMode(void); /* 1 when standard output interprets VT escape sequences, else 0 */

/* Messages (the project's own, not a fixed name). After a runtime message whose cause is known, one line on
   standard error: "reason: " and why, standard output flushed first; nothing for null or "". */
void arscii_say_reason(const char *why);

#ifdef __cplusplus
}
#include "letter_code.hpp"
#endif

#endif
