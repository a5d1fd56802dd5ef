// platform.hpp - what the tests need of the system they run on, each made once per system
// (platform_posix.cpp, platform_windows.cpp), and the one flag a table row tells the systems apart by.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

#ifdef _WIN32
inline constexpr bool kOnWindows = true;
#else
inline constexpr bool kOnWindows = false;
#endif

// What a case expects where the two systems answer differently: a row of a table, never a copy of a test.
template <typename T>
constexpr T on_system(T posix, T windows) {
  return kOnWindows ? windows : posix;
}

// A new, empty folder of this process's own under the system's temporary folder, and its removal with
// everything in it, however long the paths inside (Windows' own calls stop at 260 characters).
std::filesystem::path make_temporary_folder();
void remove_temporary_folder(const std::filesystem::path &folder);

// The permission bits the system takes away from files and folders as they are made (the umask; none on
// Windows, where a file or a folder is made writable by everyone).
std::filesystem::perms creation_mask();

// The permission bits a file shows after _wchmod(mode) made the system's own way: all nine on POSIX;
// on Windows only the owner's write bit counts, giving a writable (0666) or read-only (0444) file.
std::filesystem::perms permissions_after_chmod(int mode);

// The memory the process keeps: under AddressSanitizer, whose quarantine keeps freed blocks on purpose,
// the bytes allocated and not freed; else the resident size (POSIX) or the private bytes (Windows).
long long memory_in_use();

// Names of files that are no regular files, which a reader must refuse before it opens them: on POSIX the
// devices /dev/zero and /dev/urandom (reading never ends) and a FIFO nobody writes, made in folder (opening
// it never returns); on Windows the devices NUL and CON (the console, whose reading waits for a person).
// Empty when the FIFO could not be made.
std::vector<std::string> special_files(const std::filesystem::path &folder);

// The reason the runtime gives for refusing one of them: POSIX's stat calls each no regular file, while Windows'
// C library finds no file by a device's name (a folder is no regular file on both).
inline constexpr const char *kSpecialFileReason =
    on_system("reason: not a regular file\n", "reason: No such file or directory\n");

// How many times the file is mapped into this process's memory (FreeType maps a font file once for each face
// it opens): from /proc/self/maps on Linux, from the system's names of the mapped views on Windows.
int mappings_of(const std::filesystem::path &file);

// A pipe: fds[0] its read end, fds[1] its write end. On Windows the read end is in text mode, as a console
// program's standard input is ("\r\n" reads as "\n", and Ctrl-Z ends the input). False when refused.
bool open_pipe(int (&fds)[2]);

// A new, empty file open for reading and writing in binary, removed when closed, which no other process can
// open too. Windows' tmpfile() cannot promise that: its names come from a clock count shared by every
// process in the temporary folder, so two tests starting together can pick the same one, and the second
// gets null (or the first one's file).
std::FILE *open_scratch_file();

// Keeps the leak checker, where there is one, from reporting what the system's library keeps on purpose.
class LeaksIgnored {
 public:
  LeaksIgnored();
  ~LeaksIgnored();
  LeaksIgnored(const LeaksIgnored &) = delete;
  LeaksIgnored &operator=(const LeaksIgnored &) = delete;
};

}  // namespace testing_support
