// noreplace_refused.cpp - a file system that refuses RENAME_NOREPLACE, as NFS does: every renameat2 of
// this test binary fails with EINVAL, so krename must take its other way.
#include <cerrno>

#include "file_cases.hpp"

namespace {
int refused = 0;
}

extern "C" int renameat2(int, const char *, int, const char *, unsigned int) noexcept {
  ++refused;
  errno = EINVAL;
  return -1;
}

TEST_F(FileModule, KrenameMovesAFileWhenRenameat2IsRefused) {
  write_file(utf8(u8"أول"), "one");
  const int before = refused;
  EXPECT_EQ(krename(arscii::encode(u8"./أول"), arscii::encode(u8"./جديد")), 0);
  EXPECT_EQ(refused, before + 1);  // the call reached this renameat2, not the system's
  EXPECT_FALSE(fs::exists(utf8(u8"أول")));
  EXPECT_EQ(read_file(utf8(u8"جديد")), "one");
}
