// files_windows_test.cpp - the file module where Windows refuses a call: a read-only file, the one
// permission _wchmod sets there.
#include <io.h>

#include "file_cases.hpp"

// Opening a read-only file for writing is refused by Windows; Wine leaves that to Linux, which lets root
// write any file, so it is not asserted here.
TEST_F(FileModule, AReadOnlyFileRefusesWritingAndRemoval) {
  write_file(u8"ملف", "x");
  ASSERT_EQ(kchmod(arscii::encode(u8"./ملف"), _S_IREAD), 0);
  EXPECT_EQ(fs::status(u8"ملف").permissions(), static_cast<fs::perms>(0444));
  errno = 0;
  EXPECT_EQ(kaccess(arscii::encode(u8"./ملف"), W_OK), -1);
  EXPECT_EQ(errno, EACCES);
  EXPECT_EQ(kaccess(arscii::encode(u8"./ملف"), R_OK), 0);
  EXPECT_EQ(isaccessFile(form(u"ملف").c_str(), W_OK), 0);
  errno = 0;
  EXPECT_EQ(kremove(arscii::encode(u8"./ملف")), -1);
  EXPECT_EQ(errno, EACCES);
  EXPECT_EQ(read_file(u8"ملف"), "x");

  ASSERT_EQ(kchmod(arscii::encode(u8"./ملف"), _S_IREAD | _S_IWRITE), 0);
  EXPECT_EQ(kaccess(arscii::encode(u8"./ملف"), W_OK), 0);
  EXPECT_EQ(kremove(arscii::encode(u8"./ملف")), 0);
  EXPECT_FALSE(fs::exists(u8"ملف"));
}
