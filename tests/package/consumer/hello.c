/* hello.c - the text core from C: the header's names are unmangled. */
#include <arscii/arscii.h>
#include <stdio.h>

int main(void) {
  printf("%s\n", getArscii("byt"));
  return 0;
}
