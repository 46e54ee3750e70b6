#include "files/lookup_program.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "files/file_names.h"
#include "files/path_search.h"
#include "files/platform_files.h"
#include "files/tex_search.h"
#include "frame/run.h"
#include "support/run_fixture.h"
#include "support/search_fixture.h"

namespace varnok {
namespace {

#ifdef _WIN32
constexpr char PATH_SEPARATOR = ';';
#else
constexpr char PATH_SEPARATOR = ':';
#endif

// The installation's look-up program, played by tests/support/lookup_stand_in.cc, which the build
// puts in lookup-stand-in/ beside the tests: a folder of the test's own as its tree, its questions
// in a log.
class LookupProgramTest : public SearchFixture {
 protected:
  void SetUp() override {
    SearchFixture::SetUp();
    const char* path = std::getenv("PATH");
    old_path_ = path != nullptr ? path : "";
    setenv("VARNOK_STAND_IN_LOG", (here_ + "/questions.log").c_str(), 1);
    setenv("VARNOK_STAND_IN_TREE", (here_ + "/strom").c_str(), 1);
    unsetenv("VARNOK_STAND_IN_FAIL");
    std::string tests;
    ASSERT_TRUE(running_program_path(tests));
    stand_in_directory_ = tests.substr(0, tests.find_last_of("/\\")) + "/lookup-stand-in";
    put_program_on_path(true);
  }
  void TearDown() override {
    setenv("PATH", old_path_.c_str(), 1);
    for (const char* name : {"VARNOK_STAND_IN_LOG", "VARNOK_STAND_IN_TREE", "VARNOK_STAND_IN_FAIL"})
      unsetenv(name);
    SearchFixture::TearDown();
  }
  void put_program_on_path(bool present) {
    const std::string rest = here_ + "/nic" + PATH_SEPARATOR + old_path_;
    setenv("PATH", present ? (stand_in_directory_ + PATH_SEPARATOR + rest).c_str() : rest.c_str(),
           1);
  }
  // The questions the program was asked: the arguments of each call, joined by blanks.
  std::vector<std::string> questions() {
    std::vector<std::string> calls;
    std::string call;
    const std::string text = file_text("questions.log");
    if (text == "<missing>") return calls;
    size_t start = 0;
    while (start < text.size()) {
      const size_t end = text.find('\n', start);
      const std::string line = text.substr(start, end - start);
      start = end == std::string::npos ? text.size() : end + 1;
      if (line == ".") {
        calls.push_back(call);
        call.clear();
      } else {
        call += (call.empty() ? "" : " ") + line;
      }
    }
    return calls;
  }

  std::string old_path_;
  std::string stand_in_directory_;
};

TEST_F(LookupProgramTest, OneQuestionPerFileWithItsFormat) {
  write_file("strom/literatura.bib", "\n");
  write_file("strom/sablona.bst", "\n");
  EXPECT_EQ(here_ + "/strom/literatura.bib",
            ask_lookup_program(LOOKUP_PROGRAM, TexFileKind::Database, "literatura.bib"));
  EXPECT_EQ(here_ + "/strom/sablona.bst",
            ask_lookup_program(LOOKUP_PROGRAM, TexFileKind::Style, "sablona.bst"));
  EXPECT_EQ("", ask_lookup_program(LOOKUP_PROGRAM, TexFileKind::Style, "nikde.bst"));
  const std::vector<std::string> asked = {"-format=bib literatura.bib", "-format=bst sablona.bst",
                                          "-format=bst nikde.bst"};
  EXPECT_EQ(asked, questions());
  EXPECT_EQ("", terminal_text());
}

TEST_F(LookupProgramTest, ANameReachesTheProgramAsItIs) {
  // Blanks, quotes and backslashes before them, and Czech letters: no shell and no splitting of
  // the command line changes a character.
  const std::vector<std::string> names = {"moje knihy.bib", "\"citace\".bib",       "a\\\\\"b.bib",
                                          "trailing\\",     "česká literatura.bib", "x;y&z|w.bib"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    ask_lookup_program(LOOKUP_PROGRAM, TexFileKind::Database, name);
  }
  std::vector<std::string> asked;
  for (const std::string& name : names) asked.push_back("-format=bib " + name);
  EXPECT_EQ(asked, questions());
}

TEST_F(LookupProgramTest, ANameThatCouldBeAnOptionIsNeverAsked) {
  write_file("strom/-debug=-1", "\n");
  EXPECT_EQ("", ask_lookup_program(LOOKUP_PROGRAM, TexFileKind::Database, "-debug=-1"));
  EXPECT_EQ("", ask_lookup_program(LOOKUP_PROGRAM, TexFileKind::Style, "-"));
  EXPECT_EQ("", ask_lookup_program(LOOKUP_PROGRAM, TexFileKind::Style, ""));
  EXPECT_TRUE(questions().empty());
}

TEST_F(LookupProgramTest, AMissingOrFailingProgramFindsNothingQuietly) {
  write_file("strom/literatura.bib", "\n");
  put_program_on_path(false);
  EXPECT_EQ("", ask_lookup_program(LOOKUP_PROGRAM, TexFileKind::Database, "literatura.bib"));
  EXPECT_TRUE(questions().empty());
  EXPECT_EQ("", ask_lookup_program("varnok-no-such-program", TexFileKind::Database, "a.bib"));

  put_program_on_path(true);
  setenv("VARNOK_STAND_IN_FAIL", "1", 1);
  EXPECT_EQ("", ask_lookup_program(LOOKUP_PROGRAM, TexFileKind::Database, "literatura.bib"));
  EXPECT_EQ(1u, questions().size());
  EXPECT_EQ("", terminal_text());
}

// In a build without the installation's library the look-up program comes after BIBINPUTS and
// BSTINPUTS, and a whole search reaches the file it names.
TEST_F(LookupProgramTest, TheBuildWithoutTheLibraryAsksItLast) {
  if (tex_search_has_library()) GTEST_SKIP() << "this build has the installation's library";
  write_file("strom/oba.bib", "tree\n");
  write_file("seznam/oba.bib", "list\n");
  write_file("strom/jen-strom.bib", "tree\n");
  setenv("BIBINPUTS", (here_ + "/seznam").c_str(), 1);
  EXPECT_EQ(here_ + "/seznam/oba.bib", find_tex_file(TexFileKind::Database, "oba.bib"));
  EXPECT_EQ(here_ + "/strom/jen-strom.bib", find_tex_file(TexFileKind::Database, "jen-strom.bib"));
  const std::vector<std::string> asked = {"-format=bib jen-strom.bib"};
  EXPECT_EQ(asked, questions());

  restart();
  use_long_names();
  start_up();
  const std::string name = "jen-strom.bib";
  set_file_name(name.data(), static_cast<int>(name.size()));
  TextFile file;
  ASSERT_TRUE(open_with_search(file, "BIBINPUT", "lib", TexFileKind::Database));
  char line[16] = "";
  ASSERT_NE(nullptr, std::fgets(line, sizeof line, file.stream));
  EXPECT_STREQ("tree\n", line);
  close_file(file);
  unsetenv("BIBINPUTS");
}

}  // namespace
}  // namespace varnok
