// The fixture every unit test starts from: a new Run; the terminal and the log bound to memory;
// a private temporary directory as the current directory; the program's environment variables
// unset, and those of the TeX installation's search (BIBINPUTS, BSTINPUTS, TEXMFCNF, TEXMFHOME).
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "frame/process_end.h"
#include "support/memory_stream.h"
#include "text/char_sets.h"

namespace varnok {

// A test of what only a POSIX system has (links, the limits of a process, its devices, file names
// longer than Windows allows) skips on Windows, with the reason.
#ifdef _WIN32
#define SKIP_ON_WINDOWS(reason) GTEST_SKIP() << "not on Windows: " << reason
#else
#define SKIP_ON_WINDOWS(reason) static_cast<void>(0)
#endif

class FreshRun : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // What the code under test wrote to the terminal and to the log so far.
  std::string terminal_text();
  std::string log_text();

  // Writes a file into the test's directory (sub-directories are made as needed).
  void write_file(const std::string& name, const std::string& bytes);
  // The bytes of a file in the test's directory, or "<missing>".
  std::string file_text(const std::string& name);
  bool file_exists(const std::string& name);

  // A fresh run for the next row of a table, with new memory streams.
  void restart();

  // Builds the character tables for the code page and enters the predefined names, as start-up
  // does before the auxiliary file is opened.
  void start_up(CodePage code_page = CodePage::Cork);

  // Makes the run one under "--large-tables": the option set and the capacities its ceilings. Call
  // it before start_up, as the command line is read before the tables are built. A test of a
  // ceiling may then lower one of g_run->capacities.
  void use_large_tables();

  // Makes the run one under "--long-names" (and under large tables too when use_large_tables was
  // called before). Call it before start_up.
  void use_long_names();

  // Runs f, which must end the run, and gives the exit code it ended with; fails the test if f
  // returned.
  template <typename F>
  int exit_code_of(F f) {
    try {
      f();
    } catch (const ProcessEnd& end) {
      return end.exit_code;
    }
    ADD_FAILURE() << "the code returned instead of ending the run";
    return -1;
  }

  std::string directory_;

 private:
  void bind_streams();
  void release_streams();

  std::string old_directory_;
  MemoryStream terminal_data_;
  MemoryStream log_data_;
  FILE* terminal_ = nullptr;
  FILE* log_ = nullptr;
};

}  // namespace varnok
