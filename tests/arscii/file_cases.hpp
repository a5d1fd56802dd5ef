// file_cases.hpp - the file module's test fixture: a fresh folder, real files, and tables of calls whose
// whole effect on the folder tree is checked from outside with std::filesystem.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "arscii/arscii.h"
#include "arscii/files.h"
#include "platform.hpp"
#include "std_streams.hpp"

namespace fs = std::filesystem;
using testing_support::kOnWindows;
using testing_support::on_system;

// The UTF16 form of a wide text, every unit spelled as an item.
inline std::string form(std::u16string_view units) {
  std::string out;
  char item[7];
  for (char16_t u : units) {
    std::snprintf(item, sizeof item, "%%%02X%%%02X", u >> 8, u & 0xFF);
    out += item;
  }
  return out;
}

// UTF-8 source text as the bytes of a file name.
inline std::string utf8(std::u8string_view text) { return {text.begin(), text.end()}; }

// The file a UTF-8 name names, on every system (a plain std::string would be read in Windows' code page).
inline fs::path on_disk(const std::string &name) { return fs::path(std::u8string(name.begin(), name.end())); }

inline void write_file(const fs::path &path, const std::string &bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string read_file(const fs::path &path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string read_stream(std::FILE *f) {
  std::string out;
  for (int c; (c = std::fgetc(f)) != EOF;) out.push_back(static_cast<char>(c));
  return out;
}

// One entry of a folder tree: a folder, or a file with its bytes; either with its permission bits.
struct Node {
  bool folder;
  std::string bytes;
  fs::perms perms;
  bool operator==(const Node &) const = default;
};

inline std::ostream &operator<<(std::ostream &out, const Node &node) {
  out << (node.folder ? "folder" : "file \"" + node.bytes + "\"");
  return out << " perms " << std::oct << static_cast<unsigned>(node.perms) << std::dec;
}

// Every file and folder under root, by its path relative to root (UTF-8 bytes).
using Tree = std::map<std::string, Node>;

inline Tree snapshot(const fs::path &root) {
  Tree tree;
  for (const fs::directory_entry &entry : fs::recursive_directory_iterator(root)) {
    const fs::file_status status = entry.symlink_status();
    Node node{fs::is_directory(status), {}, status.permissions()};
    if (!node.folder) node.bytes = read_file(entry.path());
    tree[utf8(fs::relative(entry.path(), root).generic_u8string())] =
        node;  // '/' between parts, as the tables write it
  }
  return tree;
}

// Moves an entry of the tree, and everything under it when it is a folder, to another path.
inline void move_entry(Tree &tree, const std::string &from, const std::string &to) {
  Tree moved;
  for (auto it = tree.begin(); it != tree.end();) {
    if (it->first == from || it->first.starts_with(from + "/")) {
      moved[to + it->first.substr(from.size())] = it->second;
      it = tree.erase(it);
    } else {
      ++it;
    }
  }
  tree.merge(moved);
}

// One call on a prepared folder. The tree afterwards must be the tree before with exactly `change`
// made to it; so a case that changes nothing asserts that every file is as it was, byte for byte.
struct FileCase {
  std::string what;                                         // shown when the case fails
  std::vector<std::pair<std::string, const char *>> setup;  // UTF-8 path and bytes; null bytes: a folder
  std::function<long()> call;                               // the call; its result
  long result;
  int error;                           // errno after the call; 0 for a success, where it is not looked at
  std::function<void(Tree &)> change;  // what the call does to the tree; empty: nothing
};

// Each test runs in its own process inside a folder of its own, removed afterwards.
class FileModule : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing_support::make_temporary_folder();
    ASSERT_FALSE(dir_.empty());
    fs::current_path(dir_);
  }
  void TearDown() override {
    fs::current_path(fs::temp_directory_path());
    testing_support::remove_temporary_folder(dir_);
  }

  // Runs each case in a fresh folder of its own under dir_, which it makes the working folder.
  // No call in these tables prints anything: the malformed-text message would mean a misread path.
  void run_cases(const std::vector<FileCase> &cases) {
    int number = 0;
    for (const FileCase &c : cases) {
      SCOPED_TRACE(c.what);
      const fs::path folder = dir_ / ("case" + std::to_string(number++));
      fs::create_directory(folder);
      fs::current_path(folder);
      for (const auto &[path, bytes] : c.setup) {
        if (bytes)
          write_file(on_disk(path), bytes);
        else
          fs::create_directory(on_disk(path));
      }
      Tree expected = snapshot(folder);
      if (c.change) c.change(expected);
      long result = 0;
      int error = 0;
      const std::string printed = capture_stdout([&] {
        errno = 0;
        result = c.call();
        error = errno;
      });
      EXPECT_EQ(result, c.result);
      if (c.error != 0) {
        EXPECT_EQ(error, c.error) << std::strerror(error);
      }
      EXPECT_EQ(printed, "");
      EXPECT_EQ(snapshot(folder), expected);
    }
  }

  // Makes nested folders of ASCII names under dir_ whose path has exactly `length` characters, and enters it.
  void enter_folder_of_length(std::size_t length) {
    fs::path p = dir_;
    while (p.native().size() < length) {
      const std::size_t left = length - p.native().size() - 1;  // one for the separator
      p /= std::string(left > 100 ? 60 : left, 'a');            // never a last part too short to exist
    }
    ASSERT_EQ(p.native().size(), length);
    fs::create_directories(p);
    fs::current_path(p);
  }

  fs::path dir_;
};
