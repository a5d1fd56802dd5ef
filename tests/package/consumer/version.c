/* version.c - the version a program tests at compile time is the installed package's version. */
#include <arscii/version.h>
#include <stdio.h>
#include <string.h>

#if ARSCII_RUNTIME_VERSION != ARSCII_RUNTIME_VERSION_NUMBER(ARSCII_RUNTIME_VERSION_MAJOR, \
                                                            ARSCII_RUNTIME_VERSION_MINOR, \
                                                            ARSCII_RUNTIME_VERSION_PATCH)
#error "ARSCII_RUNTIME_VERSION disagrees with its parts"
#endif

int main(void) {
  printf("%s\n", ARSCII_RUNTIME_VERSION_STRING);
  return strcmp(ARSCII_RUNTIME_VERSION_STRING, PACKAGE_VERSION) == 0 ? 0 : 1;
}
