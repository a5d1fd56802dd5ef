// media_file.hpp - the files draw_image and sound_load read: only regular files, read whole.
#pragma once

#include <string>
#include <vector>

namespace graphics {

// The bytes of the regular file at path. A device, a pipe or a folder is refused before it is opened
// (reading /dev/zero never ends, a pipe may never answer), and so is a file of more than 2 GiB, more
// than SDL reads from memory: false, with why in plain words or in strerror's.
bool read_media_file(const char *path, std::vector<unsigned char> &bytes, std::string &why);

}  // namespace graphics
