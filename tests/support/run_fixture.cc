/*
 * Isolates tests that share the global g_run, the process environment and the current directory.
 * SetUp prepares the directory before it creates the run and binds the streams, because binding
 * stores their pointers in g_run. TearDown therefore closes everything reached through g_run
 * before deleting it. Between table rows, restart replaces the run and streams but keeps the
 * directory and its files.
 */
#include "support/run_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "frame/capacities.h"
#include "frame/run.h"
#include "store/entry_string_store.h"
#include "text/predefined_names.h"

namespace varnok {

void FreshRun::SetUp() {
  char old[PATH_MAX];
  old_directory_ = getcwd(old, sizeof old) != nullptr ? old : "/";
  // The program's variables go first: TMP would otherwise steer the choice of the test directory.
  for (const char* name : {"BIBINPUT", "TEXINPUT", "VANTODRV", "TMP", "VMPAGES", "BIBINPUTS",
                           "BSTINPUTS", "TEXMFCNF", "TEXMFHOME"}) {
    unsetenv(name);
  }
  // mkdtemp replaces the six X characters in place, so pattern holds the real directory name
  // afterwards.
  std::string pattern = (std::filesystem::temp_directory_path() / "varnok-unit-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  directory_ = pattern;
  ASSERT_EQ(chdir(directory_.c_str()), 0);
  start_fresh_run();
  bind_streams();
}

void FreshRun::TearDown() {
  release_streams();
  // TearDown also runs after a failed assertion in SetUp, when there may be no run yet.
  if (g_run != nullptr) {
    FrameState& frame = g_run->frame;
    for (TextFile* file : {&frame.bbl_file, &frame.style_file}) close_file(*file);
    for (TextFile& file : frame.aux_files) close_file(file);
    for (TextFile& file : frame.database_files) close_file(file);
  }
  release_entry_string_store_memory();
  delete g_run;
  g_run = nullptr;
  // Leaving the directory before it is removed keeps the process out of a deleted one, where the
  // next SetUp's getcwd would fail.
  if (chdir(old_directory_.c_str()) != 0) ADD_FAILURE() << "cannot return to " << old_directory_;
  std::error_code ignored;
  std::filesystem::remove_all(directory_, ignored);
}

void FreshRun::bind_streams() {
  terminal_ = terminal_data_.open();
  log_ = log_data_.open();
  g_run->frame.terminal = terminal_;
  g_run->frame.log_file.stream = log_;
}

void FreshRun::release_streams() {
  if (terminal_ != nullptr) std::fclose(terminal_);
  // The log in memory is closed by the end of the run, or when the run opens its own log file in
  // its place; whatever log is still open is closed here.
  if (g_run != nullptr && g_run->frame.log_file.stream != nullptr) {
    std::fclose(g_run->frame.log_file.stream);
    g_run->frame.log_file.stream = nullptr;
  }
  // The buffers may be freed only after both streams are closed, since closing can still write to
  // them.
  terminal_data_.forget();
  log_data_.forget();
  terminal_ = log_ = nullptr;
}

std::string FreshRun::terminal_text() {
  std::fflush(terminal_);
  return terminal_data_.text();
}

std::string FreshRun::log_text() {
  // Once the run has closed or replaced its log, log_ may point to a closed stream that must not
  // be flushed; closing it already completed the text.
  if (g_run->frame.log_file.stream == log_) std::fflush(log_);
  return log_data_.text();
}

void FreshRun::write_file(const std::string& name, const std::string& bytes) {
  const std::filesystem::path path =
      std::filesystem::u8path(directory_) / std::filesystem::u8path(name);
  std::filesystem::create_directories(path.parent_path());
  // Opening truncates, so writing a name again replaces the earlier content.
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

std::string FreshRun::file_text(const std::string& name) {
  std::ifstream in(std::filesystem::u8path(directory_) / std::filesystem::u8path(name),
                   std::ios::binary);
  // The marker tells a missing file from an empty one, which gives an empty string.
  if (!in) return "<missing>";
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool FreshRun::file_exists(const std::string& name) {
  std::error_code ignored;
  return std::filesystem::exists(
      std::filesystem::u8path(directory_) / std::filesystem::u8path(name), ignored);
}

void FreshRun::restart() {
  // The old streams go first because the log is closed through the old run's pointer.
  release_streams();
  release_entry_string_store_memory();
  start_fresh_run();
  bind_streams();
}

void FreshRun::use_large_tables() {
  g_run->frame.options.large_tables = true;
  set_capacities(g_run->frame.options);
}

void FreshRun::use_long_names() {
  g_run->frame.options.long_names = true;
  set_capacities(g_run->frame.options);
}

void FreshRun::start_up(CodePage code_page) {
  // The run records the same code page that its character tables are built for.
  g_run->frame.code_page = code_page;
  build_character_tables(code_page);
  choose_name_rules(g_run->frame.options.marked_capitals);
  predefine_names();
}

}  // namespace varnok
