// files_test.cpp - the file module on real files in a fresh folder, checked from outside with std::filesystem.
#include <cwchar>

#include "file_cases.hpp"

namespace {

const std::string kMalformed = "خطأ: سلسلة   UTF16 غير صالحة ";

// kstat's size of the file, or -1.
long stat_size(const char *path) {
  struct stat record;
  return kstat(path, &record) == 0 ? record.st_size : -1;
}

// kchdir checked from outside: its result when the working folder is then the one named (or the same
// after a failure), else 99.
long enter(const char *path, const std::string &named) {
  const fs::path before = fs::current_path();
  const int result = kchdir(path);
  const int error = errno;
  const bool right = fs::current_path() == (result == 0 ? before / on_disk(named) : before);
  errno = error;
  return right ? result : 99;
}

// openFile, its stream closed again: 0, or -1 for none.
long open_and_close(const char *form, const char *mode) {
  std::FILE *f = openFile(form, mode);
  if (f == nullptr) return -1;
  std::fclose(f);
  return 0;
}

// reopenFile on a stream open on the file "held": 0 when it reopened; when refused, -1 if the stream is
// still on its file and reads it, else 99.
long reopen_held(const char *form, const char *mode) {
  std::FILE *held = std::fopen("held", "rb");
  if (held == nullptr) return 99;
  std::FILE *reopened = reopenFile(form, mode, held);
  const int error = errno;
  const long result = reopened ? 0 : std::fgetc(held) == 'h' ? -1 : 99;
  std::fclose(reopened ? reopened : held);
  errno = error;
  return result;
}

// The entries a call makes, as the umask leaves their permissions.
Node made(bool folder) {
  return {folder, "", (folder ? fs::perms::all : static_cast<fs::perms>(0666)) & ~testing_support::creation_mask()};
}

auto adds(const std::string &path, bool folder) {
  return [path, folder](Tree &tree) { tree[path] = made(folder); };
}

auto erases(const std::string &path) {
  return [path](Tree &tree) { tree.erase(path); };
}

}  // namespace

