#include "files/path_search.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "files/file_names.h"
#include "files/platform_files.h"
#include "frame/run.h"
#include "support/run_fixture.h"
#include "support/search_fixture.h"

namespace varnok {
namespace {

class PathSearchTest : public SearchFixture {
 protected:
  std::string current_directory() {
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof buffer) != nullptr ? buffer : "";
  }
  void remove(const std::string& name) {
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(directory_) / name, ignored);
  }
};

TEST_F(PathSearchTest, CandidatesAreTriedInOrder) {
  struct Case {
    const char* name;
    std::vector<std::string> places;  // where refs.bib exists
    const char* found;                // its directory relative to here, or null
  };
  const Case cases[] = {
      {"as given", {"data", ".", "one", "two", "lib"}, "data"},
      {"bare name in the current directory", {".", "one", "two", "lib"}, "."},
      {"first directory of the list", {"one", "two", "lib"}, "one"},
      {"second directory of the list", {"two", "lib"}, "two"},
      {"default directory after the list", {"lib"}, "lib"},
      {"nowhere", {}, nullptr},
  };
  const std::string cwd = current_directory();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    start_up();
    for (const char* place : {"data", "one", "two", "lib", "refs.bib"}) remove(place);
    for (const std::string& place : c.places) write_file(place + "/refs.bib", place + "\n");
    // Blanks around both entries, an empty entry between them, the second ending in a backslash.
    setenv("BIBINPUT", " one ;  ; two\\ ", 1);
    const bool found = search("data/refs.bib");
    EXPECT_EQ(c.found != nullptr, found);
    if (found) {
      const std::string directory = c.found;
      const std::string expected =
          directory == "." ? here_ + "/refs.bib" : here_ + "/" + directory + "/refs.bib";
      EXPECT_EQ(expected.substr(0, 128), name_in_buffer());
      char first_line[64] = {};
      ASSERT_NE(nullptr, std::fgets(first_line, sizeof first_line, file_.stream));
      EXPECT_EQ(directory + "\n", first_line);
    }
    close_file(file_);
    EXPECT_EQ(cwd, current_directory());
    EXPECT_EQ("", terminal_text());
  }
}

TEST_F(PathSearchTest, TheCurrentDirectoryComesBeforeTheListEvenForAPlainName) {
  write_file("refs.bib", "here\n");
  write_file("one/refs.bib", "one\n");
  setenv("BIBINPUT", "one", 1);
  ASSERT_TRUE(search("refs.bib"));
  EXPECT_EQ(here_ + "/refs.bib", name_in_buffer());
}

TEST_F(PathSearchTest, TheNameIsShortenedBeforeItIsSearchedFor) {
  write_file("one/abcdefgh.bib", "one\n");
  setenv("BIBINPUT", "one", 1);
  ASSERT_TRUE(search("abcdefghijkl.bib"));
  EXPECT_EQ(here_ + "/one/abcdefgh.bib", name_in_buffer());
}

TEST_F(PathSearchTest, TheDefaultDirectoryIsOnTheDefaultDrive) {
  SKIP_ON_WINDOWS("a drive is a drive there (platform_files_windows_test.cc)");
  write_file("lib/refs.bib", "lib\n");
  g_run->frame.default_drive = 'd';
  ASSERT_TRUE(search("refs.bib", "lib"));
  EXPECT_EQ(here_ + "/lib/refs.bib", name_in_buffer());
}

TEST_F(PathSearchTest, ADirectoryUnderTheNameStopsTheSearchAndDoesNotOpen) {
  std::filesystem::create_directory(std::filesystem::path(directory_) / "refs.bib");
  write_file("one/refs.bib", "one\n");
  setenv("BIBINPUT", "one", 1);
  EXPECT_FALSE(search("refs.bib"));
  EXPECT_EQ(nullptr, file_.stream);
}

