#include "files/tex_search.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "files/file_names.h"
#include "files/path_search.h"
#include "files/platform_files.h"
#include "frame/run.h"
#include "support/run_fixture.h"
#include "support/search_fixture.h"

namespace varnok {
namespace {

// Everything written to one of the process's own streams (1 or 2) while it is held, the way the
// library would write there.
class CapturedStream {
 public:
  explicit CapturedStream(int fd) : fd_(fd) {
    std::fflush(nullptr);
    file_ = std::tmpfile();
    saved_ = dup(fd_);
    dup2(fileno(file_), fd_);
  }
  ~CapturedStream() { release(); }
  std::string text() {
    release();
    std::string bytes;
    std::rewind(file_);
    for (int c = std::fgetc(file_); c != EOF; c = std::fgetc(file_)) bytes += static_cast<char>(c);
    return bytes;
  }

 private:
  void release() {
    if (saved_ < 0) return;
    std::fflush(nullptr);
    dup2(saved_, fd_);
    close(saved_);
    saved_ = -1;
  }
  int fd_;
  int saved_ = -1;
  FILE* file_ = nullptr;
};

class TexSearchTest : public SearchFixture {
 protected:
  void before_start_up() override { use_long_names(); }
  // The library's tests: a build without it skips them.
  bool library_missing() { return !tex_search_has_library(); }

