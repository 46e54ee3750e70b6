#include "store/entry_string_store.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "frame/run.h"
#include "support/run_fixture.h"

namespace varnok {
namespace {

constexpr int SLOTS_IN_USE = 3000;

// The contents of a slot in one generation of writes: the first two bytes give the index and the
// third the generation, so no two slots or generations look alike; the rest varies over all byte
// values, the end mark included.
std::string slot_content(int index, int generation) {
  std::string bytes(ENTRY_SLOT_SIZE, '\0');
  bytes[0] = static_cast<char>(index & 0xFF);
  bytes[1] = static_cast<char>(index >> 8);
  bytes[2] = static_cast<char>(generation);
  uint32_t x = static_cast<uint32_t>(index * 7919 + generation * 104729 + 1);
  for (int j = 3; j < ENTRY_SLOT_SIZE; ++j) {
    x = x * 1103515245u + 12345u;
    bytes[static_cast<size_t>(j)] = static_cast<char>(x >> 16);
  }
  return bytes;
}

// A value of the length for one index and generation, in letters and digits that tell index and
// generation apart (no end mark among them).
std::string value_text(int index, int generation, int length) {
  std::string text;
  text.reserve(static_cast<size_t>(length));
  uint32_t x = static_cast<uint32_t>(index * 7919 + generation * 104729 + 1);
  for (int j = 0; j < length; ++j) {
    x = x * 1103515245u + 12345u;
    text.push_back(
        "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"[(x >> 16) % 62]);
  }
  return text;
}

class StoreTest : public FreshRun {
 protected:
  void SetUp() override {
    FreshRun::SetUp();
    bind_error_stream();
    tmp_ = directory_ + "/tmp";
    std::filesystem::create_directory(tmp_);
  }

  void TearDown() override {
    release_entry_string_store_memory();
    release_error_stream();
    // The fixture finds its own temporary directory through TMP among others, so TMP must not be
    // left naming a directory that is about to be removed.
    unsetenv("TMP");
    unsetenv("VMPAGES");
    FreshRun::TearDown();
  }

  // A fresh run with an empty error stream, for the next row of a table.
  void next_case() {
    release_entry_string_store_memory();
    release_error_stream();
    restart();
    bind_error_stream();
  }

  static void set_env(const char* name, const char* value) {
    if (value == nullptr) {
      unsetenv(name);
    } else {
      setenv(name, value, 1);
    }
  }

  // Starts the store with VMPAGES as given (null: unset) and the temporary file in tmp_.
  void start_store(const char* vmpages) {
    set_env("VMPAGES", vmpages);
    setenv("TMP", tmp_.c_str(), 1);
    init_entry_string_store();
  }

  std::string errors() {
    std::fflush(errors_);
    return error_data_.text();
  }

  static void write_slot(int index, const std::string& bytes) {
    write_entry_string(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int32_t>(index));
  }

  static std::string read_slot(int index) {
    uint8_t area[ENTRY_SLOT_SIZE];
    read_entry_string(area, static_cast<int32_t>(index));
    return std::string(reinterpret_cast<const char*>(area), ENTRY_SLOT_SIZE);
  }

  static std::string temp_name() { return g_run->store.temp_file_name.data(); }

  // A fresh run under large tables whose store is set up with VMPAGES as given and TMP naming
  // tmp_, neither of which it may use.
  void start_memory_store(const char* vmpages) {
    next_case();
    use_large_tables();
    start_store(vmpages);
  }

  static void write_value(int index, const std::string& text) {
    write_entry_string(reinterpret_cast<const uint8_t*>(text.data()),
                       static_cast<int32_t>(text.size()), static_cast<int32_t>(index));
  }

  static std::string read_value(int index) {
    const EntryStringView value = read_entry_string(static_cast<int32_t>(index));
    return std::string(reinterpret_cast<const char*>(value.text),
                       static_cast<size_t>(value.length));
  }

  // The names beginning with "vm" in a directory.
  static std::vector<std::string> vm_names(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
      const std::string name = entry.path().filename().string();
      if (name.compare(0, 2, "vm") == 0) names.push_back(name);
    }
    return names;
  }

  static std::string bytes_of(const std::string& path) {
    std::string bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return "<missing>";
    int c;
    while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<char>(c));
    std::fclose(f);
    return bytes;
  }

  static bool path_exists(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
  }

  std::string tmp_;

 private:
  void bind_error_stream() {
    errors_ = error_data_.open();
    g_run->store.error_stream = errors_;
  }

  void release_error_stream() {
    if (g_run != nullptr) g_run->store.error_stream = nullptr;
    if (errors_ != nullptr) std::fclose(errors_);
    error_data_.forget();
    errors_ = nullptr;
  }

