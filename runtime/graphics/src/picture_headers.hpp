// picture_headers.hpp - the sizes the headers of BMP, ICO, CUR, JPEG, PCX, PNM, TIFF, XV, WebP, QOI and TGA files
// declare, read as SDL 2.26 and SDL_image 2.6.3 read them, and the refusals read from those headers alone.
//
// The loaders make their picture at the declared size before they read a pixel (and SDL clears it), so a few
// header bytes can ask for gigabytes: each check refuses a size larger than largest (size_refusal). Each takes
// the reader at the file's first byte, once the loader's own test has taken the file.
#pragma once

#include <string>

#include "byte_reader.hpp"
#include "picture_size.hpp"

namespace graphics {

std::string bmp_refusal(ByteReader in, Extent largest);
std::string icon_refusal(ByteReader in, Extent largest);  // ICO and CUR
std::string jpeg_refusal(ByteReader in, Extent largest);
// Also a negative line length, which the loader allocates as a size near 2^64.
std::string pcx_refusal(ByteReader in, Extent largest);
std::string pnm_refusal(ByteReader in, Extent largest);
std::string tiff_refusal(ByteReader in, Extent largest);
std::string xv_refusal(ByteReader in, Extent largest);
std::string webp_refusal(ByteReader in, Extent largest);
// Also data too short to cover the picture: the loader fills what the data does not, one pixel at a time.
std::string qoi_refusal(ByteReader in, Extent largest);
std::string tga_refusal(ByteReader in, Extent largest);

}  // namespace graphics
