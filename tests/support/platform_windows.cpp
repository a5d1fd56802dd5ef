// platform_windows.cpp - what the tests need of Windows.
#include <windows.h>
#include <psapi.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <atomic>
#include <random>
#include <string>

#include "platform.hpp"

namespace fs = std::filesystem;

fs::path testing_support::make_temporary_folder() {
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path folder = fs::temp_directory_path() / ("arscii-files-" + std::to_string(random()));
    std::error_code error;
    if (fs::create_directory(folder, error)) return folder;  // false: it was there already
  }
  return {};
}

namespace {

// Removes the folder and everything in it through the system's own listing; path carries the "\\?\"
// prefix, which takes a path past 260 characters to the system as it is.
void remove_tree(const std::wstring &path) {
  WIN32_FIND_DATAW entry;
  const HANDLE listing = FindFirstFileW((path + L"\\*").c_str(), &entry);
  if (listing != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = entry.cFileName;
      if (name == L"." || name == L"..") continue;
      const std::wstring inside = path + L"\\" + name;
      if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        remove_tree(inside);
      } else {
        SetFileAttributesW(inside.c_str(), FILE_ATTRIBUTE_NORMAL);  // a read-only file too
        DeleteFileW(inside.c_str());
      }
    } while (FindNextFileW(listing, &entry));
    FindClose(listing);
  }
  RemoveDirectoryW(path.c_str());
}

}  // namespace

void testing_support::remove_temporary_folder(const fs::path &folder) {
  remove_tree(L"\\\\?\\" + fs::absolute(folder).make_preferred().wstring());
}

fs::perms testing_support::creation_mask() { return fs::perms::none; }

fs::perms testing_support::permissions_after_chmod(int mode) {
  return static_cast<fs::perms>(mode & _S_IWRITE ? 0666 : 0444);
}

long long testing_support::memory_in_use() {
  PROCESS_MEMORY_COUNTERS_EX counters{};
  counters.cb = sizeof counters;
  if (!GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS *>(&counters),
                            sizeof counters))
    return -1;
  return static_cast<long long>(counters.PrivateUsage);
}

// The system names a mapped file by its volume's device and the path on that volume: the file matches where that
// name ends with its path after the drive, each view counted once (at the start of its allocation).
int testing_support::mappings_of(const fs::path &file) {
  const std::wstring on_volume = L"\\" + fs::absolute(file).make_preferred().relative_path().wstring();
  int count = 0;
  MEMORY_BASIC_INFORMATION region;
  for (const char *at = nullptr; VirtualQuery(at, &region, sizeof region) == sizeof region;
       at = static_cast<const char *>(region.BaseAddress) + region.RegionSize) {
    if (region.Type != MEM_MAPPED || region.BaseAddress != region.AllocationBase) continue;
    wchar_t name[4 * MAX_PATH];
    const DWORD length = GetMappedFileNameW(GetCurrentProcess(), region.BaseAddress, name, 4 * MAX_PATH);
    if (length > on_volume.size() && _wcsicmp(name + length - on_volume.size(), on_volume.c_str()) == 0) ++count;
  }
  return count;
}

std::vector<std::string> testing_support::special_files(const fs::path &) { return {"NUL", "CON"}; }

// The bytes go in as they are; the reading end translates them as a console program's standard input does.
bool testing_support::open_pipe(int (&fds)[2]) {
  return _pipe(fds, 65536, _O_BINARY) == 0 && _setmode(fds[0], _O_TEXT) != -1;
}

// Named by this process's id and a count of its own, and made only if new: no other process comes to it.
std::FILE *testing_support::open_scratch_file() {
  static std::atomic<unsigned> made{0};
  wchar_t folder[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
  if (length == 0 || length > MAX_PATH) return nullptr;
  const std::wstring name = std::wstring(folder) + L"arscii-scratch-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                            std::to_wstring(made++);
  const HANDLE file = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) return nullptr;
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDWR | _O_BINARY);
  if (fd < 0) {
    CloseHandle(file);
    return nullptr;
  }
  std::FILE *stream = _fdopen(fd, "w+b");
  if (stream == nullptr) _close(fd);
  return stream;
}

testing_support::LeaksIgnored::LeaksIgnored() = default;

testing_support::LeaksIgnored::~LeaksIgnored() = default;
