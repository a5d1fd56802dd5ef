// disk_audio.cpp - what SDL's disk audio driver wrote: the sound a device played, as a file.
#include "disk_audio.hpp"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

bool disk_audio_heard(const std::filesystem::path &file, const std::function<void()> &close) {
  std::this_thread::sleep_for(std::chrono::seconds(2));
  close();
  std::ifstream in(file, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return std::any_of(bytes.begin(), bytes.end(), [](char b) { return b != 0; });
}
