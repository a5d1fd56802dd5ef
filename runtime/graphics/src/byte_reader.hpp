// byte_reader.hpp - the one cursor every media check reads a file's bytes with: the file read whole into memory,
// read forward, never past its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace graphics {

// A read past the end gives 0 for what is missing, stops at the end and sets ran_out: a check reads on as if
// nothing were wrong and looks at ran_out when the end matters to it. Every read moves forward.
struct ByteReader {
  const unsigned char *bytes;
  size_t size;
  size_t at = 0;
  bool ran_out = false;

  size_t left() const { return size - at; }
  bool at_end() const { return at >= size; }

  // Whether the bytes at the cursor are magic; the cursor stays.
  bool sees(std::string_view magic) const {
    return left() >= magic.size() && std::memcmp(bytes + at, magic.data(), magic.size()) == 0;
  }

  unsigned u8() {
    if (at < size) return bytes[at++];
    ran_out = true;
    return 0;
  }

  // n bytes (at most 4) as one number, the first byte the most significant (big) or the least (little).
  uint32_t big(int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = v << 8 | u8();
    return v;
  }
  uint32_t little(int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v |= static_cast<uint32_t>(u8()) << 8 * i;
    return v;
  }

  // A MIDI variable-length number: seven bits a byte, the top bit set on every byte but the last; at most four.
  uint32_t varying() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      const unsigned b = u8();
      v = v << 7 | (b & 0x7F);
      if ((b & 0x80) == 0 || ran_out) break;
    }
    return v;
  }

  void skip(size_t n) {
    if (n > left()) {
      at = size;
      ran_out = true;
    } else {
      at += n;
    }
  }

  // Moves to the next byte c, true; or to the end, false.
  bool find(unsigned char c) {
    const void *found = at < size ? std::memchr(bytes + at, c, size - at) : nullptr;
    at = found != nullptr ? static_cast<size_t>(static_cast<const unsigned char *>(found) - bytes) : size;
    return found != nullptr;
  }

  // GIF sub-blocks up to the empty one that ends them, their data appended to data (or dropped for null).
  void sub_blocks(std::vector<unsigned char> *data) {
    for (unsigned length = u8(); length != 0 && !ran_out; length = u8()) {
      const size_t taken = length < left() ? length : left();
      if (data != nullptr) data->insert(data->end(), bytes + at, bytes + at + taken);
      skip(length);
    }
  }
};

}  // namespace graphics
