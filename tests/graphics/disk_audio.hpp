// disk_audio.hpp - what SDL's disk audio driver wrote: the sound a device played, as a file.
#pragma once

#include <filesystem>
#include <functional>

// Lets the device play for two seconds, closes it with close, then says whether the driver's file holds a sample
// that is not silence. The file is read only once the device is closed: on Windows SDL opens it for writing
// with no sharing, so no reader can open it while the device plays.
bool disk_audio_heard(const std::filesystem::path &file, const std::function<void()> &close);
