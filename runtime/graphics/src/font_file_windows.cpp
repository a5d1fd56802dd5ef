// font_file_windows.cpp - a font file opened for FreeType on Windows: named in UTF-16, mapped into memory.
#include <windows.h>

#include <cstdlib>
#include <string>

#include "font_file.hpp"
#include "wide_name_windows.hpp"

namespace graphics {
namespace {

// FreeType calls this once the face no longer needs the file: the view is unmapped and the stream freed.
void unmap_stream(FT_Stream stream) {
  UnmapViewOfFile(stream->base);
  std::free(stream);
}

}  // namespace

FT_Error open_font_face(FT_Library library, const char *path, FT_Face *face) {
  const std::wstring name = wide_name(path);
  if (name.empty()) return FT_Err_Cannot_Open_Resource;
  HANDLE file =
      CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return FT_Err_Cannot_Open_Resource;
  LARGE_INTEGER size{};
  HANDLE mapping = nullptr;
  if (GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.QuadPart <= 0x7FFFFFFF)
    mapping = CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
  CloseHandle(file);  // the mapping keeps what it needs of the file
  if (mapping == nullptr) return FT_Err_Cannot_Open_Stream;
  void *view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
  CloseHandle(mapping);  // and the view keeps the mapping
  auto *stream = static_cast<FT_Stream>(std::calloc(1, sizeof(FT_StreamRec)));
  if (view == nullptr || stream == nullptr) {
    if (view != nullptr) UnmapViewOfFile(view);
    std::free(stream);
    return FT_Err_Cannot_Open_Stream;
  }
  stream->base = static_cast<unsigned char *>(view);  // a stream of memory: no read function
  stream->size = static_cast<unsigned long>(size.QuadPart);
  stream->close = unmap_stream;
  FT_Open_Args args{};
  args.flags = FT_OPEN_STREAM;
  args.stream = stream;
  return FT_Open_Face(library, &args, 0, face);  // closes the stream itself, whether or not the face opens
}

}  // namespace graphics
