// std_streams.hpp - test helpers over the real standard streams: feed standard input, capture standard output.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "platform.hpp"

// Makes a pipe holding `bytes` the process's standard input; its write end is closed, so end of input
// follows the bytes. Bytes the stream still holds from an earlier feed are read first.
inline void feed_stdin(std::string_view bytes) {
  int fds[2];
  ASSERT_TRUE(testing_support::open_pipe(fds));
  // Nothing reads while we write, so the bytes must fit the pipe's buffer (64 KiB on Linux).
  ASSERT_LE(bytes.size(), 65536u);
  ASSERT_EQ(write(fds[1], bytes.data(), bytes.size()), static_cast<long>(bytes.size()));
  close(fds[1]);
  ASSERT_EQ(dup2(fds[0], STDIN_FILENO), STDIN_FILENO);
  close(fds[0]);
  std::clearerr(stdin);
}

// Everything `body` writes to standard output, taken from a scratch file of this process's own the output
// is sent to.
template <typename Body>
std::string capture_stdout(Body body) {
  std::fflush(stdout);
  const int saved = dup(STDOUT_FILENO);
  std::FILE *sink = testing_support::open_scratch_file();
  if (saved < 0 || sink == nullptr || dup2(fileno(sink), STDOUT_FILENO) < 0) {
    ADD_FAILURE() << "cannot redirect standard output";
    return {};
  }
  body();
  std::fflush(stdout);
  dup2(saved, STDOUT_FILENO);
  close(saved);
  std::string out;
  std::rewind(sink);
  for (int c; (c = std::fgetc(sink)) != EOF;) out.push_back(static_cast<char>(c));
  std::fclose(sink);
  return out;
}
