// xcf_check.hpp - the GIMP XCF files SDL_image 2.6.3's loader must not be given, told from their bytes.
#pragma once

#include <string>

#include "byte_reader.hpp"
#include "picture_size.hpp"

namespace graphics {

// Why a file that starts "gimp xcf " must not reach SDL_image 2.6.3's XCF loader, or empty. The file is walked as
// the loader walks it: the header (refused by size_refusal when larger than largest), the picture's properties,
// its layers (last first), each layer's hierarchy, first level and tiles (uncompressed or RLE), then its channels.
// Refused: a colour table of more than 256 colours anywhere (the loader allocates three bytes a colour unchecked),
// of no colours in the picture's properties, or in a channel's (the loader leaks them); a compression property
// without its value; a name whose length has its top bit set; a layer without its offsets (the loader blits it
// where memory left them), or placed or sized where SDL's blit clipping wraps round; an offset past the end of
// the file (a tile's end too); a tile whose data is shorter than the pixels the loader reads of it, or an RLE tile
// whose data ends before its pixels; an indexed layer of one or two bytes a pixel without the picture's colour
// table, or with a pixel past it; a layer of two bytes a pixel in a picture neither indexed nor grey (the loader
// leaks its tile); a layer offset or a tile offset of a level read twice, or structures read twice in part (the
// loader then walks the same lists again and again); and more than 2^30 pixels of work: every tile costs its
// pixels and the bytes the loader copies of it, every layer the part of the picture it is blitted on, every
// channel a fill and a blit of the whole picture. A file that ends inside its header or its lists is the loader's
// to report: it reads zeros there, as this walk does.
std::string xcf_refusal(ByteReader in, Extent largest);

}  // namespace graphics