  FILE* errors_ = nullptr;
  MemoryStream error_data_;
};

TEST_F(StoreTest, BufferCountFollowsVmpages) {
  struct Case {
    const char* name;
    const char* vmpages;  // null: unset
    int buffer_count;
  };
  const Case cases[] = {
      {"unset", nullptr, 376},
      {"empty", "", 376},
      {"letters", "abc", 376},
      {"one past the limit", "377", 376},
      {"far past the limit", "123456789012345678901234", 376},
      {"negative", "-1", 376},
      {"leading blank", " 5", 376},
      {"trailing letter", "5x", 376},
      {"sign", "+5", 376},
      {"fraction", "1.5", 376},
      {"one", "1", 1},
      {"two", "2", 2},
      {"leading zeros", "007", 7},
      {"the limit", "376", 376},
      {"one below the limit", "375", 375},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    next_case();
    start_store(c.vmpages);
    const EntryStringStore& s = g_run->store;
    EXPECT_EQ(c.buffer_count, s.buffer_count);
    EXPECT_EQ(c.buffer_count < PAGE_COUNT, s.paging_in_effect);
    int buffered = 0;
    for (const PageDescriptor& d : s.descriptors) buffered += d.buffer != nullptr;
    EXPECT_EQ(c.buffer_count, buffered);
    EXPECT_EQ(c.buffer_count - 1, s.tail);
    for (int i = 0; i < c.buffer_count; ++i) EXPECT_NE(nullptr, s.descriptors[i].buffer) << i;
    close_entry_string_store();
    EXPECT_EQ("", errors());
  }
}

TEST_F(StoreTest, NoBufferAtAllIsOutOfMemory) {
  set_env("VMPAGES", "0");
  EXPECT_EQ(10, exit_code_of(init_entry_string_store));
  EXPECT_EQ("\n*** Out of memory\n", errors());
  EXPECT_EQ("", terminal_text());
  EXPECT_EQ("", log_text());
  for (const PageDescriptor& d : g_run->store.descriptors) EXPECT_EQ(nullptr, d.buffer);
}

TEST_F(StoreTest, PagedStoreKeepsTheSameBytesAsUnpaged) {
  const std::function<int(int)> orders[] = {
      [](int k) { return k; },                        // forward
      [](int k) { return SLOTS_IN_USE - 1 - k; },     // backward
      [](int k) { return k * 37 % SLOTS_IN_USE; },    // strided within and across pages
      [](int k) { return k * 1003 % SLOTS_IN_USE; },  // strided, a new page each time
  };
  auto run_sequence = [&orders]() {
    std::vector<std::string> reads;
    for (int i = 0; i < SLOTS_IN_USE; ++i) write_slot(i, slot_content(i, 1));
    for (const auto& order : orders) {
      for (int k = 0; k < SLOTS_IN_USE; ++k) reads.push_back(read_slot(order(k)));
    }
    // When paging, pages that already have a file copy are saved again.
    for (int k = 0; k < SLOTS_IN_USE; k += 3) {
      const int i = orders[2](k);
      write_slot(i, slot_content(i, 2));
    }
    for (int k = 0; k < SLOTS_IN_USE; ++k) reads.push_back(read_slot(orders[1](k)));
    return reads;
  };

  std::vector<std::string> expected;
  for (const auto& order : orders) {
    for (int k = 0; k < SLOTS_IN_USE; ++k) expected.push_back(slot_content(order(k), 1));
  }
  std::vector<bool> rewritten(SLOTS_IN_USE, false);
  for (int k = 0; k < SLOTS_IN_USE; k += 3) rewritten[static_cast<size_t>(orders[2](k))] = true;
  for (int k = 0; k < SLOTS_IN_USE; ++k) {
    const int i = orders[1](k);
    expected.push_back(slot_content(i, rewritten[static_cast<size_t>(i)] ? 2 : 1));
  }

  start_store(nullptr);
  const std::vector<std::string> unpaged = run_sequence();
  EXPECT_FALSE(g_run->store.temp_file_open);
  EXPECT_TRUE(vm_names(tmp_).empty());
  close_entry_string_store();
  EXPECT_TRUE(unpaged == expected);

  for (const char* vmpages : {"1", "2", "9"}) {
    SCOPED_TRACE(vmpages);
    next_case();
    start_store(vmpages);
    const std::vector<std::string> paged = run_sequence();
    ASSERT_EQ(unpaged.size(), paged.size());
    for (size_t r = 0; r < paged.size(); ++r) {
      if (paged[r] != unpaged[r]) {
        ADD_FAILURE() << "read " << r << " differs";
        break;
      }
    }
    ASSERT_TRUE(g_run->store.temp_file_open);
    const std::string name = temp_name();
    EXPECT_EQ(tmp_ + "/vm0", name);
    EXPECT_TRUE(path_exists(name));
    close_entry_string_store();
    EXPECT_FALSE(path_exists(name));
    EXPECT_FALSE(g_run->store.temp_file_open);
    EXPECT_EQ("", errors());
  }
}

