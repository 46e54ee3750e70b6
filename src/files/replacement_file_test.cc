// The replacement of an output file: written beside the file it replaces, put in its place with
// one rename, or removed with the file it would have replaced left as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "files/platform_files.h"
#include "support/run_fixture.h"

namespace varnok {
namespace {

class ReplacementFileTest : public FreshRun {
 protected:
  // The names in the test's folder, but those given.
  std::vector<std::string> other_files(const std::string& folder,
                                       const std::vector<std::string>& known) {
    std::vector<std::string> others;
    for (const auto& entry : std::filesystem::directory_iterator(directory_ + "/" + folder)) {
      const std::string name = entry.path().filename().string();
      if (std::find(known.begin(), known.end(), name) == known.end()) others.push_back(name);
    }
    return others;
  }

  void write_new(TextFile& file, const char* text) {
    std::fputs(text, file.stream);
    ASSERT_TRUE(close_output_file(file));
  }
};

TEST_F(ReplacementFileTest, PutInPlaceOrRemovedTheEarlierFileStays) {
  for (const bool finished : {true, false}) {
    SCOPED_TRACE(finished ? "put in place" : "removed");
    write_file("t.bbl", "earlier\n");
    TextFile file;
    ReplacementFile replacement;
    ASSERT_TRUE(open_replacement_file(file, "t.bbl", replacement));
    // While it is written, the earlier file is as it was and the new one is beside it.
    EXPECT_EQ("earlier\n", file_text("t.bbl"));
    const std::vector<std::string> beside = other_files(".", {"t.bbl"});
    ASSERT_EQ(1u, beside.size());
    EXPECT_EQ(0u, beside[0].rfind("t.bbl.new-", 0)) << beside[0];
    write_new(file, "new\n");
    if (finished) {
      EXPECT_TRUE(put_replacement_in_place(replacement));
      EXPECT_EQ("new\n", file_text("t.bbl"));
    } else {
      remove_replacement_file(replacement);
      EXPECT_EQ("earlier\n", file_text("t.bbl"));
    }
    EXPECT_TRUE(other_files(".", {"t.bbl"}).empty());
  }
}

TEST_F(ReplacementFileTest, NoEarlierFileNoneAfterARemoval) {
  TextFile file;
  ReplacementFile replacement;
  ASSERT_TRUE(open_replacement_file(file, "novy.bbl", replacement));
  write_new(file, "new\n");
  remove_replacement_file(replacement);
  EXPECT_FALSE(file_exists("novy.bbl"));
  EXPECT_TRUE(other_files(".", {}).empty());
}

TEST_F(ReplacementFileTest, WhatCannotBeWrittenIsRefused) {
  write_file("slozka.bbl/x", "");
  TextFile file;
  ReplacementFile replacement;
  // A folder under the name, and a folder that is not there.
  EXPECT_FALSE(open_replacement_file(file, "slozka.bbl", replacement));
  EXPECT_FALSE(open_replacement_file(file, "neni/t.bbl", replacement));
  EXPECT_EQ(nullptr, file.stream);
  EXPECT_EQ(std::vector<std::string>{"x"}, other_files("slozka.bbl", {}));
}

TEST_F(ReplacementFileTest, ALinkStaysALinkAndTheFileItPointsToIsReplaced) {
  SKIP_ON_WINDOWS("symbolic links");
#ifndef _WIN32
  write_file("vystup/prace.bbl", "earlier\n");
  ASSERT_EQ(0, symlink("vystup/prace.bbl", (directory_ + "/t.bbl").c_str()));
  TextFile file;
  ReplacementFile replacement;
  ASSERT_TRUE(open_replacement_file(file, "t.bbl", replacement));
  // The new file is made in the folder of the file the link points to.
  EXPECT_EQ(1u, other_files("vystup", {"prace.bbl"}).size());
  write_new(file, "new\n");
  ASSERT_TRUE(put_replacement_in_place(replacement));
  EXPECT_TRUE(std::filesystem::is_symlink(directory_ + "/t.bbl"));
  EXPECT_EQ("new\n", file_text("vystup/prace.bbl"));
  EXPECT_TRUE(other_files("vystup", {"prace.bbl"}).empty());
  // A link to a file that is not there yet: the file is made where it points.
  ASSERT_EQ(0, symlink("vystup/zatim-neni.bbl", (directory_ + "/u.bbl").c_str()));
  ASSERT_TRUE(open_replacement_file(file, "u.bbl", replacement));
  write_new(file, "first\n");
  ASSERT_TRUE(put_replacement_in_place(replacement));
  EXPECT_TRUE(std::filesystem::is_symlink(directory_ + "/u.bbl"));
  EXPECT_EQ("first\n", file_text("vystup/zatim-neni.bbl"));
#endif
}

TEST_F(ReplacementFileTest, ATargetThatIsAnOpenInputIsSeen) {
  write_file("t.aux", "\\relax\n");
  TextFile input;
  ASSERT_TRUE(open_file_for_reading(input, "t.aux"));
  TextFile file;
  ReplacementFile replacement;
  ASSERT_TRUE(open_replacement_file(file, "t.aux", replacement));
  EXPECT_TRUE(replaces_open_file(replacement, input));
  close_file(file);
  remove_replacement_file(replacement);
  ASSERT_TRUE(open_replacement_file(file, "t.bbl", replacement));
  EXPECT_FALSE(replaces_open_file(replacement, input));
  close_file(file);
  remove_replacement_file(replacement);
  close_file(input);
  EXPECT_EQ("\\relax\n", file_text("t.aux"));
}

}  // namespace
}  // namespace varnok
