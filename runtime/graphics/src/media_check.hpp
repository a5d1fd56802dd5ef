// media_check.hpp - what the picture and music loaders must not be given, told from a file's bytes before anything
// is decoded: pictures whose malformed data crashes or stalls SDL_image 2.6.3, pictures larger than a texture can
// hold, MIDI songs SDL_mixer would loop without end and FLAC streams it would lose memory on. draw_image and sound_load both read a file whole
// (media_file.hpp), check its bytes here with one ByteReader (byte_reader.hpp), then decode those same bytes.
#pragma once

#include <cstddef>
#include <string>

#include "picture_size.hpp"

namespace graphics {

// Why the file's bytes must not reach the picture loader, or empty. The bytes are read as SDL_image 2.6.3 reads
// them, by the loader it would choose: the first whose test takes them, or TGA's for a type (the name's extension)
// of "tga". A GIF is refused when the picture data of the image the loader decodes (the first it makes a picture
// of) uses a code its table does not hold yet, among the codes the loader reads: its table would then loop and its
// stack overrun. An XPM is refused when a pixel names no colour of its table, a row or colour line is too short
// for its characters, or its sizes overflow the loader's arithmetic. An LBM is refused when its palette would be
// repeated past the loader's 256 colours, or a HAM picture's colours looked up past it. An SVG (SDL_image tries it
// before XPM, so an XPM holding "<svg" is one) is judged by svg_refusal (svg_check.hpp), an XCF measured and walked
// as xcf_check.hpp says. A picture whose header declares a size larger than largest is refused before the loader
// allocates for it (picture_headers.hpp); the rest are measured once decoded.
std::string picture_refusal(const unsigned char *bytes, size_t size, const char *type, Extent largest);

// What the mixer takes a song's bytes for, by the file's name or else its content: the songs with a check here.
enum class Song { kMidi, kFlac, kOther };

// Why the file's bytes must not reach the music loader, or empty. A MIDI song none of whose tracks lasts a tick is
// refused: played looping, SDL_mixer's audio thread starts it again without end and the next sound_quit never
// returns. A FLAC stream of more than one STREAMINFO block, or whose metadata after it runs past the end of the
// file, is refused: SDL_mixer 2.6.2 makes an audio stream for the first and loses it to the second, or when libFLAC
// fails on the rest. A WAVE or AIFF file of no channels (or 256, which the decoder keeps in a byte) is refused: the
// decoder divides by its sample size of no bytes.
std::string music_refusal(const unsigned char *bytes, size_t size, Song song);

}  // namespace graphics
