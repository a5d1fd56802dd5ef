// effect_check.cpp - VOC blocks, AIFF and 8SVX chunks and WAVE formats walked as SDL_mixer's and SDL's loaders walk
// them, for effect_refusal.
#include "effect_check.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "byte_reader.hpp"
#include "media_check.hpp"

namespace graphics {
namespace {

// What the loader hands the mixer: its decoded bytes, and the slowest sample rate among them (0 for none known).
struct Decoded {
  uint64_t bytes = 0;
  uint64_t slowest = std::numeric_limits<uint64_t>::max();
  void add(uint64_t n, uint64_t rate) {
    bytes += n;
    if (rate != 0) slowest = std::min(slowest, rate);
  }
};

// The mixer converts into a buffer of the decoded length times SDL's growth, which it counts in an int: at most 16
// for the sample format and the channels, times the ratio of the rates rounded up.
std::string conversion_refusal(const Decoded &decoded, int device_rate) {
  if (decoded.bytes == 0 || decoded.slowest == std::numeric_limits<uint64_t>::max()) return {};
  const uint64_t growth = 16 * ((static_cast<uint64_t>(device_rate) + decoded.slowest - 1) / decoded.slowest);
  if (decoded.bytes < (uint64_t{1} << 31) / growth) return {};
  return "the sound is too long for the mixer to convert at its rate";
}

enum VocBlock : unsigned { kEnd, kData, kContinued, kSilence, kMarker, kText, kLoop, kLoopEnd, kExtended, kData16 };
constexpr uint32_t kNoRate = 0xFFFFFFFF;  // the loader's mark for no rate code read yet
constexpr const char *kVocCut = "VOC block cut short";
constexpr const char *kVocRates = "VOC sample rate zero or changing from block to block";
constexpr const char *kVocSize = "VOC samples of another size than 8 or 16 bits";

// Every block as load_voc.c reads it: the bytes it reads of each must be there, and whatever makes it fail once it
// has started (a rate code of zero or another than before, another sample size) is refused here, as is silence
// that it would scale by a rate code of 256.
std::string voc_refusal(ByteReader r, Decoded &decoded) {
  r.skip(20);
  r.at = std::min<size_t>(r.little(2), r.size);  // the first block, where the header says
  uint32_t rate_code = kNoRate;
  uint64_t hertz = 0;
  bool extended = false;  // an extended block gave the rate of the data block after it
  while (!r.at_end()) {
    const unsigned type = r.u8();
    if (type == kEnd) break;
    const uint32_t length = r.little(3);
    if (r.ran_out) break;  // the loader takes a cut block header for the end
    switch (type) {
      case kData: {
        if (length < 2 || r.left() < length) return kVocCut;
        const unsigned code = r.u8();
        if (r.u8() != 0) return kVocSize;
        if (!extended) {
          if (code == 0 || (rate_code != kNoRate && code != rate_code)) return kVocRates;
          rate_code = code;
          hertz = static_cast<uint16_t>(1000000.0 / (256 - code));
        }
        extended = false;
        decoded.add(length - 2, hertz);
        r.skip(length - 2);
        break;
      }
      case kData16: {
        if (length < 12 || r.left() < length) return kVocCut;
        const uint32_t rate = r.little(4);
        if (rate == 0 || (rate_code != kNoRate && rate != rate_code)) return kVocRates;
        rate_code = rate;
        hertz = rate;
        if (const unsigned bits = r.u8(); bits != 8 && bits != 16) return kVocSize;
        r.skip(7);  // the channels and six bytes kept for later
        decoded.add(length - 12, hertz);
        r.skip(length - 12);
        break;
      }
      case kContinued:
        if (r.left() < length) return kVocCut;
        decoded.add(length, hertz);
        r.skip(length);
        break;
      case kSilence: {
        if (r.left() < 3) return kVocCut;
        uint32_t period = r.little(2);
        const unsigned code = r.u8();
        if (code == 0) return kVocRates;
        if (rate_code == kNoRate || code == rate_code) {
          rate_code = code;
        } else {
          if (rate_code == 256) return "VOC silence after a rate code of 256";
          period = static_cast<uint16_t>(
              static_cast<uint32_t>(static_cast<int>(period) * (256 - static_cast<int>(code))) / (256u - rate_code));
        }
        decoded.add(uint64_t{period} + 1, hertz);
        break;
      }
      case kExtended: {
        if (r.left() < 4) return kVocCut;
        const uint32_t rate = r.little(2);
        if (rate == 0 || (rate_code != kNoRate && rate != rate_code)) return kVocRates;
        rate_code = rate;
        if (r.u8() != 0) return kVocSize;
        hertz = 256000000 / (65536 - rate) / (r.u8() != 0 ? 2 : 1);
        extended = true;
        break;
      }
      case kMarker:  // the loader reads the marker's two bytes, then skips the length again
        if (r.left() < uint64_t{2} + length) return kVocCut;
        r.skip(uint64_t{2} + length);
        break;
      default:  // text, loops and the rest, skipped
        if (r.left() < length) return kVocCut;
        r.skip(length);
    }
  }
  return {};
}

// An AIFF sample rate, an 80-bit float, as a whole number of hertz; 0 for none.
uint64_t aiff_rate(ByteReader &r) {
  const int exponent = static_cast<int>(r.big(2) & 0x7FFF) - 16383;
  const uint32_t mantissa = r.big(4);
  r.skip(4);
  return exponent < 0 || exponent > 31 ? 0 : mantissa >> (31 - exponent);
}

// The chunks as load_aiff.c reads them, until it has what it needs: a COMM it reads whole, sound data within the file.
std::string form_refusal(ByteReader r, Decoded &decoded) {
  r.skip(4);
  const bool length_as_kind = r.big(4) == 0x46464941;  // the loader takes a length read as "AIFF" for the kind
  const bool aiff = length_as_kind || r.sees("AIFF");
  if (!aiff && !r.sees("8SVX")) return {};  // the loader says why
  r.at = length_as_kind ? 8 : 12;
  bool comm = false, ssnd = false, vhdr = false, body = false;
  unsigned channels = 0, bits = 0;
  uint64_t samples = 0, start = 0, rate = 0;
  while (aiff ? !(comm && ssnd) : !(vhdr && body)) {
    if (r.left() < 8) break;  // the loader reads nothing more: a length of 0 ends its walk
    const bool is_comm = r.sees("COMM"), is_ssnd = r.sees("SSND"), is_vhdr = r.sees("VHDR"), is_body = r.sees("BODY");
    r.skip(4);
    const uint32_t length = r.big(4);
    if (length == 0) break;
    const size_t data = r.at;
    if (is_comm) {
      if (length < 18 || r.left() < 18) return "AIFF COMM chunk cut short";
      channels = r.big(2);
      samples = r.big(4);
      bits = r.big(2);
      rate = aiff_rate(r);
      comm = true;
    } else if (is_ssnd) {
      if (r.left() < 8) return "AIFF SSND chunk cut short";
      start = data + 8 + r.big(4);
      ssnd = true;
    } else if (is_vhdr) {
      if (r.left() < 14) return "8SVX VHDR chunk cut short";
      r.skip(12);
      rate = r.big(2);
      channels = 1;
      bits = 8;
      vhdr = true;
    } else if (is_body) {
      samples = length;
      start = data;
      body = true;
    }
    r.at = std::min<uint64_t>(data + uint64_t{length} + (length & 1), r.size);
  }
  if (!(aiff ? comm && ssnd : vhdr && body) || (bits != 8 && bits != 16)) return {};  // the loader says why
  const uint64_t bytes = uint64_t{channels} * samples * (bits / 8);
  if (start > r.size || bytes > r.size - start) return "AIFF sound data runs past the end of the file";
  decoded.add(bytes, rate);
  return {};
}

// The rate and the data of a WAVE file, each format's samples grown to SDL's 16-bit ones: A-law and mu-law twice,
// ADPCM and the rest at most four times.
void wave_size(ByteReader r, Decoded &decoded) {
  r.skip(12);
  uint64_t rate = 0, growth = 4;
  while (r.left() >= 8) {
    const bool is_format = r.sees("fmt "), is_data = r.sees("data");
    r.skip(4);
    const uint32_t length = r.little(4);
    if (is_data) {
      decoded.add(std::min<uint64_t>(length, r.left()) * growth, rate);
      return;
    }
    if (is_format && length >= 16 && r.left() >= 16) {
      const unsigned tag = r.little(2);
      growth = tag == 1 || tag == 3 ? 1 : tag == 6 || tag == 7 ? 2 : 4;
      r.skip(2);
      rate = r.little(4);
      r.skip(length - 8);
    } else {
      r.skip(length);
    }
    r.skip(length & 1);
  }
}

}  // namespace

std::string effect_refusal(const unsigned char *bytes, size_t size, int device_rate) {
  const ByteReader r{bytes, size};
  Decoded decoded;
  std::string why;
  if (r.sees("Crea"))
    why = voc_refusal(r, decoded);
  else if (r.sees("FORM"))
    why = form_refusal(r, decoded);
  else if (r.sees("RIFF"))
    wave_size(r, decoded);
  else if (r.sees("fLaC"))
    why = music_refusal(bytes, size, Song::kFlac);
  return why.empty() ? conversion_refusal(decoded, device_rate) : why;
}

}  // namespace graphics
