// media_check.hpp - what the picture and music loaders must not be given, told from a file's bytes before anything
// is decoded: GIF, XPM and LBM files whose malformed data crashes SDL_image 2.6.3, pictures larger than a texture can
// hold, and MIDI songs SDL_mixer would loop without end. draw_image and sound_load both read a file whole
// (media_file.hpp), check its bytes here with one ByteReader (byte_reader.hpp), then decode those same bytes.
#pragma once

#include <cstddef>
#include <string>

namespace graphics {

struct Extent {
  long long w, h;
};

// Why a picture this large is refused, or empty when it fits within largest.
std::string size_refusal(Extent picture, Extent largest);

// Why the file's bytes must not reach the picture loader, or empty. The bytes are read as SDL_image 2.6.3 reads
// them. A GIF is refused when the picture data of the image the loader decodes (the first it makes a picture of)
// uses a code its table does not hold yet, among the codes the loader reads: its table would then loop and its
// stack overrun. An XPM is refused when a pixel names no colour of its table, a row or colour line is too short
// for its characters, or its sizes overflow the loader's arithmetic. An LBM is refused when its palette would be
// repeated past the loader's 256 colours, or a HAM picture's colours looked up past it. PNG, GIF, XPM and LBM are
// measured here against largest; other formats once decoded. An XCF is measured and walked as xcf_check.hpp says.
std::string picture_refusal(const unsigned char *bytes, size_t size, Extent largest);

// Why the file's bytes must not reach the music loader, or empty. midi: the mixer takes them for a MIDI song (by
// the file's name or its content). A MIDI song none of whose tracks lasts a tick is refused: played looping,
// SDL_mixer's audio thread starts it again without end and the next sound_quit never returns.
std::string music_refusal(const unsigned char *bytes, size_t size, bool midi);

}  // namespace graphics
