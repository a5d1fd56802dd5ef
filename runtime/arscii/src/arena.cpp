// arena.cpp - the arena: bump allocation from blocks that are never freed.
#include "arena.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "arscii/arscii.h"
#include "messages.hpp"

namespace {

char *avail = nullptr;  // next free byte of the current block
char *limit = nullptr;  // first byte past the current block

// Past its last byte, at an aligned spot, each block keeps a pointer into the block before it:
// abandoned blocks stay reachable until the process ends, as arena memory is meant to, so a
// leak checker sees live memory rather than lost memory.
using BlockLink = char *;
constexpr long long kLinkAlign = alignof(BlockLink);

constexpr long long kBlockExtra = 4096;  // every block carries this much beyond the request that opened it

// Callers of the arena have no error path: an impossible request ends the process, loudly.
[[noreturn]] void arena_fail(const char *why, long long len) {
  std::fprintf(stderr, arscii::kArenaFailed, why, len);
  std::abort();
}

}  // namespace

extern "C" char *alloc(int len) {
  if (len < 0) arena_fail("negative length", len);
  // Rounded in 64 bits: INT_MAX rounds up past the int range.
  const long long rounded = (static_cast<long long>(len) + 3) & ~3LL;
  if (rounded >= limit - avail) {  // equal opens a new block too: a block is never filled to its last byte
    const long long size = rounded + kBlockExtra;
    const long long link_offset = (size + kLinkAlign - 1) & ~(kLinkAlign - 1);
    char *block = static_cast<char *>(std::malloc(static_cast<std::size_t>(link_offset) + sizeof(BlockLink)));
    if (block == nullptr) arena_fail("out of memory", size);
    const BlockLink previous = limit;
    std::memcpy(block + link_offset, &previous, sizeof previous);
    avail = block;
    limit = block + size;
  }
  char *result = avail;
  avail += rounded;
  return result;
}

char *arscii::arena_take(std::size_t size) {
  if (size > INT32_MAX) arena_fail("request too large", static_cast<long long>(size));
  return alloc(static_cast<int>(size));
}

extern "C" char *strsave(const char *s) {
  const std::size_t size = std::strlen(s) + 1;
  return static_cast<char *>(std::memcpy(arscii::arena_take(size), s, size));
}
