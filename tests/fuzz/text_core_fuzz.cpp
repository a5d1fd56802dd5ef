// text_core_fuzz.cpp - libFuzzer target over the text core's readers of untrusted text and the file
// module's paths.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "arscii/arscii.h"
#include "arscii/files.h"

namespace {

std::string scratch;      // the fresh folder every file call runs in
int scratch_folder = -1;  // open on it, to enter it and to come back after kchdir
int fuzzer_folder = -1;   // the working folder libFuzzer keeps its corpus and findings in

void remove_scratch() { std::filesystem::remove_all(scratch); }

// An Arscii path naming an entry of the working folder itself: no separator byte (the only bytes
// whose letters are '/' and '\'), and not "." or "..". Calls that change files take only these.
bool stays_in_folder(const char *path) {
  return path[0] != '\0' && std::strpbrk(path, "/\\") == nullptr && std::strcmp(path, ".") != 0 &&
         std::strcmp(path, "..") != 0;
}

// The same for a wide path, as the UTF16 form's reader gives it.
bool wide_stays_in_folder(const char16_t *wide) {
  const std::u16string_view name(wide);
  return !name.empty() && name.find_first_of(u"/\\") == name.npos && name != u"." && name != u"..";
}

bool has_byte_outside_the_code(const char *path) {
  for (const char *p = path; *p != '\0'; ++p)
    if (getcUTF16(*p) == nullptr) return true;
  return false;
}

// The calls that change files, on a path that stays in the scratch folder.
void change_files(const char *text, const char *second) {
  // kmkdir and krmdir convert a path alike, so what one makes the other removes.
  if (kmkdir(text) == 0 && krmdir(text) != 0) __builtin_trap();
  kchmod(text, 0700);
  if (kchdir(text) == 0 && fchdir(scratch_folder) != 0) __builtin_trap();
  if (stays_in_folder(second)) krename(text, second);
  kremove(text);
}

// The file module on the input, in the scratch folder: calls that only look go anywhere, calls that
// change files stay inside it.
void call_file_module(const char *text, const char *second, const char16_t *wide) {
  if (fchdir(scratch_folder) != 0) __builtin_trap();
  struct stat record;
  errno = 0;
  const int access_result = kaccess(text, F_OK);
  // A byte outside the letter code fails every call on an Arscii path (with EILSEQ, or ENAMETOOLONG when
  // the path is too long before it), and only such a byte gives EILSEQ.
  const bool refused = access_result == -1 && (errno == EILSEQ || errno == ENAMETOOLONG);
  if (has_byte_outside_the_code(text) ? !refused : access_result == -1 && errno == EILSEQ) __builtin_trap();
  kstat(text, &record);
  isaccessFile(text, F_OK);

  if (wide_stays_in_folder(wide)) {
    if (std::FILE *f = openFile(text, "r")) std::fclose(f);
  }
  if (stays_in_folder(text)) change_files(text, second);
  if (fchdir(fuzzer_folder) != 0) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  // Malformed UTF16 form is reported on standard output; the fuzzer has no use for it.
  if (std::freopen("/dev/null", "w", stdout) == nullptr) return 1;
  scratch = (std::filesystem::temp_directory_path() / "text_core_fuzz-XXXXXX").string();
  if (mkdtemp(scratch.data()) == nullptr) return 1;
  scratch_folder = open(scratch.c_str(), O_RDONLY | O_DIRECTORY);
  fuzzer_folder = open(".", O_RDONLY | O_DIRECTORY);
  if (scratch_folder < 0 || fuzzer_folder < 0) return 1;
  std::atexit(remove_scratch);
  return 0;
}

// The input is split at its NULs: the first part is the text, the second a suffix to test it with
// (and a second path for the file calls that take two).
// Each part is an exact heap copy, so a read past its terminator is caught.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const char *begin = reinterpret_cast<const char *>(data);
  const char *end = begin + size;
  const char *split = std::find(begin, end, '\0');
  std::vector<char> text(begin, split);
  text.push_back('\0');
  const char *rest = split == end ? end : split + 1;
  std::vector<char> suffix(rest, std::find(rest, end, '\0'));
  suffix.push_back('\0');

  const char *shown = getArscii(text.data());
  if (std::strlen(shown) > 255) __builtin_trap();
  getArscii_pkg(text.data());
  getArsciic(text[0]);

  const char16_t *wide = getStrFromUTF16(text.data());
  size_t units = 0;
  while (wide[units] != 0) ++units;
  if (units > 259) __builtin_trap();

  const char *dir = getDirName(text.data());
  if (std::strncmp(dir, text.data(), std::strlen(dir)) != 0) __builtin_trap();  // always a prefix
  utf16form_endsWith(text.data(), suffix.data());
  if (utf16form_endsWith(text.data(), text.data()) != 1) __builtin_trap();

  call_file_module(text.data(), suffix.data(), wide);
  return 0;
}