TEST_F(StoreTest, ReadAndWriteCopyExactlyOneSlot) {
  start_store("1");
  uint8_t area[ENTRY_SLOT_SIZE + 9];
  for (uint8_t& b : area) b = 0xA5;
  const std::string value = slot_content(5, 1);
  write_slot(5, value);
  read_entry_string(area, 5);
  EXPECT_EQ(value, std::string(reinterpret_cast<const char*>(area), ENTRY_SLOT_SIZE));
  for (int j = ENTRY_SLOT_SIZE; j < ENTRY_SLOT_SIZE + 9; ++j) EXPECT_EQ(0xA5, area[j]) << j;
  // The neighbours in the page are untouched by the write.
  write_slot(4, slot_content(4, 1));
  write_slot(6, slot_content(6, 1));
  write_slot(5, slot_content(5, 2));
  EXPECT_EQ(slot_content(4, 1), read_slot(4));
  EXPECT_EQ(slot_content(5, 2), read_slot(5));
  EXPECT_EQ(slot_content(6, 1), read_slot(6));
  close_entry_string_store();
}

TEST_F(StoreTest, TemporaryFileIsMadeWhenAPageFirstLacksABuffer) {
  struct Case {
    const char* name;
    const char* vmpages;
    int slots_that_fit;  // slots 0 to this one below lie in pages that have buffers
  };
  const Case cases[] = {
      {"one buffer", "1", 8},
      {"two buffers", "2", 16},
      {"all buffers", nullptr, SLOTS_IN_USE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    next_case();
    start_store(c.vmpages);
    for (int i = 0; i < c.slots_that_fit; ++i) write_slot(i, slot_content(i, 1));
    for (int i = c.slots_that_fit - 1; i >= 0; --i) EXPECT_EQ(slot_content(i, 1), read_slot(i));
    EXPECT_FALSE(g_run->store.temp_file_open);
    EXPECT_TRUE(vm_names(tmp_).empty());
    if (c.slots_that_fit < SLOTS_IN_USE) {
      write_slot(c.slots_that_fit, slot_content(c.slots_that_fit, 1));
      EXPECT_TRUE(g_run->store.temp_file_open);
      EXPECT_EQ(std::vector<std::string>{"vm0"}, vm_names(tmp_));
    }
    close_entry_string_store();
    EXPECT_TRUE(vm_names(tmp_).empty());
  }
}

TEST_F(StoreTest, SingleBufferSavesAPageOnEverySwitch) {
  start_store("1");
  const std::string a1 = slot_content(0, 1), b1 = slot_content(8, 1);
  const std::string a2 = slot_content(0, 2), b2 = slot_content(8, 2);
  write_slot(0, a1);
  write_slot(8, b1);  // page 0 goes to file page 0
  const std::string name = temp_name();
  std::string file = bytes_of(name);
  ASSERT_EQ(808u, file.size());
  EXPECT_EQ(a1, file.substr(0, 101));
  write_slot(0, a2);  // page 1 goes to file page 1
  file = bytes_of(name);
  ASSERT_EQ(1616u, file.size());
  EXPECT_EQ(b1, file.substr(808, 101));
  write_slot(8, b2);  // page 0 again to its file page 0
  file = bytes_of(name);
  ASSERT_EQ(1616u, file.size());
  EXPECT_EQ(a2, file.substr(0, 101));
  EXPECT_EQ(a2, read_slot(0));  // page 1 again to file page 1
  file = bytes_of(name);
  EXPECT_EQ(b2, file.substr(808, 101));
  EXPECT_EQ(b2, read_slot(8));
  EXPECT_EQ(a2, read_slot(0));
  EXPECT_EQ(1616u, bytes_of(name).size());
  close_entry_string_store();
  EXPECT_FALSE(path_exists(name));
  EXPECT_EQ("", errors());
}

TEST_F(StoreTest, PageNeverWrittenReadsAsQuestionMarks) {
  start_store("1");
  write_slot(0, slot_content(0, 1));
  EXPECT_EQ(std::string(101, '?'), read_slot(8));
  EXPECT_EQ(std::string(101, '?'), read_slot(15));
  const std::string file = bytes_of(temp_name());
  ASSERT_EQ(808u, file.size());
  EXPECT_EQ(slot_content(0, 1), file.substr(0, 101));
  close_entry_string_store();
}

TEST_F(StoreTest, FilePagesAreGivenOutInEvictionOrder) {
  start_store("1");
  write_slot(16, slot_content(16, 1));  // page 2; page 0 was never written and is dropped
  EXPECT_EQ(0u, bytes_of(temp_name()).size());
  write_slot(0, slot_content(0, 1));  // page 2 is the first to be saved
  write_slot(8, slot_content(8, 1));  // then page 0
  const std::string file = bytes_of(temp_name());
  ASSERT_EQ(1616u, file.size());
  EXPECT_EQ(slot_content(16, 1), file.substr(0, 101));
  EXPECT_EQ(slot_content(0, 1), file.substr(808, 101));
  EXPECT_EQ(slot_content(16, 1), read_slot(16));
  EXPECT_EQ(slot_content(0, 1), read_slot(0));
  EXPECT_EQ(slot_content(8, 1), read_slot(8));
  close_entry_string_store();
}

TEST_F(StoreTest, LeastRecentlyUsedPageGivesUpItsBuffer) {
  start_store("2");
  write_slot(0, slot_content(0, 1));            // page 0
  write_slot(8, slot_content(8, 1));            // page 1
  EXPECT_EQ(slot_content(0, 1), read_slot(0));  // page 0 is now the more recent
  write_slot(16, slot_content(16, 1));          // page 2 takes page 1's buffer
  const EntryStringStore& s = g_run->store;
  EXPECT_NE(nullptr, s.descriptors[0].buffer);
  EXPECT_EQ(nullptr, s.descriptors[1].buffer);
  EXPECT_NE(nullptr, s.descriptors[2].buffer);
  std::string file = bytes_of(temp_name());
  ASSERT_EQ(808u, file.size());
  EXPECT_EQ(slot_content(8, 1), file.substr(0, 101));
  EXPECT_EQ(2, s.head);
  EXPECT_EQ(0, s.tail);
  EXPECT_EQ(slot_content(8, 1), read_slot(8));  // now page 0 is the least recent
  EXPECT_EQ(nullptr, s.descriptors[0].buffer);
  file = bytes_of(temp_name());
  ASSERT_EQ(1616u, file.size());
  EXPECT_EQ(slot_content(0, 1), file.substr(808, 101));
  EXPECT_EQ(slot_content(16, 1), read_slot(16));  // page 2 kept its buffer: nothing is saved
  EXPECT_EQ(nullptr, s.descriptors[0].buffer);
  EXPECT_EQ(1616u, bytes_of(temp_name()).size());
  close_entry_string_store();
  EXPECT_EQ("", errors());
}

TEST_F(StoreTest, PageEvictedCleanIsNotWrittenAgain) {
  start_store("1");
  write_slot(0, slot_content(0, 1));
  read_slot(8);                                 // page 0 goes to file page 0
  EXPECT_EQ(slot_content(0, 1), read_slot(0));  // page 1 was only read: it is dropped
  const std::string name = temp_name();
  ASSERT_EQ(808u, bytes_of(name).size());
  // Change the file copy behind the store's back: a page dropped clean must not overwrite it.
  const std::string changed = slot_content(0, 9);
  FILE* f = std::fopen(name.c_str(), "r+b");
  ASSERT_NE(nullptr, f);
  std::fwrite(changed.data(), 1, changed.size(), f);
  std::fclose(f);
  EXPECT_EQ(std::string(101, '?'), read_slot(8));  // page 0 dropped clean
  EXPECT_EQ(changed, read_slot(0));
  EXPECT_EQ(808u, bytes_of(name).size());
  close_entry_string_store();
}

TEST_F(StoreTest, TemporaryFileSkipsNamesThatExist) {
  SKIP_ON_WINDOWS("links planted under the names (Windows: temporary_file_windows_test.cc)");
  const std::string outside = directory_ + "/outside";
  write_file("outside", "outside file\n");
  write_file("tmp/vm0", "someone else's file\n");
  ASSERT_EQ(0, symlink((directory_ + "/planted").c_str(), (tmp_ + "/vm1").c_str()));
  ASSERT_EQ(0, symlink(outside.c_str(), (tmp_ + "/vm2").c_str()));

  start_store("1");
  write_slot(0, slot_content(0, 1));
  write_slot(8, slot_content(8, 1));
  EXPECT_EQ(tmp_ + "/vm3", temp_name());
  EXPECT_EQ(808u, bytes_of(tmp_ + "/vm3").size());
  EXPECT_EQ(slot_content(0, 1), read_slot(0));
  close_entry_string_store();

  EXPECT_FALSE(path_exists(tmp_ + "/vm3"));
  EXPECT_EQ("someone else's file\n", bytes_of(tmp_ + "/vm0"));
  EXPECT_FALSE(path_exists(directory_ + "/planted"));
  EXPECT_EQ("outside file\n", bytes_of(outside));
  std::error_code ec;
  EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(tmp_ + "/vm1", ec)));
  EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(tmp_ + "/vm2", ec)));
  EXPECT_EQ(directory_ + "/planted", std::filesystem::read_symlink(tmp_ + "/vm1", ec).string());
}

