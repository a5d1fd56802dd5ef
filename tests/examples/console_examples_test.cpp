// console_examples_test.cpp - the console examples run in the test process: a real folder for the score file, the
// quiz's answers fed to standard input, and the chat client against the real chatdemo on a private loopback.
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "chat_fixture.hpp"
#include "platform.hpp"
#include "std_streams.hpp"

int score_file_example();
int quiz_example();
int chat_client_example();

namespace {

namespace fs = std::filesystem;

std::string utf8(const char8_t *text) { return reinterpret_cast<const char *>(text); }

// The score goes up by one each run, kept in a file whose whole name is Arabic (the "./" keeps its first letter
// from staying a plain byte); at five the file is removed and the count starts again.
TEST(ConsoleExamples, ScoreIsKeptInAFileWithAnArabicName) {
  const fs::path folder = fs::temp_directory_path() / ("arscii-score-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path before = fs::current_path();
  fs::current_path(folder);
  const fs::path file = folder / fs::path(u8"نقاط_اللعبة"), plain_first = folder / fs::path(u8"nقاط_اللعبة");
  for (int run = 1; run <= 6; ++run) {
    int status = -1;
    const std::string said = capture_stdout([&] { status = score_file_example(); });
    EXPECT_EQ(status, 0);
    const int score = run <= 5 ? run : 1;
    std::string expected = utf8(u8"النقاط: ") + std::to_string(score) + utf8(u8" - حجم الملف بالبايت: 2\n");
    if (run == 5) expected += utf8(u8"النقاط خمس: حذف الملف والبدء من جديد\n");
    EXPECT_EQ(said, expected) << "run " << run;
    EXPECT_EQ(fs::exists(file), run != 5) << "run " << run;
    EXPECT_FALSE(fs::exists(plain_first)) << "run " << run;
    if (run != 5) {
      std::ifstream kept(file);
      int stored = 0;
      kept >> stored;
      EXPECT_EQ(stored, score) << "run " << run;
    }
  }
  fs::current_path(before);
  fs::remove_all(folder);
}

// The questions are letter code, printed through console_print; the answers are compared and shown as they were
// typed, in UTF-8, ASCII included. The quiz ends early at the end of input.
TEST(ConsoleExamples, QuizReadsTypedAnswersAndPrintsBothEncodings) {
  const struct {
    std::string input, output;
  } kCases[] = {
      {utf8(u8"القاهرة\nhello\nأزرق\n"),
       utf8(u8"ما عاصمة مصر؟ كتبت: القاهرة\nصحيح\nكم يوما في الأسبوع؟ كتبت: hello\nخطأ، الجواب: 7\n"
            u8"ما لون السماء؟ كتبت: أزرق\nصحيح\nالنتيجة: 2 من 3\n")},
      {"7\n", utf8(u8"ما عاصمة مصر؟ كتبت: 7\nخطأ، الجواب: القاهرة\nكم يوما في الأسبوع؟ النتيجة: 0 من 3\n")},
  };
  for (const auto &c : kCases) {
    feed_stdin(c.input);
    int status = -1;
    EXPECT_EQ(capture_stdout([&] { status = quiz_example(); }), c.output);
    EXPECT_EQ(status, 0);
  }
}

class ChatClientExample : public ChatFixture {
 protected:
  void SetUp() override { start_server(Console::file); }
};

// What has come through the pipe so far, read until it holds text or the patience runs out.
bool read_until(int fd, std::string &got, const std::string &text) {
  const auto end = std::chrono::steady_clock::now() + kPatience;
  while (got.find(text) == std::string::npos) {
    pollfd ready{fd, POLLIN, 0};
    if (std::chrono::steady_clock::now() > end || poll(&ready, 1, 100) < 0) return false;
    char bytes[4096];
    if (ready.revents == 0) continue;
    const ssize_t n = read(fd, bytes, sizeof bytes);
    if (n <= 0) return false;
    got.append(bytes, static_cast<size_t>(n));
  }
  return true;
}

// The client joins chatdemo, shows another client's line as it comes, and sends each typed line as one frame,
// also two lines that arrive together.
TEST_F(ChatClientExample, ShowsOthersLinesAndSendsTypedOnes) {
  ASSERT_NO_FATAL_FAILURE(join(0));
  int typed[2], shown_pipe[2];
  ASSERT_EQ(pipe(typed), 0);
  ASSERT_EQ(pipe(shown_pipe), 0);
  std::fflush(stdout);
  const int saved_in = dup(STDIN_FILENO), saved_out = dup(STDOUT_FILENO);
  ASSERT_EQ(dup2(typed[0], STDIN_FILENO), STDIN_FILENO);
  ASSERT_EQ(dup2(shown_pipe[1], STDOUT_FILENO), STDOUT_FILENO);
  close(typed[0]);
  close(shown_pipe[1]);
  std::clearerr(stdin);

  int status = -1;
  std::thread example([&] { status = chat_client_example(); });
  std::string shown_text;
  const bool joined = read_until(shown_pipe[0], shown_text, utf8(u8"متصل بالخادم"));
  const bool placed = server_.wait_for_count(numbered(chat::kSlotLabel, 1), 1);
  ASSERT_TRUE(client(0).send("hello from another client"));
  const bool relayed = read_until(shown_pipe[0], shown_text, "> hello from another client\n");
  const std::string line = utf8(u8"سلام عليكم"), second = utf8(u8"ومرحبا");
  const std::string both = line + "\n" + second + "\n";
  ASSERT_EQ(write(typed[1], both.data(), both.size()), static_cast<ssize_t>(both.size()));
  // Both go out before any more input comes; the relay may join two sends that arrive together in one frame.
  std::string received;
  while (received.size() < both.size() - 2) {
    const auto frame = client(0).read_frame();
    if (!frame) break;
    received += frame->substr(0, frame->find('\0'));
  }
  close(typed[1]);  // then the end of input, as Ctrl-D gives it
  example.join();

  std::fflush(stdout);
  dup2(saved_in, STDIN_FILENO);
  dup2(saved_out, STDOUT_FILENO);
  close(saved_in);
  close(saved_out);
  close(shown_pipe[0]);
  EXPECT_TRUE(joined) << shown_text;
  EXPECT_TRUE(placed) << server_.trace();
  EXPECT_TRUE(relayed) << shown_text;
  EXPECT_EQ(received, line + second);
  EXPECT_EQ(status, 0);
}

}  // namespace
