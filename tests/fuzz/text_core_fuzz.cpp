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
#include <string_view>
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

// The display text as the letter code defines it, one byte at a time: the conversions' tables must give exactly
// this. A byte from 33 to 126 (as a signed byte) shows its letter; every other byte stands for itself. The cut at
// 255 bytes splits no sequence, nor a UTF-8 character passed through.
std::string display_reference(const char *text, bool dots_as_colons) {
  std::string out;
  size_t lead = std::string::npos;  // where the UTF-8 character last passed through starts in out, if any
  size_t needed = 0;                // and how many bytes it takes
  for (const char *p = text; *p != '\0'; ++p) {
    const int b = static_cast<signed char>(*p);
    const auto u = static_cast<unsigned char>(*p);
    std::string sequence(1, *p);
    bool passed = true;
    if (dots_as_colons && *p == '.')
      sequence = "::", passed = false;
    else if (b > 32 && b != 127) {
      const char32_t cp = arscii::kCodePoints[b - arscii::kFirstLetterByte];
      sequence = cp < 0x80 ? std::string(1, static_cast<char>(cp))
                           : std::string{static_cast<char>(0xC0 | cp >> 6), static_cast<char>(0x80 | (cp & 0x3F))};
      passed = false;
    }
    if (out.size() + sequence.size() > 255) {  // never a split sequence, nor a character passed through split
      if (passed && (u & 0xC0) == 0x80 && lead != std::string::npos && out.size() - lead < needed) out.resize(lead);
      break;
    }
    out += sequence;
    if (passed && u >= 0xC2 && u <= 0xF4)
      lead = out.size() - 1, needed = u < 0xE0 ? 2 : u < 0xF0 ? 3 : 4;
    else if (!passed || (u & 0xC0) != 0x80)
      lead = std::string::npos;
  }
  return out;
}

// The wide string of a UTF16-form text read item by item, each item's four digits through strtol, up to its
// first zero unit: what getStrFromUTF16 must give, bit for bit.
std::u16string wide_reference(const char *text) {
  std::u16string out;
  for (const char *p = text; *p != '\0' && out.size() < 259;) {
    if (*p != '%') {
      out += static_cast<char16_t>(static_cast<signed char>(*p++));
      continue;
    }
    if (p[1] == '\0' || p[2] == '\0' || p[3] == '\0') break;
    if (p[3] != '%') {
      p += 4;
      continue;
    }
    if (p[4] == '\0' || p[5] == '\0') break;
    const char digits[] = {p[1], p[2], p[4], p[5], '\0'};
    if (std::strcmp(digits, "FEFF") != 0) out += static_cast<char16_t>(std::strtol(digits, nullptr, 16) & 0xFFFF);
    p += 6;
  }
  return out.substr(0, out.find(u'\0'));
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
  if (shown != display_reference(text.data(), false)) __builtin_trap();
  if (getArscii_pkg(text.data()) != display_reference(text.data(), true)) __builtin_trap();
  const char first[] = {text[0], '\0'};
  if (getArsciic(text[0]) != display_reference(first, false)) __builtin_trap();

  const char16_t *wide = getStrFromUTF16(text.data());
  size_t units = 0;
  while (wide[units] != 0) ++units;
  if (units > 259) __builtin_trap();
  if (std::u16string_view(wide, units) != wide_reference(text.data())) __builtin_trap();
  // Arscii to the UTF16 form and back gives every byte that has a form as its letter's unit.
  std::u16string letters;
  for (const char *p = text.data(); *p != '\0' && letters.size() < 259; ++p)
    if (const char *slot = getcUTF16(*p)) letters += wide_reference(slot);
  const char16_t *round_trip = getStrFromUTF16(getstrUTF16(text.data(), 0));
  if (round_trip != letters) __builtin_trap();

  const char *dir = getDirName(text.data());
  if (std::strncmp(dir, text.data(), std::strlen(dir)) != 0) __builtin_trap();  // always a prefix
  utf16form_endsWith(text.data(), suffix.data());
  if (utf16form_endsWith(text.data(), text.data()) != 1) __builtin_trap();

  call_file_module(text.data(), suffix.data(), wide);
  return 0;
}