TEST_F(StoreTest, TemporaryFileGoesToTmpElseTheRootElseTheCurrentDirectory) {
  // The fallback is the root when a file can be made there, else the current directory.
  const std::string fallback = access("/", W_OK | X_OK) == 0 ? "/" : "";
  write_file("plain", "not a directory\n");
  struct Case {
    const char* name;
    std::string tmp;  // "<unset>": TMP unset
    std::string directory;
  };
  const Case cases[] = {
      {"TMP a directory", tmp_, tmp_ + "/"},
      {"TMP with a trailing slash", tmp_ + "/", tmp_ + "/"},
      {"TMP relative", "tmp", "tmp/"},
      {"TMP unset", "<unset>", fallback},
      {"TMP empty", "", fallback},
      {"TMP missing", directory_ + "/missing", fallback},
      {"TMP a file", directory_ + "/plain", fallback},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    next_case();
    set_env("VMPAGES", "1");
    set_env("TMP", c.tmp == "<unset>" ? nullptr : c.tmp.c_str());
    init_entry_string_store();
    write_slot(8, slot_content(8, 1));
    const std::string name = temp_name();
    ASSERT_EQ(c.directory, name.substr(0, c.directory.size()));
    const std::string rest = name.substr(c.directory.size());
    EXPECT_EQ("vm", rest.substr(0, 2));
    EXPECT_LE(rest.size(), 8u);
    EXPECT_NE(std::string::npos, rest.find_first_of("0123456789"));
    EXPECT_EQ(std::string::npos, rest.find_first_not_of("0123456789", 2));
    EXPECT_TRUE(path_exists(name));
    close_entry_string_store();
    EXPECT_FALSE(path_exists(name));
  }
}

