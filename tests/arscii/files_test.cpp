// files_test.cpp - the file module on real files in a fresh folder, checked from outside with std::filesystem.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>

#include "arscii/arscii.h"
#include "arscii/files.h"
#include "std_streams.hpp"

namespace fs = std::filesystem;

// The leak checker's switches, present only in sanitized builds.
extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

namespace {

const std::string kMalformed = "خطأ: سلسلة   UTF16 غير صالحة ";

// The UTF16 form of a wide text, every unit spelled as an item.
std::string form(std::u16string_view units) {
  std::string out;
  char item[7];
  for (char16_t u : units) {
    std::snprintf(item, sizeof item, "%%%02X%%%02X", u >> 8, u & 0xFF);
    out += item;
  }
  return out;
}

void write_file(const fs::path &path, const std::string &bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string read_file(const fs::path &path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string read_stream(std::FILE *f) {
  std::string out;
  for (int c; (c = std::fgetc(f)) != EOF;) out.push_back(static_cast<char>(c));
  return out;
}

// Each test runs in its own process inside a folder of its own, removed afterwards.
class FileModule : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = (fs::temp_directory_path() / "arscii-files-XXXXXX").string();
    ASSERT_NE(mkdtemp(name.data()), nullptr);
    dir_ = name;
    fs::current_path(dir_);
  }
  void TearDown() override {
    fs::current_path("/");
    fs::remove_all(dir_);
  }

  // Makes nested folders of ASCII names under dir_ whose path has exactly `length` characters, and enters it.
  void enter_folder_of_length(std::size_t length) {
    fs::path p = dir_;
    while (p.string().size() < length) {
      const std::size_t left = length - p.string().size() - 1;  // one for the separator
      p /= std::string(left > 100 ? 60 : left, 'a');             // never a last part too short to exist
    }
    ASSERT_EQ(p.string().size(), length);
    fs::create_directories(p);
    fs::current_path(p);
  }

  fs::path dir_;
};

}  // namespace

// A bare folder name is converted whole; ':', '/' or '\' in it keeps its first byte plain, for both calls.
TEST_F(FileModule, FolderNamesFollowTheFirstByteRule) {
  struct Case {
    const char *arscii;
    const char8_t *on_disk;
    const char8_t *fully_converted;
  };
  static constexpr auto kBare = arscii::encode(u8"مجلد");
  static constexpr auto kColon = arscii::encode(u8"م:ب");
  static constexpr auto kBackslash = arscii::encode(u8"م\\ب");
  static constexpr auto kSlash = arscii::encode(u8"مجلد/فرعي");
  const Case cases[] = {
      {kBare.c_str(), u8"مجلد", u8"مجلد"},
      {kColon.c_str(), u8"m:ب", u8"م:ب"},
      {kBackslash.c_str(), u8"m/ب", u8"م\\ب"},  // a backslash separates folders, as '/' does
      {kSlash.c_str(), u8"mجلد/فرعي", u8"مجلد/فرعي"},
  };
  fs::create_directory(u8"mجلد");  // the parents the slash and backslash cases name
  fs::create_directory(u8"m");
  for (const Case &c : cases) {
    SCOPED_TRACE(reinterpret_cast<const char *>(c.on_disk));
    ASSERT_EQ(kmkdir(c.arscii), 0);
    EXPECT_TRUE(fs::is_directory(c.on_disk));
    if (std::u8string_view(c.on_disk) != c.fully_converted) {
      EXPECT_FALSE(fs::exists(c.fully_converted));
    }
    EXPECT_EQ(krmdir(c.arscii), 0);
    EXPECT_FALSE(fs::exists(c.on_disk));
  }
}

TEST_F(FileModule, KaccessKeepsTheFirstBytePlain) {
  write_file(u8"mلف", "x");  // م is the byte 'm'; only what follows it is converted
  EXPECT_EQ(kaccess(arscii::encode(u8"ملف"), F_OK), 0);
  EXPECT_EQ(kaccess(arscii::encode(u8"ملف"), R_OK | W_OK), 0);
  errno = 0;
  EXPECT_EQ(kaccess(arscii::encode(u8"./ملف"), F_OK), -1);  // "./ملف" itself is not there
  EXPECT_EQ(errno, ENOENT);
}

TEST_F(FileModule, IsaccessFileTellsPresentFromMissing) {
  write_file(u8"ملف", "x");
  EXPECT_EQ(isaccessFile(form(u"ملف").c_str(), F_OK), 1);
  EXPECT_EQ(isaccessFile(("./" + form(u"ملف")).c_str(), R_OK), 1);  // plain bytes and items mix
  EXPECT_EQ(isaccessFile(form(u"مفقود").c_str(), F_OK), 0);
  EXPECT_EQ(isaccessFile(nullptr, F_OK), 0);
}