TEST_F(PathSearchTest, ListEntriesFormTheirCandidates) {
  struct Case {
    const char* name;
    const char* list;
    const char* place;      // the directory holding refs.bib
    const char* candidate;  // the path found, as formed
  };
  const Case cases[] = {
      {"a backslash is put between", "one", "one", "one\\refs.bib"},
      {"an entry ending in a backslash", "two\\", "two", "two\\refs.bib"},
      {"an entry ending in a slash", "two/", "two", "two/refs.bib"},
#ifndef _WIN32  // a drive is a drive on Windows
      {"an entry ending in a drive colon", "x:", ".", "x:refs.bib"},
#endif
      {"blanks and tabs around", " \t one \t", "one", "one\\refs.bib"},
      {"empty entries skipped", ";;  ;one;", "one", "one\\refs.bib"},
      {"later entry", "none;two", "two", "two\\refs.bib"},
      {"nested directory", "one/deep", "one/deep", "one/deep\\refs.bib"},
  };
  char path[255];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* place : {"one", "two", "refs.bib"}) remove(place);
    write_file(std::string(c.place) + "/refs.bib", "x\n");
    SearchResult result{path, 255, SEARCH_AS_GIVEN | SEARCH_BARE_NAME};
    ASSERT_TRUE(search_path_list(c.list, "refs.bib", result));
    EXPECT_STREQ(c.candidate, path);
  }
}

TEST_F(PathSearchTest, AnEntryTooLongForTheResultIsSkipped) {
  write_file("abcdefghijklmno/refs.bib", "x\n");
  write_file("short/refs.bib", "x\n");
  char path[255];
  // 15 + 8 + 2 = 25 characters do not fit 24; 5 + 8 + 2 = 15 do.
  SearchResult small{path, 24, 0};
  ASSERT_TRUE(search_path_list("abcdefghijklmno;short", "refs.bib", small));
  EXPECT_STREQ("short\\refs.bib", path);
  SearchResult exact{path, 25, 0};
  ASSERT_TRUE(search_path_list("abcdefghijklmno;short", "refs.bib", exact));
  EXPECT_STREQ("abcdefghijklmno\\refs.bib", path);
  EXPECT_FALSE(search_path_list("", "refs.bib", exact));
  EXPECT_FALSE(search_path_list(" ; ", "refs.bib", exact));
}

TEST_F(PathSearchTest, SearchWithoutAbsoluteResultGivesTheCandidate) {
  write_file("data/refs.bib", "x\n");
  write_file("refs.bib", "x\n");
  char path[255];
  SearchResult as_given{path, 255, SEARCH_AS_GIVEN | SEARCH_BARE_NAME};
  ASSERT_TRUE(search_file("data/refs.bib", nullptr, "lib", as_given));
  EXPECT_STREQ("data/refs.bib", path);
  SearchResult bare_only{path, 255, SEARCH_BARE_NAME};
  ASSERT_TRUE(search_file("data/refs.bib", nullptr, "lib", bare_only));
  EXPECT_STREQ("refs.bib", path);
  SearchResult last{path, 255, SEARCH_BARE_NAME_LAST};
  ASSERT_TRUE(search_file("d:data\\refs.bib", nullptr, "nowhere", last));
  EXPECT_STREQ("refs.bib", path);
  SearchResult none{path, 255, 0};
  EXPECT_FALSE(search_file("data/refs.bib", nullptr, "nowhere", none));
}

TEST_F(PathSearchTest, AbsolutePaths) {
  write_file("refs.bib", "x\n");
  write_file("sub/refs.bib", "x\n");
  struct Case {
    const char* name;
    std::string path;
    std::string absolute;  // after the real path of the test directory
  };
  const Case cases[] = {
      {"file in the current directory", "refs.bib", "/refs.bib"},
      {"file in a sub-directory", "sub/refs.bib", "/sub/refs.bib"},
      {"backslash separator", "sub\\refs.bib", "/sub/refs.bib"},
#ifndef _WIN32  // a drive is a drive on Windows
      {"drive prefix dropped", "c:sub/refs.bib", "/sub/refs.bib"},
#endif
      {"a directory", "sub", "/sub"},
      {"a directory with a trailing slash", "sub/", "/sub"},
      {"the case of the file part is kept", "sub/Mixed.BIB", "/sub/Mixed.BIB"},
      {"dot-dot resolved", "./sub/../refs.bib", "/refs.bib"},
      {"already absolute", directory_ + "/sub/refs.bib", "/sub/refs.bib"},
  };
  const std::string cwd = current_directory();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    char result[4096];
    ASSERT_TRUE(make_absolute_path(result, sizeof result, c.path.c_str()));
    EXPECT_EQ(here_ + c.absolute, result);
    EXPECT_EQ(cwd, current_directory());
  }
}

