// A fresh run whose files are searched for in a directory of the test's own: its real path (the
// form in which the search reports what it found), one file to open, and the search of the
// database files over the name in the file-name buffer.
#pragma once

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "files/file_names.h"
#include "files/path_search.h"
#include "files/platform_files.h"
#include "frame/run.h"
#include "support/run_fixture.h"

namespace varnok {

class SearchFixture : public FreshRun {
 protected:
  void SetUp() override {
    FreshRun::SetUp();
    before_start_up();
    start_up();
    char resolved[PATH_MAX];
    ASSERT_NE(nullptr, realpath(directory_.c_str(), resolved));
    here_ = resolved;
  }
  void TearDown() override {
    close_file(file_);
    FreshRun::TearDown();
  }
  // What a test sets that the run's start-up reads (long names, say).
  virtual void before_start_up() {}
  // Searches for the name as the database files are searched for.
  bool search(const std::string& name, const char* default_directory = "lib") {
    set_file_name(name.data(), static_cast<int>(name.size()));
    return open_with_search(file_, "BIBINPUT", default_directory, TexFileKind::Database);
  }
  // The name in the file-name buffer, however long it is.
  std::string name_in_buffer() {
    std::string name(static_cast<size_t>(g_run->file_names.file_name_length) + 1, '#');
    file_name_text(&name[0]);
    name.pop_back();
    return name;
  }

  std::string here_;  // the real path of the test's directory
  TextFile file_;
};

}  // namespace varnok
