// files_rename_test.cpp - krename moves exactly the file it names and never replaces one; also built
// into the test where the file system refuses RENAME_NOREPLACE, so both ways of renaming pass it.
#include "file_cases.hpp"

namespace {

// Arscii paths for krename, turned from readable text at compile time; a character outside the
// letter code would stop the build. Each must name the same entry as its UTF-8 counterpart below.
constexpr auto kFirst = arscii::encode(u8"./أول");
constexpr auto kSecond = arscii::encode(u8"./ثان");
constexpr auto kFolder = arscii::encode(u8"./مجلد");
constexpr auto kOther = arscii::encode(u8"./آخر");
constexpr auto kNew = arscii::encode(u8"./جديد");
constexpr auto kIntoFolder = arscii::encode(u8"./مجلد/أول");

// The same names as UTF-8 bytes without "./", as the setup tables and the Tree keys from snapshot
// write them.
const std::string first = utf8(u8"أول"), second = utf8(u8"ثان"), folder = utf8(u8"مجلد"), other = utf8(u8"آخر"),
                  fresh = utf8(u8"جديد");

// The change a successful rename makes to the expected tree: the entry and everything under it
// moves. from and to are captured by value because the lambda is called later, inside run_cases.
auto moves(const std::string &from, const std::string &to) {
  return [from, to](Tree &tree) { move_entry(tree, from, to); };
}

}  // namespace

// The refused cases have no change, so run_cases checks that every file and folder is left byte
// for byte as it was, which shows that nothing was replaced or moved.
TEST_F(FileModule, KrenameNeverReplacesAndMovesOnlyWhatItNames) {
  run_cases({
      {"a file onto a file",
       {{first, "one"}, {second, "two"}},
       [] { return krename(kFirst, kSecond); },
       -1,
       EEXIST,
       {}},
      {"a file onto a folder",
       {{first, "one"}, {folder, nullptr}},
       [] { return krename(kFirst, kFolder); },
       -1,
       EEXIST,
       {}},
      {"a folder onto an empty folder",
       {{folder, nullptr}, {other, nullptr}},
       [] { return krename(kFolder, kOther); },
       -1,
       EEXIST,
       {}},
      {"a folder onto a file",
       {{folder, nullptr}, {folder + "/" + first, "one"}, {second, "two"}},
       [] { return krename(kFolder, kSecond); },
       -1,
       EEXIST,
       {}},
      // The name exists, so POSIX refuses; Windows' _wrename finds nothing to move and succeeds.
      {"a file onto itself",
       {{first, "one"}},
       [] { return krename(kFirst, kFirst); },
       on_system(-1L, 0L),
       on_system(EEXIST, 0),
       {}},
      {"a missing file", {{second, "two"}}, [] { return krename(kFirst, kNew); }, -1, ENOENT, {}},
      {"a file to a new name",
       {{first, "one"}, {second, "two"}},
       [] { return krename(kFirst, kNew); },
       0,
       0,
       moves(first, fresh)},
      {"a file into a folder",
       {{first, "one"}, {folder, nullptr}},
       [] { return krename(kFirst, kIntoFolder); },
       0,
       0,
       moves(first, folder + "/" + first)},
      {"a full folder to a new name",
       {{folder, nullptr}, {folder + "/" + first, "one"}, {second, "two"}},
       [] { return krename(kFolder, kNew); },
       0,
       0,
       moves(folder, fresh)},
  });
}