TEST_F(PathSearchTest, AbsolutePathFailsWithAnEmptyResult) {
  write_file("sub/refs.bib", "x\n");
  const std::string full = here_ + "/sub/refs.bib";
  const int fits = static_cast<int>(full.size()) + 1;
  std::vector<char> result(static_cast<size_t>(fits));
  ASSERT_TRUE(make_absolute_path(result.data(), fits, "sub/refs.bib"));
  EXPECT_EQ(full, result.data());
  EXPECT_FALSE(make_absolute_path(result.data(), fits - 1, "sub/refs.bib"));
  EXPECT_STREQ("", result.data());
  char area[4096];
  EXPECT_FALSE(make_absolute_path(area, sizeof area, "nodir/refs.bib"));
  EXPECT_STREQ("", area);
}

TEST(InstalledStyleDirectoryTest, ShareVarnokBesideTheProgramsDirectory) {
  SKIP_ON_WINDOWS("its paths begin with a drive (platform_files_windows_test.cc)");
  struct Case {
    const char* program;
    const char* directory;
  };
  const Case cases[] = {
      {"/opt/varnok-0.2/bin/varnok", "/opt/varnok-0.2/share/varnok"},
      {"/usr/bin/varnok", "/usr/share/varnok"},
      {"/home/eva/.local/bin/varnok", "/home/eva/.local/share/varnok"},
      {"/bin/varnok", "/share/varnok"},  // the parent of the root is the root
      {"/varnok", "/share/varnok"},
      {"varnok", ""},  // not a real path: nothing to go by
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    EXPECT_EQ(c.directory, installed_style_directory(c.program));
  }
}