TEST_F(StoreTest, TemporaryFileThatCannotBeCreatedEndsTheRunWithCode20) {
  SKIP_ON_WINDOWS("the limits of a process and /proc");
  struct Case {
    const char* name;
    std::string tmp;
    std::string shown;   // the name in the message
    bool no_files_left;  // runs out of file descriptors instead
  };
  const Case cases[] = {
      {"a directory that takes no files", "/proc", "/proc/vm0", false},
      {"no file descriptor left", tmp_, tmp_ + "/vm0", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    next_case();
    set_env("VMPAGES", "1");
    set_env("TMP", c.tmp.c_str());
    init_entry_string_store();
    write_slot(0, slot_content(0, 1));
    struct rlimit old_limit;
    ASSERT_EQ(0, getrlimit(RLIMIT_NOFILE, &old_limit));
    int code = 0;
    if (c.no_files_left) {
      const int lowest_free = open("/dev/null", O_RDONLY);
      ASSERT_GE(lowest_free, 0);
      close(lowest_free);
      struct rlimit limit = old_limit;
      limit.rlim_cur = static_cast<rlim_t>(lowest_free);
      ASSERT_EQ(0, setrlimit(RLIMIT_NOFILE, &limit));
      code = exit_code_of([] { write_slot(8, slot_content(8, 1)); });
      ASSERT_EQ(0, setrlimit(RLIMIT_NOFILE, &old_limit));
    } else {
      code = exit_code_of([] { write_slot(8, slot_content(8, 1)); });
    }
    EXPECT_EQ(20, code);
    EXPECT_EQ("\n*** Cannot create temporary file " + c.shown + "\n", errors());
    EXPECT_EQ("", terminal_text());
    EXPECT_EQ("", log_text());
    EXPECT_FALSE(path_exists(c.shown));
  }
}

TEST_F(StoreTest, ReadOnlyTmpEndsTheRunWithCode20) {
  SKIP_ON_WINDOWS("permission bits of a directory");
  // Permission bits do not stop the superuser, so this case only means something for others.
  if (geteuid() == 0) GTEST_SKIP() << "running as root";
  ASSERT_EQ(0, chmod(tmp_.c_str(), 0500));
  start_store("1");
  EXPECT_EQ(20, exit_code_of([] { read_slot(8); }));
  EXPECT_EQ("\n*** Cannot create temporary file " + tmp_ + "/vm0\n", errors());
  chmod(tmp_.c_str(), 0700);
}

TEST_F(StoreTest, ShortWriteEndsTheRunWithCode21AndKeepsTheFile) {
  SKIP_ON_WINDOWS("the limits of a process");
  start_store("1");
  write_slot(0, slot_content(0, 1));
  write_slot(8, slot_content(8, 1));  // page 0 saved: the file holds one page
  // Let the file grow no further, so that saving page 1 falls short.
  struct rlimit old_limit;
  ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &old_limit));
  struct sigaction ignore = {}, old_action = {};
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(0, sigaction(SIGXFSZ, &ignore, &old_action));
  struct rlimit limit = old_limit;
  limit.rlim_cur = PAGE_SIZE;
  ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &limit));
  const int code = exit_code_of([] { read_slot(0); });
  ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &old_limit));
  ASSERT_EQ(0, sigaction(SIGXFSZ, &old_action, nullptr));
  EXPECT_EQ(21, code);
  EXPECT_EQ("\n*** Cannot write to temporary file\n", errors());
  EXPECT_EQ("", terminal_text());
  EXPECT_EQ("", log_text());
  EXPECT_TRUE(path_exists(tmp_ + "/vm0"));
}