  // A texmf.cnf of the test's own in cnf/, describing a distribution tree dist/ and a home tree
  // home/ (TEXMFHOME), the style and database directories searched with "//", a ls-R database
  // in indexed/, and a variable nobody sets in the list of styles.
  void write_installation() {
    write_file("cnf/texmf.cnf",
               "% the test's installation\n"
               "TEXMFHOME = " +
                   here_ +
                   "/home\n"
                   "TEXMFDIST = " +
                   here_ +
                   "/dist\n"
                   "TEXMF = {$TEXMFHOME,$TEXMFDIST}\n"
                   "TEXMFDBS = " +
                   here_ +
                   "/indexed\n"
                   "BSTINPUTS = .:$NOBODY_SETS_THIS:$TEXMF/bst//\n"
                   "BIBINPUTS = .:$TEXMF/bib//\n");
    setenv("TEXMFCNF", (here_ + "/cnf").c_str(), 1);
  }
  // Where the library finds the name, relative to the test's directory ("" for nowhere).
  std::string found(TexFileKind kind, const char* name) {
    const std::string path = find_tex_file(kind, name);
    if (path.compare(0, here_.size() + 1, here_ + "/") == 0) return path.substr(here_.size() + 1);
    return path;
  }
  std::string first_line() {
    char text[64] = "";
    if (std::fgets(text, sizeof text, file_.stream) == nullptr) return "<none>";
    return text;
  }
};

TEST_F(TexSearchTest, TheInstallationOfItsOwnTexmfCnfIsSearched) {
  if (library_missing()) GTEST_SKIP() << "built without the TeX installation's search library";
  struct Case {
    const char* name;
    TexFileKind kind;
    const char* file;
    const char* found;  // relative to the test's directory, "" for not found
  };
  const Case cases[] = {
      {"a style three directories deep in the distribution", TexFileKind::Style, "hluboko.bst",
       "dist/bst/varnok/cs/2024/hluboko.bst"},
      {"a database two directories deep", TexFileKind::Database, "literatura-2024.bib",
       "dist/bib/prace/2024/literatura-2024.bib"},
      {"the home tree comes before the distribution", TexFileKind::Style, "oba.bst",
       "home/bst/oba.bst"},
      {"a style is not looked for among the databases", TexFileKind::Style, "jen-databaze.bst", ""},
      {"a database is not looked for among the styles", TexFileKind::Database, "jen-styl.bib", ""},
      {"a name with its directory inside a tree", TexFileKind::Style, "cs/2024/hluboko.bst",
       "dist/bst/varnok/cs/2024/hluboko.bst"},
      {"nowhere", TexFileKind::Database, "nikde.bib", ""},
  };
  write_installation();
  write_file("dist/bst/varnok/cs/2024/hluboko.bst", "hluboko\n");
  write_file("dist/bib/prace/2024/literatura-2024.bib", "literatura\n");
  write_file("dist/bst/oba.bst", "dist\n");
  write_file("home/bst/oba.bst", "home\n");
  write_file("dist/bib/jen-databaze.bst", "\n");
  write_file("dist/bst/jen-styl.bib", "\n");
  CapturedStream out(1);
  CapturedStream err(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.found, found(c.kind, c.file));
  }
  EXPECT_EQ("", out.text());
  EXPECT_EQ("", err.text());
  EXPECT_EQ("", terminal_text());
  EXPECT_EQ("", log_text());
}

TEST_F(TexSearchTest, TheVariablesOfTheEnvironmentKeepTheLibrarysMeaning) {
  if (library_missing()) GTEST_SKIP() << "built without the TeX installation's search library";
  struct Case {
    const char* name;
    const char* variable;  // BSTINPUTS, "@" standing for the test's directory
    const char* file;
    const char* found;
  };
  const Case cases[] = {
      {"\"//\" searches every directory below", "@/moje//", "vnoreny.bst",
       "moje/a/b/c/vnoreny.bst"},
      {"without \"//\" only the directory itself", "@/moje", "vnoreny.bst", ""},
      {"a directory that does not exist is passed over", "@/neni:@/moje//", "vnoreny.bst",
       "moje/a/b/c/vnoreny.bst"},
      {"the variable replaces the configuration's list", "@/moje", "hluboko.bst", ""},
      {"an empty element brings the configuration's list back", "@/moje:", "hluboko.bst",
       "dist/bst/varnok/cs/2024/hluboko.bst"},
      {"earlier elements first", "@/jine:@/moje//", "oba.bst", "jine/oba.bst"},
      {"\"!!\" looks in the ls-R database alone: listed", "!!@/indexed//", "v-seznamu.bst",
       "indexed/sub/v-seznamu.bst"},
      {"\"!!\" looks in the ls-R database alone: on disk only", "!!@/indexed//", "mimo-seznam.bst",
       ""},
  };
  write_installation();
  write_file("dist/bst/varnok/cs/2024/hluboko.bst", "\n");
  write_file("moje/a/b/c/vnoreny.bst", "\n");
  write_file("moje/a/oba.bst", "\n");
  write_file("jine/oba.bst", "\n");
  write_file("indexed/sub/v-seznamu.bst", "\n");
  write_file("indexed/sub/mimo-seznam.bst", "\n");
  write_file("indexed/ls-R",
             "% ls-R -- filename database for kpathsea; do not change this line.\n"
             "./:\nsub\n\n./sub:\nv-seznamu.bst\n");
  CapturedStream err(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();  // a new run sets the library up afresh, with the variable now in force
    std::string value = c.variable;
    for (size_t at = value.find('@'); at != std::string::npos; at = value.find('@', at)) {
      value.replace(at, 1, here_);
    }
    setenv("BSTINPUTS", value.c_str(), 1);
    EXPECT_EQ(c.found, found(TexFileKind::Style, c.file));
  }
  EXPECT_EQ("", err.text());
}

TEST_F(TexSearchTest, EachRunReadsItsOwnConfiguration) {
  if (library_missing()) GTEST_SKIP() << "built without the TeX installation's search library";
  write_file("first/texmf.cnf", "BIBINPUTS = " + here_ + "/one\n");
  write_file("second/texmf.cnf", "BIBINPUTS = " + here_ + "/two\n");
  write_file("one/prvni.bib", "\n");
  write_file("two/druha.bib", "\n");
  setenv("TEXMFCNF", (here_ + "/first").c_str(), 1);
  EXPECT_EQ("one/prvni.bib", found(TexFileKind::Database, "prvni.bib"));
  restart();
  setenv("TEXMFCNF", (here_ + "/second").c_str(), 1);
  EXPECT_EQ("", found(TexFileKind::Database, "prvni.bib"));
  EXPECT_EQ("two/druha.bib", found(TexFileKind::Database, "druha.bib"));
}

TEST_F(TexSearchTest, WithoutAnInstallationTheLibrarySaysNothingAndTheVariablesStillCount) {
  if (library_missing()) GTEST_SKIP() << "built without the TeX installation's search library";
  write_file("empty/.keep", "");
  write_file("moje/sub/vnoreny.bst", "\n");
  struct Case {
    const char* name;
    const char* texmfcnf;  // relative to the test's directory, or null for unset
  };
  // Unset, the library looks where the machine's installation would be; this machine may or may
  // not have one, and either way nothing may reach the terminal.
  const Case cases[] = {
      {"a directory without texmf.cnf", "empty"},
      {"a directory that does not exist", "nowhere"},
      {"unset", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    if (c.texmfcnf != nullptr) {
      setenv("TEXMFCNF", (here_ + "/" + c.texmfcnf).c_str(), 1);
    } else {
      unsetenv("TEXMFCNF");
    }
    unsetenv("BSTINPUTS");
    CapturedStream out(1);
    CapturedStream err(2);
    EXPECT_EQ("", found(TexFileKind::Style, "vnoreny.bst"));
    EXPECT_EQ("", found(TexFileKind::Database, "nikde-neni-2024.bib"));
    restart();
    setenv("BSTINPUTS", (here_ + "/moje//").c_str(), 1);
    EXPECT_EQ("moje/sub/vnoreny.bst", found(TexFileKind::Style, "vnoreny.bst"));
    EXPECT_EQ("", out.text());
    EXPECT_EQ("", err.text());
    EXPECT_EQ("", terminal_text());
    EXPECT_EQ("", log_text());
  }
  // The library's own switch for its warning is left as it was found.
  EXPECT_EQ(nullptr, std::getenv("KPATHSEA_WARNING"));
}

TEST_F(TexSearchTest, TheStandInReadsPlainListsOfDirectories) {
  SKIP_ON_WINDOWS("its lists are separated by \";\" (platform_files_windows_test.cc)");
  if (!library_missing()) GTEST_SKIP() << "the stand-in is built only without the library";
  struct Case {
    const char* name;
    const char* variable;  // "@" standing for the test's directory
    const char* file;
    const char* found;
  };
  const Case cases[] = {
      {"the second directory", "@/jine:@/moje", "oba.bst", "jine/oba.bst"},
      {"an empty element is skipped", ":@/moje:", "vnoreny.bst", "moje/vnoreny.bst"},
      {"a directory that does not exist is passed over", "@/neni:@/moje", "vnoreny.bst",
       "moje/vnoreny.bst"},
      {"\"//\" is a plain directory, not its subdirectories", "@/moje//", "hluboko.bst", ""},
      {"a directory is not a file", "@/moje", "adresar.bst", ""},
      {"unset", nullptr, "vnoreny.bst", ""},
  };
  write_file("moje/vnoreny.bst", "\n");
  write_file("moje/a/hluboko.bst", "\n");
  write_file("moje/adresar.bst/x", "\n");
  write_file("jine/oba.bst", "\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.variable == nullptr) {
      unsetenv("BSTINPUTS");
    } else {
      std::string value = c.variable;
      for (size_t at = value.find('@'); at != std::string::npos; at = value.find('@', at)) {
        value.replace(at, 1, here_);
      }
      setenv("BSTINPUTS", value.c_str(), 1);
    }
    const std::string path = find_tex_file(TexFileKind::Style, c.file);
    EXPECT_EQ(*c.found == '\0' ? "" : here_ + "/" + c.found,
              path.empty() ? "" : std::filesystem::weakly_canonical(path).string());
  }
  setenv("BIBINPUTS", (here_ + "/moje").c_str(), 1);
  unsetenv("BSTINPUTS");
  write_file("moje/literatura.bib", "\n");
  EXPECT_EQ(here_ + "/moje/literatura.bib", find_tex_file(TexFileKind::Database, "literatura.bib"));
  EXPECT_EQ("", find_tex_file(TexFileKind::Style, "literatura.bib"));
}

TEST_F(TexSearchTest, OurOwnPlacesComeFirstAndAFoundFileOpensUnderItsAbsoluteName) {
  // Works with the library and with the stand-in alike: BIBINPUTS names a plain directory.
  struct Case {
    const char* name;
    const char* file;
    const char* bibinput;  // the designed list, relative to the test's directory, or null
    const char* opened;    // relative to the test's directory, "" for none
    const char* content;   // its first line
  };
  const Case cases[] = {
      {"the current directory", "tady-2024.bib", nullptr, "tady-2024.bib", "current\n"},
      {"the default directory", "knihovna-2024.bib", nullptr, "lib/knihovna-2024.bib", "default\n"},
      {"the designed list", "seznam-2024.bib", "navrzeny", "navrzeny/seznam-2024.bib",
       "designed\n"},
      {"only the installation's search has it", "jen-instalace-2024.bib", nullptr,
       "instalace/jen-instalace-2024.bib", "installation\n"},
      {"nobody has it", "nikdo-2024.bib", nullptr, "", ""},
  };
  write_file("tady-2024.bib", "current\n");
  write_file("lib/knihovna-2024.bib", "default\n");
  write_file("navrzeny/seznam-2024.bib", "designed\n");
  // Every file that is found somewhere is also in the installation's directory.
  for (const Case& c : cases) {
    if (*c.opened != '\0') write_file(std::string("instalace/") + c.file, "installation\n");
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    use_long_names();
    start_up();
    setenv("TEXMFCNF", (here_ + "/nowhere").c_str(), 1);
    setenv("BIBINPUTS", (here_ + "/instalace").c_str(), 1);
    if (c.bibinput != nullptr) {
      setenv("BIBINPUT", (here_ + "/" + c.bibinput).c_str(), 1);
    } else {
      unsetenv("BIBINPUT");
    }
    const bool opened = search(c.file);
    EXPECT_EQ(*c.opened != '\0', opened);
    if (!opened) continue;
    EXPECT_EQ(here_ + "/" + c.opened, name_in_buffer());
    EXPECT_EQ(c.content, first_line());
    close_file(file_);
  }
  unsetenv("BIBINPUT");

  // A relative directory of the variable: the file opens under its absolute name all the same.
  restart();
  use_long_names();
  start_up();
  setenv("BIBINPUTS", "instalace", 1);
  ASSERT_TRUE(search("jen-instalace-2024.bib"));
  EXPECT_EQ(here_ + "/instalace/jen-instalace-2024.bib", name_in_buffer());
  close_file(file_);

  // Without the option the installation is never asked, and its library never set up.
  restart();
  start_up();
  EXPECT_FALSE(search("jen-instalace-2024.bib"));
  EXPECT_FALSE(g_run->tex_search.set_up);
  EXPECT_EQ("", terminal_text());
}

}  // namespace
}  // namespace varnok
