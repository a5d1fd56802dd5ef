// files_posix_test.cpp - the file module where POSIX refuses a call: permission bits (execution, writing
// into a folder without write permission), and a name with no UTF-8 form.
#include "file_cases.hpp"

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

// Modes beyond the nine permission bits (a negative int, set-user-ID, set-group-ID, sticky, bits above
// 07777) give the file only those nine bits: never a set-user-ID file writable by everyone.
TEST_F(FileModule, KchmodAppliesOnlyThePermissionBits) {
  write_file(u8"ملف", "x");
  const struct {
    int mode;
    fs::perms after;
  } cases[] = {{-1, fs::perms(0777)},    {07777, fs::perms(0777)},  {04755, fs::perms(0755)},  {02750, fs::perms(0750)},
               {01777, fs::perms(0777)}, {010644, fs::perms(0644)}, {INT32_MIN, fs::perms(0)}, {0640, fs::perms(0640)}};
  for (const auto &c : cases) {
    ASSERT_EQ(kchmod(arscii::encode(u8"./ملف"), c.mode), 0) << std::oct << c.mode;
    EXPECT_EQ(fs::status(u8"ملف").permissions(), c.after) << std::oct << c.mode;
  }
}

// A lone surrogate unit has no UTF-8 form, so no file name here (Windows passes it to the system).
TEST_F(FileModule, ANameWithoutAUtf8FormIsRefused) {
  errno = 0;
  EXPECT_EQ(openFile("%D8%00", "w"), nullptr);
  EXPECT_EQ(errno, EILSEQ);
  EXPECT_TRUE(fs::is_empty(dir_));
}