TEST_F(StoreTest, ShortReadEndsTheRunWithCode21AndKeepsTheFile) {
  for (const off_t length : {off_t{0}, off_t{PAGE_SIZE - 1}}) {
    SCOPED_TRACE(length);
    next_case();
    start_store("1");
    write_slot(0, slot_content(0, 1));
    read_slot(8);  // page 0 saved; page 1 stays clean, so nothing is written before the read
    const std::string name = temp_name();
    ASSERT_EQ(0, truncate(name.c_str(), length));
    EXPECT_EQ(21, exit_code_of([] { read_slot(0); }));
    EXPECT_EQ("\n*** Cannot read from temporary file\n", errors());
    EXPECT_EQ("", terminal_text());
    EXPECT_EQ("", log_text());
    EXPECT_TRUE(path_exists(name));
    unlink(name.c_str());
  }
}

TEST_F(StoreTest, VictimWithoutBufferIsInternalError1) {
  struct Case {
    const char* name;
    bool start;  // set the store up first, then take the tail's buffer away
  };
  const Case cases[] = {
      {"tail without buffer", true},
      {"store never set up", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    next_case();
    setenv("TMP", tmp_.c_str(), 1);
    uint8_t* taken = nullptr;
    if (c.start) {
      start_store("1");
      taken = g_run->store.descriptors[0].buffer;
      g_run->store.descriptors[0].buffer = nullptr;
    }
    EXPECT_EQ(250, exit_code_of([] { read_slot(8); }));
    EXPECT_EQ("\n*** Internal vm error: 1\n", errors());
    EXPECT_EQ("", terminal_text());
    EXPECT_TRUE(vm_names(tmp_).empty());
    std::free(taken);
  }
}

TEST_F(StoreTest, InconsistentRecencyListIsAnInternalErrorAtTheEnd) {
  struct Case {
    const char* name;
    const char* vmpages;
    std::function<void(EntryStringStore&)> damage;
    std::function<void(EntryStringStore&)> repair;  // gives the buffers back to their pages
    const char* message;
  };
  uint8_t foreign_buffer[PAGE_SIZE];
  auto nothing = [](EntryStringStore&) {};
  const Case cases[] = {
      {"list ends early", nullptr, [](EntryStringStore& s) { s.descriptors[100].next = -1; },
       nothing, "\n*** Internal vm error: 90\n"},
      {"previous does not point back", nullptr,
       [](EntryStringStore& s) { s.descriptors[5].previous = 7; }, nothing,
       "\n*** Internal vm error: 91\n"},
      {"tail too early", nullptr, [](EntryStringStore& s) { s.tail = 374; }, nothing,
       "\n*** Internal vm error: 92\n"},
      {"tail too late", "2", [](EntryStringStore& s) { s.tail = 2; }, nothing,
       "\n*** Internal vm error: 92\n"},
      {"buffer beyond the tail", "2",
       [&foreign_buffer](EntryStringStore& s) { s.descriptors[10].buffer = foreign_buffer; },
       [](EntryStringStore& s) { s.descriptors[10].buffer = nullptr; },
       "\n*** Internal vm error: 93\n"},
      {"no buffer before the tail", "3",
       [](EntryStringStore& s) { std::swap(s.descriptors[1].buffer, s.descriptors[3].buffer); },
       [](EntryStringStore& s) { std::swap(s.descriptors[1].buffer, s.descriptors[3].buffer); },
       "\n*** Internal vm error: 93\n"},
      {"list does not end", nullptr, [](EntryStringStore& s) { s.descriptors[375].next = 0; },
       nothing, "\n*** Internal vm error: 94\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    next_case();
    start_store(c.vmpages);
    // Some traffic first, so that a paged list is no longer in page order.
    for (int i = 0; i < 40; i += 3) write_slot(i, slot_content(i, 1));
    c.damage(g_run->store);
    EXPECT_EQ(250, exit_code_of(close_entry_string_store));
    EXPECT_EQ(c.message, errors());
    EXPECT_EQ("", terminal_text());
    EXPECT_EQ("", log_text());
    // The file is closed and removed before the check.
    EXPECT_TRUE(vm_names(tmp_).empty());
    c.repair(g_run->store);
  }
}

TEST_F(StoreTest, SlotValuesGoInAndOutWithTheirLengths) {
  struct Case {
    const char* name;
    std::string written;
    std::string read;
  };
  const Case cases[] = {
      {"empty", "", ""},
      {"one character", "x", "x"},
      {"a full slot", value_text(1, 1, 100), value_text(1, 1, 100)},
      {"longer than a slot", value_text(1, 1, 140), value_text(1, 1, 100)},
      {"an end mark inside",
       std::string("ab\x7f"
                   "cd"),
       "ab"},
  };
  for (const char* vmpages : {"1", static_cast<const char*>(nullptr)}) {
    SCOPED_TRACE(vmpages == nullptr ? "all buffers" : "one buffer");
    next_case();
    start_store(vmpages);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      // Slots 0 and 8 lie in different pages, so with one buffer each write pages the other out.
      write_value(8, "neighbour");
      write_value(0, c.written);
      EXPECT_EQ("neighbour", read_value(8));
      EXPECT_EQ(c.read, read_value(0));
      // The slot holds the value and the end mark, as a slot written whole would.
      std::string slot = read_slot(0);
      EXPECT_EQ(c.read + '\x7f', slot.substr(0, c.read.size() + 1));
    }
    close_entry_string_store();
    EXPECT_EQ("", errors());
  }
}

TEST_F(StoreTest, SlotNeverWrittenReadsAsAFullSlotOfQuestionMarks) {
  start_store("1");
  write_value(0, "a");
  EXPECT_EQ(std::string(101, '?'), read_value(8));
  close_entry_string_store();
}

TEST_F(StoreTest, InMemoryValuesAreKeptWholeThroughRewrites) {
  struct Case {
    const char* name;
    int length;
    int shorter;
    int longer;
  };
  const Case cases[] = {
      {"empty", 0, 0, 1},
      {"one character", 1, 0, 2},
      {"a slot's worth", 100, 40, 101},
      {"five thousand", 5000, 101, 9000},
      {"the entry-string size", 100000, 3, 100001},
  };
  const int count = static_cast<int>(sizeof cases / sizeof cases[0]);
  start_memory_store("0");
  auto expect_all = [&](int generation, int Case::*length) {
    for (int i = 0; i < count; ++i) {
      SCOPED_TRACE(cases[i].name);
      EXPECT_EQ(value_text(i, generation, cases[i].*length), read_value(i));
    }
  };
  for (int i = 0; i < count; ++i) write_value(i, value_text(i, 1, cases[i].length));
  expect_all(1, &Case::length);
  for (int i = 0; i < count; ++i) write_value(i, value_text(i, 2, cases[i].shorter));
  expect_all(2, &Case::shorter);
  for (int i = 0; i < count; ++i) write_value(i, value_text(i, 3, cases[i].longer));
  expect_all(3, &Case::longer);
  // Back to the first lengths, in the other order.
  for (int i = count - 1; i >= 0; --i) write_value(i, value_text(i, 4, cases[i].length));
  expect_all(4, &Case::length);
  EXPECT_EQ("", read_value(count));  // never written
  EXPECT_EQ("", read_value(1 << 20));
  // A value ends at an end mark in memory too, as it reads back from a slot.
  write_value(0, std::string("ab\x7f"
                             "cd"));
  EXPECT_EQ("ab", read_value(0));
  EXPECT_FALSE(g_run->store.temp_file_open);
  close_entry_string_store();
  EXPECT_EQ("", errors());
}

TEST_F(StoreTest, TheCharactersOfAStoreInMemoryStopAtTheirCeiling) {
  // A style can give every value of every entry a long text; the characters of all values together
  // have a ceiling, lowered here, at which the run ends like any exceeded capacity.
  start_memory_store("0");
  g_run->capacities.entry_string_characters = 10000;
  for (int round = 0; round < 20; ++round) write_value(round % 2, std::string(4000, 'a'));
  write_value(2, std::string(1000, 'b'));
  EXPECT_EQ(std::string(4000, 'a'), read_value(1));
  EXPECT_EQ(3, exit_code_of([] { write_value(3, std::string(1001, 'c')); }));
  const std::string report =
      "Sorry---you've exceeded Quillon's entry-string characters 10000\n"
      "(That was a fatal error)\n";
  EXPECT_EQ(report, terminal_text());
  EXPECT_EQ(report, log_text());
}

TEST_F(StoreTest, HundredThousandValuesLiveInMemoryWithoutPagesOrTemporaryFile) {
  constexpr int VALUES = 100000;
  // VMPAGES=0 would be out of memory for a store of slots.
  start_memory_store("0");
  const EntryStringStore& s = g_run->store;
  EXPECT_TRUE(s.in_memory);
  EXPECT_EQ(0, s.buffer_count);
  for (const PageDescriptor& d : s.descriptors) EXPECT_EQ(nullptr, d.buffer);
  // As the read command does: every value empty first, then the style's values.
  for (int i = 0; i < VALUES; ++i) write_value(i, "");
  int64_t characters = 0;
  for (int i = 0; i < VALUES; ++i) {
    const int length = i % 1000 == 0 ? 2000 : 5 + i % 40;
    write_value(i, value_text(i, 1, length));
    characters += length;
  }
  for (int i = 0; i < VALUES; ++i) {
    const int length = i % 1000 == 0 ? 2000 : 5 + i % 40;
    if (read_value(i) != value_text(i, 1, length)) {
      ADD_FAILURE() << "value " << i << " differs";
      break;
    }
  }
  // Memory follows what is held: the characters and a few words per value, not a slot of the
  // largest size for each.
  const int64_t held = static_cast<int64_t>(s.values.text.capacity()) +
                       static_cast<int64_t>(s.values.places.capacity() * sizeof(EntryStringPlace));
  EXPECT_LE(held, 2 * characters + 2 * VALUES * static_cast<int64_t>(sizeof(EntryStringPlace)));
  EXPECT_FALSE(s.temp_file_open);
  EXPECT_TRUE(vm_names(tmp_).empty());
  EXPECT_TRUE(vm_names(directory_).empty());
  close_entry_string_store();
  EXPECT_EQ("", errors());
  EXPECT_EQ("", terminal_text());
}

TEST_F(StoreTest, InMemoryRewritesLeaveBoundedUnusedText) {
  constexpr int VALUES = 2000;
  start_memory_store(nullptr);
  const EntryStringText& v = g_run->store.values;
  int64_t appended = 0;
  // Every round makes every value longer, so that each moves and leaves its old room unused.
  for (int round = 1; round <= 40; ++round) {
    for (int i = 0; i < VALUES; ++i) {
      const int length = 10 * round + i % 7;
      write_value(i, value_text(i, round, length));
      appended += length;
      const int64_t unused = static_cast<int64_t>(v.text.size()) - v.room_held;
      if (unused > v.room_held + (int64_t{1} << 21)) {
        ADD_FAILURE() << "round " << round << ": " << unused << " unused, " << v.room_held
                      << " held";
        return;
      }
    }
  }
  // The text was compacted on the way: far less of it is there than was ever appended.
  EXPECT_LT(static_cast<int64_t>(v.text.size()), appended / 4);
  for (int i = 0; i < VALUES; ++i) {
    if (read_value(i) != value_text(i, 40, 400 + i % 7)) {
      ADD_FAILURE() << "value " << i << " differs";
      break;
    }
  }
  close_entry_string_store();
}

TEST_F(StoreTest, InMemoryValueGrowingByOneCharacterMovesSeldom) {
  start_memory_store(nullptr);
  write_value(0, "a");
  write_value(2, "neighbour");
  std::string value = "a";
  for (int length = 2; length <= 3000; ++length) {
    value.push_back(static_cast<char>('a' + length % 26));
    write_value(1, value);
  }
  EXPECT_EQ(value, read_value(1));
  EXPECT_EQ("a", read_value(0));
  EXPECT_EQ("neighbour", read_value(2));
  // Each move gives half as much room again, so the text holds a few times the value, not the
  // sum of all the lengths it had (about four and a half million characters).
  EXPECT_LT(g_run->store.values.text.size(), 5u * 3000u);
  close_entry_string_store();
}

TEST_F(StoreTest, WholeSlotsCopyInAndOutOfAStoreInMemory) {
  start_memory_store(nullptr);
  write_slot(3, slot_content(3, 1).substr(0, 20) + '\x7f' + std::string(80, 'z'));
  EXPECT_EQ(slot_content(3, 1).substr(0, 20), read_value(3));
  write_value(4, value_text(4, 1, 250));
  EXPECT_EQ(value_text(4, 1, 100) + '\x7f', read_slot(4).substr(0, 101));
  close_entry_string_store();
}

}  // namespace
}  // namespace varnok