TEST(InstalledStyleDirectoryTest, ABuildTreesStylesBesideTheProgram) {
  SKIP_ON_WINDOWS("its paths begin with a drive (platform_files_windows_test.cc)");
  struct Case {
    const char* program;
    const char* directory;
  };
  const Case cases[] = {
      {"/home/eva/varnok/build/varnok", "/home/eva/varnok/build/styles"},
      {"/usr/bin/varnok", "/usr/bin/styles"},
      {"/varnok", "/styles"},
      {"varnok", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    EXPECT_EQ(c.directory, build_tree_style_directory(c.program));
  }
}

TEST(InstalledStyleDirectoryTest, TheRunningProgramIsKnownByItsRealPath) {
  SKIP_ON_WINDOWS("its paths begin with a drive (platform_files_windows_test.cc)");
  std::string program;
  ASSERT_TRUE(running_program_path(program));
  EXPECT_EQ('/', program[0]);
  EXPECT_EQ("varnok_unit_tests", std::filesystem::path(program).filename().string());
  EXPECT_TRUE(std::filesystem::is_regular_file(program));
  EXPECT_FALSE(std::filesystem::is_symlink(program));
}

// The styles that come with the program, in share/varnok beside its bin/: looked for last of all,
// and only for a style under long names.
class InstalledStylesTest : public PathSearchTest {
 protected:
  // A fresh run, under long names or not, whose installed styles are in installed/ (as the
  // program's location would give them). The TeX installation's search knows only BSTINPUTS and
  // BIBINPUTS, which name bstinputs/ and bibinputs/.
  void fresh_run(bool long_names) {
    restart();
    if (long_names) use_long_names();
    start_up();
    g_run->installed_styles.looked_up = true;
    g_run->installed_styles.directory = here_ + "/installed";
    g_run->installed_styles.build_directory = here_ + "/built";
    setenv("TEXMFCNF", (here_ + "/nowhere").c_str(), 1);
    setenv("BSTINPUTS", (here_ + "/bstinputs").c_str(), 1);
    setenv("BIBINPUTS", (here_ + "/bibinputs").c_str(), 1);
    setenv("TEXINPUT", "texinput", 1);
    setenv("BIBINPUT", "bibinput", 1);
  }
  bool search_style(const std::string& name) {
    set_file_name(name.data(), static_cast<int>(name.size()));
    return open_with_search(file_, "TEXINPUT", "default", TexFileKind::Style);
  }
  bool search_database(const std::string& name) {
    set_file_name(name.data(), static_cast<int>(name.size()));
    return open_with_search(file_, "BIBINPUT", "default", TexFileKind::Database);
  }
  std::string first_line() {
    char text[64] = "";
    if (std::fgets(text, sizeof text, file_.stream) == nullptr) return "<none>";
    return text;
  }
};

TEST_F(InstalledStylesTest, AStyleIsLookedForThereAfterEveryOtherPlace) {
  struct Case {
    const char* name;
    const char* style;                // the name as formed
    std::vector<std::string> places;  // where csnnum.bst exists, each with its place as its text
    const char* opened;               // the place whose file opens, or null for none
  };
  const Case cases[] = {
      {"only among the installed styles", "csnnum.bst", {"installed"}, "installed"},
      {"the current directory comes first", "csnnum.bst", {".", "installed"}, "."},
      {"the designed list comes first", "csnnum.bst", {"texinput", "installed"}, "texinput"},
      {"the default directory comes first", "csnnum.bst", {"default", "installed"}, "default"},
      {"the installation's search comes first",
       "csnnum.bst",
       {"bstinputs", "installed"},
       "bstinputs"},
      {"a name with a directory: its bare name", "moje/csnnum.bst", {"installed"}, "installed"},
      {"only among the build tree's styles", "csnnum.bst", {"built"}, "built"},
      {"the installed styles come before the build tree's",
       "csnnum.bst",
       {"installed", "built"},
       "installed"},
      {"every other place comes before the build tree's",
       "csnnum.bst",
       {"texinput", "built"},
       "texinput"},
      {"nowhere", "csnnum.bst", {}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh_run(true);
    for (const char* place :
         {"installed", "built", "texinput", "default", "bstinputs", "csnnum.bst"}) {
      remove(place);
    }
    for (const std::string& place : c.places) write_file(place + "/csnnum.bst", place + "\n");
    const bool opened = search_style(c.style);
    EXPECT_EQ(c.opened != nullptr, opened);
    if (opened) {
      const std::string place = c.opened;
      EXPECT_EQ(here_ + (place == "." ? "" : "/" + place) + "/csnnum.bst", name_in_buffer());
      EXPECT_EQ(place + "\n", first_line());
    }
    close_file(file_);
    EXPECT_EQ("", terminal_text());
  }
}

TEST_F(InstalledStylesTest, OnlyAStyleAndOnlyUnderLongNames) {
  write_file("installed/csnnum.bst", "installed\n");
  write_file("installed/refs.bib", "installed\n");
  write_file("installed/literatura-2024.bib", "installed\n");

  // No database comes with the program, so none is looked for there.
  fresh_run(true);
  EXPECT_FALSE(search_database("refs.bib"));
  EXPECT_FALSE(search_database("literatura-2024.bib"));
  ASSERT_TRUE(search_style("csnnum.bst"));
  close_file(file_);

  // The designed search never looks there, nor works out where it is.
  fresh_run(false);
  g_run->installed_styles.looked_up = false;
  g_run->installed_styles.directory.clear();
  g_run->installed_styles.build_directory.clear();
  EXPECT_FALSE(search_style("csnnum.bst"));
  EXPECT_FALSE(g_run->installed_styles.looked_up);
  EXPECT_EQ(nullptr, file_.stream);

  // A program whose location cannot be had finds no installed style, and says nothing.
  fresh_run(true);
  g_run->installed_styles.directory.clear();
  g_run->installed_styles.build_directory.clear();
  EXPECT_FALSE(search_style("csnnum.bst"));
  EXPECT_EQ("", terminal_text());
}

TEST_F(InstalledStylesTest, TheProgramsOwnLocationIsWorkedOutOnItsFirstUse) {
  std::string program;
  ASSERT_TRUE(running_program_path(program));
  fresh_run(true);
  g_run->installed_styles.looked_up = false;
  g_run->installed_styles.directory.clear();
  EXPECT_FALSE(search_style("zadny-takovy-styl.bst"));
  EXPECT_TRUE(g_run->installed_styles.looked_up);
  EXPECT_EQ(installed_style_directory(program), g_run->installed_styles.directory);
  EXPECT_EQ(build_tree_style_directory(program), g_run->installed_styles.build_directory);
}

TEST(InstalledStyleDirectoryTest, TheStylesOfABuildTreeAreBesideItsProgram) {
  SKIP_ON_WINDOWS("its paths begin with a drive");
  struct Case {
    const char* program;
    const char* directory;
  };
  const Case cases[] = {
      {"/work/build/varnok", "/work/build/styles"},
      {"/varnok", "/styles"},
      {"varnok", ""},  // not absolute
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    EXPECT_EQ(c.directory, build_tree_style_directory(c.program));
  }
}

TEST_F(InstalledStylesTest, InAUtf8RunTheSystemsNamesKeepTheirLetters) {
  SKIP_ON_WINDOWS("a name of bytes that are not UTF-8 (platform_files_windows_test.cc)");
  // A folder with Czech letters (national letters, one internal code each), Greek ones (escapes)
  // and a byte that is not UTF-8 (kept): every place whose directory comes from the system, not
  // from the input, must reach that folder in a UTF-8 run as in an 8-bit one.
  const std::string folder = "Stažené soubory/Ελληνικά/\xff";
  struct Case {
    const char* name;
    const char* place;  // where the folder's csnnum.bst is reached from
  };
  const Case cases[] = {
      {"the current directory, whose real path the system reports", "current"},
      {"a directory of TEXINPUT", "texinput"},
      {"a directory of BSTINPUTS", "bstinputs"},
      {"the installed styles, beside the program", "installed"},
  };
  write_file(folder + "/csnnum.bst", "folder\n");
  for (const CodePage code_page : {CodePage::Utf8, CodePage::Iso8859_2}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (code_page == CodePage::Utf8 ? ", UTF-8" : ", 8-bit"));
      restart();
      use_long_names();
      start_up(code_page);
      const std::string place = c.place;
      const std::string absolute = here_ + "/" + folder;
      ASSERT_EQ(0, chdir(place == "current" ? absolute.c_str() : here_.c_str()));
      setenv("TEXMFCNF", (here_ + "/nowhere").c_str(), 1);
      setenv("TEXINPUT", place == "texinput" ? absolute.c_str() : "nowhere", 1);
      setenv("BSTINPUTS", place == "bstinputs" ? absolute.c_str() : "nowhere", 1);
      g_run->installed_styles.looked_up = true;
      g_run->installed_styles.directory = place == "installed" ? absolute : "";
      g_run->installed_styles.build_directory.clear();
      const bool opened = search_style("csnnum.bst");
      EXPECT_TRUE(opened);
      if (!opened) continue;
      EXPECT_EQ("folder\n", first_line());
      // The name the run holds is the system's, taken into the run's codes.
      EXPECT_EQ(from_system_name((absolute + "/csnnum.bst").c_str()), name_in_buffer());
      close_file(file_);
    }
  }
  ASSERT_EQ(0, chdir(here_.c_str()));
}

