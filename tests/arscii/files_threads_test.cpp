// files_threads_test.cpp - the file module called from several threads at once: each call reads its own path only.
//
// A race shows only when one call is caught between reading an item's digits and turning them into a unit. To
// catch it every time, this program replaces strtol, which the reader calls for every item it cannot read from
// its table (and once called for every item): on the thread marked to be held, the first call waits inside,
// before it reads anything, until a second thread has made a whole call of its own. Reading its digits from
// memory it shares with other calls, the held call would then read the second thread's digits and name another
// file; reading from its own, it names its own. A held call that never reaches strtol is not held, and the two
// calls then simply run one after the other.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "file_cases.hpp"

namespace {

std::mutex gate_mutex;
std::condition_variable gate;
bool first_is_held = false;   // the held call waits inside strtol
bool first_returned = false;  // the held call has returned
bool second_returned = false;
thread_local bool hold_this_thread = false;

}  // namespace

// Every strtol of the program. strtoll reads the same way and, where long and long long have one width, gives the
// same value; it is another symbol, so this one is not called again from inside.
extern "C" long strtol(const char *text, char **end, int base) noexcept {
  static_assert(sizeof(long) == sizeof(long long));
  if (hold_this_thread) {
    hold_this_thread = false;
    std::unique_lock lock(gate_mutex);
    first_is_held = true;
    gate.notify_all();
    gate.wait(lock, [] { return second_returned; });
  }
  return std::strtoll(text, end, base);
}

namespace {

// Runs first on a thread held inside its first strtol while second runs whole on another; both results.
std::pair<long, long> run_with_first_held(const std::function<long()> &first, const std::function<long()> &second) {
  {
    std::lock_guard lock(gate_mutex);
    first_is_held = first_returned = second_returned = false;
  }
  long first_result = 0, second_result = 0;
  std::thread held([&] {
    hold_this_thread = true;
    first_result = first();
    hold_this_thread = false;
    std::lock_guard lock(gate_mutex);
    first_returned = true;
    gate.notify_all();
  });
  std::thread other([&] {
    {
      std::unique_lock lock(gate_mutex);
      gate.wait(lock, [] { return first_is_held || first_returned; });
    }
    second_result = second();
    std::lock_guard lock(gate_mutex);
    second_returned = true;
    gate.notify_all();
  });
  held.join();
  other.join();
  return {first_result, second_result};
}

long open_for_writing(const std::string &form_path) {
  std::FILE *f = openFile(form_path.c_str(), "w");
  if (f == nullptr) return -1;
  std::fclose(f);
  return 0;
}

}  // namespace

// Two threads each making their own folder, or their own file, make exactly the two entries they name.
TEST_F(FileModule, ACallHeldInItsConversionStillNamesItsOwnPath) {
  static constexpr auto kFirstFolder = arscii::encode(u8"أول");
  static constexpr auto kSecondFolder = arscii::encode(u8"ثان");
  // "% 6%27" is read as strtol reads " 627": the unit of alef, through the reader's strtol in every version.
  const std::string first_file = "% 6%27" + form(u"بد");
  const std::string second_file = form(u"ثالث");
  struct Case {
    const char *what;
    std::function<long()> first, second;
    const char8_t *first_made, *second_made;
    bool folders;
  } cases[] = {
      {"kmkdir", [] { return long(kmkdir(kFirstFolder.c_str())); }, [] { return long(kmkdir(kSecondFolder.c_str())); },
       u8"أول", u8"ثان", true},
      {"openFile", [&] { return open_for_writing(first_file); }, [&] { return open_for_writing(second_file); }, u8"ابد",
       u8"ثالث", false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path folder = dir_ / c.what;
    fs::create_directory(folder);
    fs::current_path(folder);
    const auto [first, second] = run_with_first_held(c.first, c.second);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
    std::map<std::string, bool> made;  // each entry's name, and whether it is a folder
    for (const auto &[name, node] : snapshot(folder)) made[name] = node.folder;
    const std::map<std::string, bool> expected = {{utf8(c.first_made), c.folders}, {utf8(c.second_made), c.folders}};
    EXPECT_EQ(made, expected);
  }
}

// Several threads, each asking in a loop after its own file under an Arscii and a UTF16-form name, always find it.
TEST_F(FileModule, ThreadsAskingAfterTheirOwnFilesAlwaysFindThem) {
  const std::vector<std::string> names = {arscii::encode(u8"الأول").c_str(), arscii::encode(u8"الثاني").c_str(),
                                          arscii::encode(u8"الثالث").c_str(), arscii::encode(u8"الرابع").c_str()};
  std::vector<std::string> forms;
  for (const std::string &name : names) {
    write_file(on_disk(name.substr(0, 1) + getArscii(name.c_str() + 1)), "x");  // kaccess keeps the first byte plain
    forms.emplace_back(getstrUTF16(name.c_str(), 1));                           // the same file as a UTF16-form path
  }
  std::atomic<int> missed = 0;
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < names.size(); ++i)
    threads.emplace_back([&, i] {
      for (int round = 0; round < 2000; ++round)
        if (kaccess(names[i].c_str(), F_OK) != 0 || isaccessFile(forms[i].c_str(), F_OK) != 1) ++missed;
    });
  for (std::thread &t : threads) t.join();
  EXPECT_EQ(missed, 0);
}