// A bare folder name is converted whole; ':', '/' or '\' in it keeps its first byte plain, for both calls.
// A colon is a letter of a name on POSIX; on Windows it follows a drive letter (here the drive of the
// current folder), and "C:ب" names ب in the current folder of drive C.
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
  const std::string drive_colon_b = utf8(dir_.root_name().u8string()) + "b";  // "C:" and ب, the first byte kept plain
  const Case cases[] = {
      {kBare.c_str(), u8"مجلد", u8"مجلد"},
      {on_system(kColon.c_str(), drive_colon_b.c_str()), on_system<const char8_t *>(u8"m:ب", u8"ب"),
       on_system<const char8_t *>(u8"م:ب", u8"ب")},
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

// Where the systems give a call different meanings (the README's table of differences), each row on both:
// Windows has no execute permission, keeps a file open in the program from being removed or renamed and
// the working folder from being removed; ",ccs=UTF-8" starts a file with its byte order mark there only.
TEST_F(FileModule, CallsTheSystemsMeanDifferently) {
  write_file(u8"ملف", "x");
  write_file(u8"منقول", "x");
  write_file(u8"مزال", "x");
  fs::create_directory(u8"مجلد");
  std::FILE *held[] = {openFile(form(u"منقول").c_str(), "rb"), openFile(form(u"مزال").c_str(), "rb")};
  ASSERT_NE(held[0], nullptr);
  ASSERT_NE(held[1], nullptr);
  const struct {
    const char *what;
    std::function<long()> call;
    long result;
    int error;
  } cases[] = {
      {"kaccess, X_OK", [] { return kaccess(arscii::encode(u8"./ملف"), X_OK); }, -1, on_system(EACCES, EINVAL)},
      {"kaccess, mode 7", [] { return kaccess(arscii::encode(u8"./ملف"), R_OK | W_OK | X_OK); }, -1,
       on_system(EACCES, EINVAL)},
      {"kchdir into a file", [] { return enter(arscii::encode(u8"./ملف"), ""); }, -1, on_system(ENOTDIR, EINVAL)},
      {"krename of an open file", [] { return krename(arscii::encode(u8"./منقول"), arscii::encode(u8"./جديد")); },
       on_system(0L, -1L), on_system(0, EACCES)},
      {"kremove of an open file", [] { return kremove(arscii::encode(u8"./مزال")); }, on_system(0L, -1L),
       on_system(0, EACCES)},
      {"openFile, w,ccs=UTF-8: the size of the file made",  // Windows writes EF BB BF
       [] {
         const testing_support::LeaksIgnored ignored;  // glibc keeps part of a ",ccs=" stream's converter
         std::FILE *made = openFile(form(u"نص").c_str(), "w,ccs=UTF-8");
         if (made == nullptr) return 99L;
         std::fclose(made);
         return static_cast<long>(fs::file_size(u8"نص"));
       },
       on_system(0L, 3L), 0},
      {"krmdir of the working folder",
       [this] {
         if (kchdir(arscii::encode(u8"./مجلد")) != 0) return 99L;
         const long result = krmdir(arscii::encode(u8"../مجلد"));
         const int error = errno;
         fs::current_path(dir_);
         errno = error;
         return result;
       },
       on_system(0L, -1L), on_system(0, EACCES)},
  };
  for (const auto &c : cases) {
    errno = 0;
    EXPECT_EQ(c.call(), c.result) << c.what;
    EXPECT_EQ(errno, c.error) << c.what;
  }
  for (std::FILE *file : held) std::fclose(file);
}

TEST_F(FileModule, KchdirEntersTheFolderAndKgetcwdGivesItInUtf8) {
  fs::create_directory(u8"مجلد");
  ASSERT_EQ(kchdir(arscii::encode(u8"./مجلد")), 0);
  EXPECT_EQ(fs::current_path(), dir_ / u8"مجلد");
  char out[255];
  EXPECT_EQ(kgetcwd(out), out);
  EXPECT_EQ(std::string(out), utf8((dir_ / u8"مجلد").u8string()));
  errno = 0;
  EXPECT_EQ(kchdir(arscii::encode(u8"./مفقود")), -1);
  EXPECT_EQ(errno, ENOENT);
}

// The folder is read in 255 units, terminator included, and its UTF-8 form must fit 255 bytes.
TEST_F(FileModule, KgetcwdLeavesAnEmptyTextWhenTheFolderDoesNotFit) {
  char out[256];
  enter_folder_of_length(254);
  EXPECT_EQ(std::string(kgetcwd(out)), utf8(fs::current_path().u8string()));

  enter_folder_of_length(255);
  std::fill(std::begin(out), std::end(out), 'x');
  EXPECT_STREQ(kgetcwd(out), "");

  // Few enough units, too many bytes: each Arabic letter takes two.
  const std::size_t prefix = dir_.native().size() + 1;
  ASSERT_LT(prefix, 120u) << "the temporary folder's path is too long for this case";
  const std::size_t letters = (256 - prefix + 1) / 2;
  const fs::path arabic = dir_ / fs::path(std::u16string(letters, u'\u0628'));
  ASSERT_GT(utf8(arabic.u8string()).size(), 254u);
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

// A buffer of no bytes is too small for any folder, as the reference says and Windows' own _getcwd gives:
// ERANGE, as for any buffer too small (POSIX getcwd would say EINVAL).
TEST_F(FileModule, GetworkdirIntoNoBytesIsTooSmall) {
  std::string buffer(8, 'x');
  errno = 0;
  EXPECT_EQ(getworkdir(buffer.data(), 0), nullptr);
  EXPECT_EQ(errno, ERANGE);
  EXPECT_EQ(buffer, std::string(8, 'x'));
}

TEST_F(FileModule, KstatAndKchmodWorkOnTheArabicName) {
  write_file(u8"ملف", "twelve bytes");
  struct stat record {};
  ASSERT_EQ(kstat(arscii::encode(u8"./ملف"), &record), 0);
  EXPECT_EQ(record.st_size, 12);
  EXPECT_TRUE(S_ISREG(record.st_mode));

  ASSERT_EQ(kchmod(arscii::encode(u8"./ملف"), 0640), 0);
  EXPECT_EQ(fs::status(u8"ملف").permissions(), testing_support::permissions_after_chmod(0640));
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

// The last characters of a mode count, so a mode cut short would open the file another way: on POSIX
// ",ccs=UTF-8" reads the file's UTF-8 as wide characters; on Windows "D" deletes the file once closed.
TEST_F(FileModule, AModeOf19CharactersPassesWholeAndALongerOneIsRefused) {
  write_file(u8"نص", "\xd8\xa8");  // ب in UTF-8
  const std::string mode19 = on_system<std::string>("rbbbbbbbb,ccs=UTF-8", "rbbbbbbbbbbbbbbbbbD");
  ASSERT_EQ(mode19.size(), 19u);
  bool opened;
  int orientation;
  wint_t first;
  {
    const testing_support::LeaksIgnored ignored;  // glibc keeps part of a ",ccs=" stream's converter after fclose
    std::FILE *f = openFile(form(u"نص").c_str(), mode19.c_str());
    opened = f != nullptr;
    orientation = f ? std::fwide(f, 0) : 0;
    first = f ? std::fgetwc(f) : WEOF;
    if (f) std::fclose(f);
  }
  ASSERT_TRUE(opened);
  if (kOnWindows) {
    EXPECT_FALSE(fs::exists(u8"نص"));
  } else {
    EXPECT_GT(orientation, 0);
    EXPECT_EQ(first, static_cast<wint_t>(L'\u0628'));
  }

  const std::string mode20 = "wbbbbbbbbb,ccs=UTF-8";
  ASSERT_EQ(mode20.size(), 20u);
  errno = 0;
  EXPECT_EQ(openFile(form(u"جديد").c_str(), mode20.c_str()), nullptr);
  EXPECT_EQ(errno, EINVAL);
  EXPECT_FALSE(fs::exists(u8"جديد"));
}

// A charset glibc does not know refuses the open before the file is touched: an existing file keeps its bytes,
// no file is made, and a stream given to reopenFile stays open on its file (glibc would empty or make the file
// first, then find that it cannot convert).
TEST_F(FileModule, ARefusedCharsetLeavesTheFilesAsTheyWere) {
  if (kOnWindows) GTEST_SKIP() << "the C runtime's own modes, read before the file is opened";
  write_file(u8"قديم", "fourteen bytes");
  for (const char *mode : {"w,ccs=NOPE", "a,ccs=NOPE", "w+b,ccs=NOPE", "r+,ccs=NOPE"}) {
    errno = 0;
    EXPECT_EQ(openFile(form(u"قديم").c_str(), mode), nullptr) << mode;
    EXPECT_EQ(errno, EINVAL) << mode;
    EXPECT_EQ(read_file(u8"قديم"), "fourteen bytes") << mode;
    errno = 0;
    EXPECT_EQ(openFile(form(u"جديد").c_str(), mode), nullptr) << mode;
    EXPECT_EQ(errno, EINVAL) << mode;
    EXPECT_FALSE(fs::exists(u8"جديد")) << mode;
  }
  std::FILE *f = openFile(form(u"قديم").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  errno = 0;
  EXPECT_EQ(reopenFile(form(u"جديد").c_str(), "w,ccs=NOPE", f), nullptr);
  EXPECT_EQ(errno, EINVAL);
  EXPECT_FALSE(fs::exists(u8"جديد"));
  EXPECT_EQ(std::fgetc(f), 'f');
  std::fclose(f);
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
      {"abc", "", 1},  {"", "", 1},      {"abc", "bc", 1},  {"abc", "ac", 0},
      {"a/b", "/", 1}, {"ab", "abc", 0}, {nullptr, "a", 0}, {"a", nullptr, 0},
  };
  for (const Case &c : cases)
    EXPECT_EQ(contains_char_(c.text, c.pattern), c.expected)
        << (c.text ? c.text : "null") << " / " << (c.pattern ? c.pattern : "null");
}

TEST_F(FileModule, KremoveRemovesFilesOnly) {
  const std::string named = utf8(u8"ملف"), folder = utf8(u8"مجلد");
  run_cases({
      {"an empty folder",
       {{folder, nullptr}},
       [] { return kremove(arscii::encode(u8"./مجلد")); },
       -1,
       on_system(EISDIR, EACCES),
       {}},
      {"a full folder",
       {{folder, nullptr}, {folder + "/" + named, "x"}},
       [] { return kremove(arscii::encode(u8"./مجلد")); },
       -1,
       on_system(EISDIR, EACCES),
       {}},
      {"a file",
       {{named, "x"}, {folder, nullptr}, {folder + "/" + named, "x"}},
       [] { return kremove(arscii::encode(u8"./ملف")); },
       0,
       0,
       erases(named)},
  });
}

// A first "%" read as a plain byte would open an item: "%ab" (%َب) would name 丆, the unit 0x4E06
// made of the letters' digits. Each case keeps a file 丆 to show it is left alone.
TEST_F(FileModule, APercentFirstIsALetterOfThePath) {
  const std::string named = utf8(u8"%\u064E\u0628"), moved = utf8(u8"%\u064E\u062A"), decoy = utf8(u8"\u4E06");
  run_cases({
      {"kaccess", {{named, nullptr}, {decoy, "decoy"}}, [] { return kaccess("%ab", F_OK); }, 0, 0, {}},
      {"kaccess, missing", {{decoy, "decoy"}}, [] { return kaccess("%ab", F_OK); }, -1, ENOENT, {}},
      {"kchmod",
       {{named, "named"}, {decoy, "decoy"}},
       [] { return kchmod("%ab", 0600); },
       0,
       0,
       [&](Tree &tree) { tree[named].perms = testing_support::permissions_after_chmod(0600); }},
      {"kstat", {{named, "twelve bytes"}, {decoy, "decoy"}}, [] { return stat_size("%ab"); }, 12, 0, {}},
      {"kremove", {{named, "named"}, {decoy, "decoy"}}, [] { return kremove("%ab"); }, 0, 0, erases(named)},
      {"krename",
       {{named, "named"}, {decoy, "decoy"}},
       [] { return krename("%ab", "%at"); },
       0,
       0,
       [&](Tree &tree) { move_entry(tree, named, moved); }},
      {"kchdir", {{named, nullptr}, {decoy, "decoy"}}, [&] { return enter("%ab", named); }, 0, 0, {}},
      {"kmkdir, first byte kept", {{decoy, "decoy"}}, [] { return kmkdir("%ab/"); }, 0, 0, adds(named, true)},
      {"krmdir, first byte kept",
       {{named, nullptr}, {decoy, "decoy"}},
       [] { return krmdir("%ab/"); },
       0,
       0,
       erases(named)},
  });
}

// A zero unit would end the wide path early: "secret%00%00.txt" would open "secret". Items with
// digits that are not hex read as far as they go, so %ZZ%ZZ and %zz%00 are zero units too.
TEST_F(FileModule, AZeroUnitInAUtf16FormPathNamesNoFile) {
  const std::vector<std::pair<std::string, const char *>> files = {
      {"secret", "secret"}, {"secret.txt", "txt"}, {"made", "made"}, {"held", "held"}};
  run_cases({
      {"openFile r", files, [] { return open_and_close("secret%00%00.txt", "r"); }, -1, EINVAL, {}},
      {"openFile w", files, [] { return open_and_close("new%00%00", "w"); }, -1, EINVAL, {}},
      {"openFile w, at the end", files, [] { return open_and_close("made%00%00", "w"); }, -1, EINVAL, {}},
      {"openFile w, first", files, [] { return open_and_close("%00%00made", "w"); }, -1, EINVAL, {}},
      {"openFile a, %ZZ", files, [] { return open_and_close("made%ZZ%ZZ", "a"); }, -1, EINVAL, {}},
      {"openFile w, %zz", files, [] { return open_and_close("made%zz%00", "w"); }, -1, EINVAL, {}},
      {"openFile w, %0G", files, [] { return open_and_close("made%0G%41", "w"); }, -1, EINVAL, {}},
      {"openFile w, a unit that is not zero", files, [] { return open_and_close("made%00%41", "w"); }, 0, 0,
       adds("madeA", false)},
      {"reopenFile r", files, [] { return reopen_held("secret%00%00.txt", "r"); }, -1, EINVAL, {}},
      {"reopenFile w", files, [] { return reopen_held("made%ZZ%ZZ", "w"); }, -1, EINVAL, {}},
      {"isaccessFile", files, [] { return isaccessFile("secret%00%00.txt", F_OK); }, 0, EINVAL, {}},
      {"isaccessFile, %zz", files, [] { return isaccessFile("secret%zz%00", F_OK); }, 0, EINVAL, {}},
  });
}

// In an Arscii path every "%" is a letter, so the same texts name files of their own.
TEST_F(FileModule, ZeroItemsInAnArsciiPathAreLetters) {
  const std::string zeros = utf8(u8"%٠٠%٠٠"), zz = utf8(u8"%ظظ%ظظ"), mixed = utf8(u8"%زز%٠٠");
  const std::vector<std::pair<std::string, const char *>> files = {
      {zeros, "zeros"}, {zz, "twelve bytes"}, {"secret", "secret"}};
  const std::vector<std::pair<std::string, const char *>> folders = {
      {zeros, nullptr}, {mixed, nullptr}, {"secret", "secret"}};
  run_cases({
      {"kaccess", files, [] { return kaccess("%ZZ%ZZ", F_OK); }, 0, 0, {}},
      {"kchmod", files, [] { return kchmod("%00%00", 0600); }, 0, 0,
       [&](Tree &tree) { tree[zeros].perms = testing_support::permissions_after_chmod(0600); }},
      {"kstat", files, [] { return stat_size("%ZZ%ZZ"); }, 12, 0, {}},
      {"kremove", files, [] { return kremove("%00%00"); }, 0, 0, erases(zeros)},
      {"krename", files, [] { return krename("%00%00", "%zz%00"); }, 0, 0,
       [&](Tree &tree) { move_entry(tree, zeros, mixed); }},
      {"kchdir", folders, [&] { return enter("%zz%00", mixed); }, 0, 0, {}},
      {"kmkdir", files, [] { return kmkdir("%zz%00"); }, 0, 0, adds(mixed, true)},
      {"krmdir", folders, [] { return krmdir("%00%00"); }, 0, 0, erases(zeros)},
  });
}

// Bytes outside the letter code have no UTF16 form; left out, "./a\x01b" would name ./َب, the file
// that "./ab" names. Each such byte fails every call on an Arscii path, wherever it stands.
TEST_F(FileModule, AByteOutsideTheLetterCodeFailsTheCall) {
  const std::string ab = utf8(u8"\u064E\u0628"), x = utf8(u8"\u062E");  // what "ab" and "x" name
  const std::vector<std::pair<std::string, const char *>> file = {{ab, "ab"}, {x, "x"}};
  const std::vector<std::pair<std::string, const char *>> folder = {{ab, nullptr}, {x, "x"}};
  std::vector<FileCase> cases;
  for (const char byte : {'\x01', '\t', '\n', '\x1f', '\x7f', '\x80', '\xc8', '\xff'}) {
    const std::string in_path = std::string("./a") + byte + "b", bare = std::string("a") + byte + "b";
    const std::string first = byte + std::string("ab");
    // Kept plain, a first byte would be the unit of its signed value.
    const char16_t plain_unit = static_cast<char16_t>(static_cast<signed char>(byte));
    const std::string plain_first = utf8(fs::path(std::u16string{plain_unit, u'\u064E', u'\u0628'}).u8string());
    const std::string hex = " of byte " + std::to_string(static_cast<unsigned char>(byte));
    const std::vector<FileCase> of_byte = {
        {"kaccess" + hex, file, [=] { return kaccess(in_path.c_str(), F_OK); }, -1, EILSEQ, {}},
        {"kchmod" + hex, file, [=] { return kchmod(in_path.c_str(), 0600); }, -1, EILSEQ, {}},
        {"kstat" + hex, file, [=] { return stat_size(in_path.c_str()); }, -1, EILSEQ, {}},
        {"kremove" + hex, file, [=] { return kremove(in_path.c_str()); }, -1, EILSEQ, {}},
        {"kremove, first byte" + hex,
         {{ab, "ab"}, {plain_first, "plain"}},
         [=] { return kremove(first.c_str()); },
         -1,
         EILSEQ,
         {}},
        {"krename from" + hex, file, [=] { return krename(in_path.c_str(), "./y"); }, -1, EILSEQ, {}},
        {"krename to" + hex, {{x, "x"}}, [=] { return krename("./x", in_path.c_str()); }, -1, EILSEQ, {}},
        {"kchdir" + hex, folder, [=] { return enter(in_path.c_str(), ab); }, -1, EILSEQ, {}},
        {"kmkdir" + hex, {{x, "x"}}, [=] { return kmkdir(in_path.c_str()); }, -1, EILSEQ, {}},
        {"kmkdir, bare name" + hex, {{x, "x"}}, [=] { return kmkdir(bare.c_str()); }, -1, EILSEQ, {}},
        {"krmdir" + hex, folder, [=] { return krmdir(bare.c_str()); }, -1, EILSEQ, {}},
    };
    cases.insert(cases.end(), of_byte.begin(), of_byte.end());
  }
  run_cases(cases);
}

// Every path is converted in memory of its own call: a program polling a file must not grow. A call that
// kept its conversions would keep 520 bytes at least, so the calls made here would keep 24 MiB or more:
// a million of each kind, fifty thousand under Wine, where each costs some 60 microseconds.
TEST_F(FileModule, ManyCallsOfEachKindKeepNoMemory) {
  std::u16string letters;  // "abc...z", 26 letters of the code
  for (char c = 'a'; c <= 'z'; ++c) letters += static_cast<char16_t>(arscii::kCodePoints[c - arscii::kFirstLetterByte]);
  write_file(fs::path(u"\u064E\u0628"), "ab");
  write_file(fs::path(letters), "letters");
  const std::string ab_form = form(u"\u064E\u0628");
  const char *const long_path = "./abcdefghijklmnopqrstuvwxyz";
  ASSERT_EQ(std::strlen(long_path), 28u);
  const std::pair<const char *, std::function<bool()>> kinds[] = {
      {"kaccess", [] { return kaccess("./ab", F_OK) == 0; }},
      {"kstat", [&] { return stat_size(long_path) == 7; }},
      {"openFile", [&] { return open_and_close(ab_form.c_str(), "rb") == 0; }},
  };
  constexpr long long kMiB = 1 << 20;
  const int calls = on_system(1'000'000, 50'000);
  for (const auto &[name, call] : kinds) {
    for (int i = 0; i < 1000; ++i) call();  // the converters' modules load once, on first use
    const long long before = testing_support::memory_in_use();
    int done = 0;
    for (int i = 0; i < calls; ++i) done += call();
    const long long grown = testing_support::memory_in_use() - before;
    RecordProperty(std::string(name) + "_bytes_kept", std::to_string(grown));
    EXPECT_EQ(done, calls) << name;
    EXPECT_LT(grown, 4 * kMiB) << name << " kept " << grown << " bytes";
  }
}