TEST_F(PathSearchTest, ANameFromTheSystemIsTakenIntoTheRunsCodes) {
  SKIP_ON_WINDOWS(
      "an 8-bit run takes the system's UTF-8 into its character set "
      "(platform_files_windows_test.cc)");
  struct Case {
    const char* name;
    CodePage code_page;
    const char* system;
    std::string internal;
  };
  const Case cases[] = {
      {"ASCII as it is", CodePage::Utf8, "/home/eva/styly", "/home/eva/styly"},
      {"an 8-bit run: the bytes as they are", CodePage::Iso8859_2, "/home/ji\xc5\x99\xc3\xad",
       "/home/ji\xc5\x99\xc3\xad"},
      {"national letters: their codes", CodePage::Utf8, "\xc5\xbe\xc3\xa9", ""},
      {"another letter: an escape", CodePage::Utf8, "\xce\xb1", ""},
      {"a byte that is not UTF-8: kept", CodePage::Utf8, "a\xff", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    start_up(c.code_page);
    const std::string internal = from_system_name(c.system);
    if (!c.internal.empty()) {
      EXPECT_EQ(c.internal, internal);
    }
    // Back to the system: the same bytes.
    char system[64];
    to_system_name(system, sizeof system, internal.c_str());
    EXPECT_STREQ(c.system, system);
  }
  // The codes themselves: ž and é one national code each, α an escape of five codes.
  restart();
  start_up(CodePage::Utf8);
  EXPECT_EQ(2u, from_system_name("\xc5\xbe\xc3\xa9").size());
  EXPECT_NE("\xc5\xbe", from_system_name("\xc5\xbe"));
  EXPECT_EQ(5u, from_system_name("\xce\xb1").size());
  EXPECT_EQ(6u, from_system_name("a\xff").size());
}

}  // namespace
}  // namespace varnok