TEST_F(FileModule, KrenameMovesTheFileAndTheOldNameIsGone) {
  write_file(u8"قديم", "content");
  EXPECT_EQ(krename(arscii::encode(u8"./قديم"), arscii::encode(u8"./جديد")), 0);
  EXPECT_FALSE(fs::exists(u8"قديم"));
  EXPECT_EQ(read_file(u8"جديد"), "content");
  errno = 0;
  EXPECT_EQ(krename(arscii::encode(u8"./قديم"), arscii::encode(u8"./آخر")), -1);
  EXPECT_EQ(errno, ENOENT);
}

TEST_F(FileModule, KremoveAndKrmdirReportTheSystemsFailures) {
  write_file(u8"ملف", "x");
  EXPECT_EQ(kremove(arscii::encode(u8"./ملف")), 0);
  EXPECT_FALSE(fs::exists(u8"ملف"));
  errno = 0;
  EXPECT_EQ(kremove(arscii::encode(u8"./ملف")), -1);
  EXPECT_EQ(errno, ENOENT);

  fs::create_directory(u8"مجلد");
  write_file(u8"مجلد/ملف", "x");
  errno = 0;
  EXPECT_EQ(krmdir(arscii::encode(u8"مجلد")), -1);
  EXPECT_EQ(errno, ENOTEMPTY);
  EXPECT_TRUE(fs::exists(u8"مجلد/ملف"));
}

TEST_F(FileModule, KchdirEntersTheFolderAndKgetcwdGivesItInUtf8) {
  fs::create_directory(u8"مجلد");
  ASSERT_EQ(kchdir(arscii::encode(u8"./مجلد")), 0);
  EXPECT_EQ(fs::current_path(), dir_ / u8"مجلد");
  char out[255];
  EXPECT_EQ(kgetcwd(out), out);
  EXPECT_EQ(std::string(out), (dir_ / u8"مجلد").string());
  errno = 0;
  EXPECT_EQ(kchdir(arscii::encode(u8"./مفقود")), -1);
  EXPECT_EQ(errno, ENOENT);
}

// The folder is read in 255 units, terminator included, and its UTF-8 form must fit 255 bytes.
TEST_F(FileModule, KgetcwdLeavesAnEmptyTextWhenTheFolderDoesNotFit) {
  char out[256];
  enter_folder_of_length(254);
  EXPECT_EQ(std::string(kgetcwd(out)), fs::current_path().string());

  enter_folder_of_length(255);
  std::fill(std::begin(out), std::end(out), 'x');
  EXPECT_STREQ(kgetcwd(out), "");

  // Few enough units, too many bytes: each Arabic letter takes two.
  const std::size_t prefix = dir_.string().size() + 1;
  ASSERT_LT(prefix, 120u) << "the temporary folder's path is too long for this case";
  const std::size_t letters = (256 - prefix + 1) / 2;
  const fs::path arabic = dir_ / fs::path(std::u16string(letters, u'\u0628'));
  ASSERT_GT(arabic.string().size(), 254u);
  ASSERT_LT(prefix + letters, 255u);
  fs::create_directory(arabic);
  fs::current_path(arabic);
  std::fill(std::begin(out), std::end(out), 'x');
  EXPECT_STREQ(kgetcwd(out), "");
}

TEST_F(FileModule, GetworkdirFillsTheCallersBuffer) {
  const std::string cwd = fs::current_path().string();
  std::string buffer(cwd.size() + 1, 'x');
  EXPECT_EQ(getworkdir(buffer.data(), static_cast<int>(buffer.size())), buffer.data());
  EXPECT_STREQ(buffer.c_str(), cwd.c_str());
  errno = 0;
  EXPECT_EQ(getworkdir(buffer.data(), static_cast<int>(cwd.size())), nullptr);  // no room for the terminator
  EXPECT_EQ(errno, ERANGE);
  errno = 0;
  EXPECT_EQ(getworkdir(buffer.data(), -1), nullptr);
  EXPECT_EQ(errno, EINVAL);
}

