// platform_posix.cpp - what the tests need of a POSIX system.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform.hpp"

namespace fs = std::filesystem;

// The leak checker's switches and the allocator's count, present only in sanitized builds.
extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));
extern "C" std::size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

// mkdtemp replaces the six X's in place with a suffix of its own and creates the folder, readable
// only by its owner; on failure it returns null and the caller gets an empty path.
fs::path testing_support::make_temporary_folder() {
  std::string name = (fs::temp_directory_path() / "arscii-files-XXXXXX").string();
  return mkdtemp(name.data()) ? fs::path(name) : fs::path();
}

void testing_support::remove_temporary_folder(const fs::path &folder) { fs::remove_all(folder); }

fs::perms testing_support::creation_mask() {
  // The mask can only be read by setting it, so it is set to 0 and at once put back as it was.
  const mode_t mask = umask(0);
  umask(mask);
  return static_cast<fs::perms>(mask);
}

fs::perms testing_support::permissions_after_chmod(int mode) { return static_cast<fs::perms>(mode & 0777); }

long long testing_support::memory_in_use() {
  // The weak symbol's address is null unless a sanitizer runtime is linked in, which is how the
  // two measures are told apart.
  if (__sanitizer_get_current_allocated_bytes) return static_cast<long long>(__sanitizer_get_current_allocated_bytes());
  long long pages = 0, resident = 0;
  // statm holds the total size in pages, then the resident pages: 2500 resident pages of 4096
  // bytes give 10240000. If the file cannot be read, resident stays 0.
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

int testing_support::mappings_of(const fs::path &file) {
  // The kernel writes each mapping's resolved path, so the file is resolved the same way;
  // canonical throws when the file does not exist.
  const std::string path = fs::canonical(file).string();
  std::ifstream maps("/proc/self/maps");
  int count = 0;
  for (std::string line; std::getline(maps, line);)
    if (line.size() > path.size() && line.compare(line.size() - path.size(), path.size(), path) == 0) ++count;
  return count;
}

std::FILE *testing_support::open_scratch_file() { return std::tmpfile(); }  // glibc's names are unique

std::vector<std::string> testing_support::special_files(const fs::path &folder) {
  const std::string fifo = (folder / "fifo").string();
  // Fails when the name exists already, leaving the list empty.
  if (mkfifo(fifo.c_str(), 0600) != 0) return {};
  return {"/dev/zero", "/dev/urandom", fifo};
}

bool testing_support::open_pipe(int (&fds)[2]) { return pipe(fds) == 0; }

testing_support::LeaksIgnored::LeaksIgnored() {
  // Both switches are skipped in builds without the leak checker, where the weak symbols are null.
  if (__lsan_disable) __lsan_disable();
}

testing_support::LeaksIgnored::~LeaksIgnored() {
  if (__lsan_enable) __lsan_enable();
}