TEST_F(FileModule, KstatAndKchmodWorkOnTheArabicName) {
  write_file(u8"ملف", "twelve bytes");
  struct stat record{};
  ASSERT_EQ(kstat(arscii::encode(u8"./ملف"), &record), 0);
  EXPECT_EQ(record.st_size, 12);
  EXPECT_TRUE(S_ISREG(record.st_mode));

  ASSERT_EQ(kchmod(arscii::encode(u8"./ملف"), 0640), 0);
  EXPECT_EQ(fs::status(u8"ملف").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  errno = 0;
  EXPECT_EQ(kstat(arscii::encode(u8"./مفقود"), &record), -1);
  EXPECT_EQ(errno, ENOENT);
}

TEST_F(FileModule, OpenFileInBinaryModeReadsTheBytesUnchanged) {
  const std::string bytes("a\r\nb\0\x1a\xff\n", 8);
  write_file(u8"بيانات", bytes);
  std::FILE *f = openFile(form(u"بيانات").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(read_stream(f), bytes);
  std::fclose(f);
  errno = 0;
  EXPECT_EQ(openFile(form(u"مفقود").c_str(), "rb"), nullptr);
  EXPECT_EQ(errno, ENOENT);
}

// The last characters of a mode name its text encoding, so a mode cut short could not open the file.
TEST_F(FileModule, AModeOf19CharactersPassesWholeAndALongerOneIsRefused) {
  write_file(u8"نص", "\xd8\xa8");  // ب in UTF-8
  const std::string mode19 = "rbbbbbbbb,ccs=UTF-8";
  ASSERT_EQ(mode19.size(), 19u);
  // glibc keeps part of a ",ccs=" stream's converter after fclose: not the module's to answer for.
  if (__lsan_disable) __lsan_disable();
  std::FILE *f = openFile(form(u"نص").c_str(), mode19.c_str());
  const int orientation = f ? std::fwide(f, 0) : 0;
  const wint_t first = f ? std::fgetwc(f) : WEOF;
  if (f) std::fclose(f);
  if (__lsan_enable) __lsan_enable();
  EXPECT_GT(orientation, 0);
  EXPECT_EQ(first, static_cast<wint_t>(L'\u0628'));

  const std::string mode20 = "wbbbbbbbbb,ccs=UTF-8";
  ASSERT_EQ(mode20.size(), 20u);
  errno = 0;
  EXPECT_EQ(openFile(form(u"جديد").c_str(), mode20.c_str()), nullptr);
  EXPECT_EQ(errno, EINVAL);
  EXPECT_FALSE(fs::exists(u8"جديد"));
}

TEST_F(FileModule, ReopenFileMovesTheStreamToAnotherFile) {
  write_file(u8"أول", "first");
  write_file(u8"ثان", "second");
  std::FILE *f = openFile(form(u"أول").c_str(), "rb");
  ASSERT_NE(f, nullptr);

  // Refused before the call: the stream stays open on its file.
  errno = 0;
  EXPECT_EQ(reopenFile(form(u"ثان").c_str(), "rbbbbbbbbbbbbbbbbbbb", f), nullptr);
  EXPECT_EQ(errno, EINVAL);
  EXPECT_EQ(std::fgetc(f), 'f');

  EXPECT_EQ(reopenFile(form(u"ثان").c_str(), "rb", f), f);
  EXPECT_EQ(read_stream(f), "second");
  std::fclose(f);

  errno = 0;
  EXPECT_EQ(reopenFile(form(u"ثان").c_str(), "rb", nullptr), nullptr);
  EXPECT_EQ(errno, EINVAL);
}

TEST_F(FileModule, FailsWithoutPermission) {
  // With no execute bit set, execution is refused to every user, root included.
  write_file(u8"ملف", "x");
  fs::permissions(u8"ملف", fs::perms::owner_read | fs::perms::owner_write);
  errno = 0;
  EXPECT_EQ(kaccess(arscii::encode(u8"./ملف"), X_OK), -1);
  EXPECT_EQ(errno, EACCES);
  EXPECT_EQ(isaccessFile(form(u"ملف").c_str(), X_OK), 0);

  // Root writes into any folder, so as root this part runs as the unprivileged user nobody.
  fs::create_directory(u8"مقفل");
  fs::permissions(u8"مقفل", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(dir_, fs::perms::group_exec | fs::perms::others_exec, fs::perm_options::add);
  const bool root = geteuid() == 0;
  if (root && seteuid(65534) != 0) GTEST_SKIP() << "running as root without the right to become nobody";
  errno = 0;
  const int made = kmkdir(arscii::encode(u8"./مقفل/جديد"));
  const int error = errno;
  errno = 0;
  std::FILE *created = openFile(("./" + form(u"مقفل/جديد")).c_str(), "w");
  const int open_error = errno;
  if (root) {
    ASSERT_EQ(seteuid(0), 0);
  }
  EXPECT_EQ(made, -1);
  EXPECT_EQ(error, EACCES);
  EXPECT_EQ(created, nullptr);
  EXPECT_EQ(open_error, EACCES);
  EXPECT_TRUE(fs::is_empty(u8"مقفل"));
}

// A 260th unit ends the wide path; the first 259 would name a shorter, different folder.
TEST_F(FileModule, APathLongerThan259UnitsIsRefusedWhole) {
  const std::string outer(100, 'b'), inner(100, 't');  // ب and ت, 100 units each
  fs::create_directories(fs::path(std::u16string(100, u'\u0628')) / fs::path(std::u16string(100, u'\u062A')));
  const std::string base = "./" + outer + "/" + inner + "/";  // 204 units
  errno = 0;
  EXPECT_EQ(kmkdir((base + std::string(56, 's')).c_str()), -1);
  EXPECT_EQ(errno, ENAMETOOLONG);
  const fs::path parent = fs::path(std::u16string(100, u'\u0628')) / fs::path(std::u16string(100, u'\u062A'));
  EXPECT_TRUE(fs::is_empty(parent));

  EXPECT_EQ(kmkdir((base + std::string(55, 's')).c_str()), 0);
  EXPECT_TRUE(fs::is_directory(parent / fs::path(std::u16string(55, u'\u0633'))));
}

// A lone surrogate unit has no UTF-8 form, so no file name on this system.
TEST_F(FileModule, ANameWithoutAUtf8FormIsRefused) {
  errno = 0;
  EXPECT_EQ(openFile("%D8%00", "w"), nullptr);
  EXPECT_EQ(errno, EILSEQ);
  EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(FileModule, AMalformedPathPrintsTheMessageAndGoesOn) {
  write_file("34", "x");
  int found = 0;
  EXPECT_EQ(capture_stdout([&] { found = isaccessFile("%12Z34", F_OK); }), kMalformed);  // "%12Z" is dropped
  EXPECT_EQ(found, 1);
}

TEST_F(FileModule, ANullArgumentFailsWithEinval) {
  write_file("x", "x");
  std::FILE *stream = std::fopen("x", "rb");
  ASSERT_NE(stream, nullptr);
  struct stat record;
  const std::pair<const char *, std::function<bool()>> cases[] = {
      {"kaccess", [] { return kaccess(nullptr, F_OK) == -1; }},
      {"kchmod", [] { return kchmod(nullptr, 0600) == -1; }},
      {"kstat path", [&] { return kstat(nullptr, &record) == -1; }},
      {"kstat record", [] { return kstat("x", nullptr) == -1; }},
      {"kremove", [] { return kremove(nullptr) == -1; }},
      {"krename from", [] { return krename(nullptr, "y") == -1; }},
      {"krename to", [] { return krename("x", nullptr) == -1; }},
      {"kchdir", [] { return kchdir(nullptr) == -1; }},
      {"kmkdir", [] { return kmkdir(nullptr) == -1; }},
      {"krmdir", [] { return krmdir(nullptr) == -1; }},
      {"kgetcwd", [] { return kgetcwd(nullptr) == nullptr; }},
      {"isaccessFile", [] { return isaccessFile(nullptr, F_OK) == 0; }},
      {"openFile path", [] { return openFile(nullptr, "rb") == nullptr; }},
      {"openFile mode", [] { return openFile("x", nullptr) == nullptr; }},
      {"reopenFile path", [&] { return reopenFile(nullptr, "rb", stream) == nullptr; }},
  };
  for (const auto &[name, fails] : cases) {
    errno = 0;
    EXPECT_TRUE(fails()) << name;
    EXPECT_EQ(errno, EINVAL) << name;
  }
  EXPECT_TRUE(fs::exists("x"));
  EXPECT_EQ(std::fgetc(stream), 'x');  // the refused reopen left the stream as it was
  std::fclose(stream);
}

TEST(ContainsChar, LooksForTheWholePattern) {
  struct Case {
    const char *text, *pattern;
    int expected;
  };
  const Case cases[] = {
      {"abc", "", 1}, {"", "", 1},     {"abc", "bc", 1},   {"abc", "ac", 0},
      {"a/b", "/", 1}, {"ab", "abc", 0}, {nullptr, "a", 0}, {"a", nullptr, 0},
  };
  for (const Case &c : cases)
    EXPECT_EQ(contains_char_(c.text, c.pattern), c.expected)
        << (c.text ? c.text : "null") << " / " << (c.pattern ? c.pattern : "null");
}
