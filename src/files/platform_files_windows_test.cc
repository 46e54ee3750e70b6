// What only the Windows layer does: names in UTF-16 from the run's character set, drives, roots,
// the program's own location, the lists of the installation's variables, the temporary file.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "files/file_names.h"
#include "files/path_search.h"
#include "files/platform_files.h"
#include "files/tex_search.h"
#include "frame/run.h"
#include "store/entry_string_store.h"
#include "store/temporary_file.h"
#include "support/run_fixture.h"
#include "support/search_fixture.h"

namespace varnok {
namespace {

class WindowsFilesTest : public SearchFixture {};

TEST_F(WindowsFilesTest, AnEightBitRunNamesItsFilesInItsCharacterSet) {
  struct Case {
    const char* name;
    CodePage code_page;
    const char* system;    // UTF-8
    std::string internal;  // the run's codes
  };
  const Case cases[] = {
      {"ISO 8859-2: r caron and i acute", CodePage::Iso8859_2, "C:/Users/ji\xc5\x99\xc3\xad",
       "C:/Users/ji\xb0\xed"},
      {"Kamenicky: the same internal codes", CodePage::Kamenicky, "\xc5\xa0koda.bib",
       "\x92koda.bib"},
      {"a letter the set lacks", CodePage::Cp852, "\xce\xb1.bib", "?.bib"},
      {"a Latin-1 sign whose code no national letter has", CodePage::Iso8859_2, "\xc2\xa7.bib",
       "\xa7.bib"},
      {"a Latin-1 sign whose code a national letter has", CodePage::Iso8859_2, "\xc2\xb0.bib",
       "?.bib"},
      {"UTF-8: the run's codes", CodePage::Utf8, "\xc5\xbe.bib", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    start_up(c.code_page);
    const std::string internal = from_system_name(c.system);
    if (!c.internal.empty()) {
      EXPECT_EQ(c.internal, internal);
    }
    EXPECT_EQ(internal, internal_given_name(c.system, std::strlen(c.system)));
    char system[64];
    to_system_name(system, sizeof system, internal.c_str());
    if (c.internal != "?.bib") {
      EXPECT_STREQ(c.system, system);
    }
  }
}

TEST_F(WindowsFilesTest, AFileWithCzechLettersOpensInEveryRun) {
  write_file(
      "P\xc5\x99\xc3\xadli\xc5\xa1 \xc5\xbelu\xc5\xa5ou\xc4\x8dk\xc3\xbd k\xc5\xaf\xc5\x88.bib",
      "found\n");
  for (const CodePage code_page : {CodePage::Utf8, CodePage::Iso8859_2, CodePage::Kamenicky}) {
    SCOPED_TRACE(static_cast<int>(code_page));
    restart();
    use_long_names();
    start_up(code_page);
    const std::string name = from_system_name(
        "P\xc5\x99\xc3\xadli\xc5\xa1 \xc5\xbelu\xc5\xa5ou\xc4\x8dk\xc3\xbd k\xc5\xaf\xc5\x88.bib");
    TextFile file;
    ASSERT_TRUE(open_file_for_reading(file, name.c_str()));
    close_file(file);
    EXPECT_TRUE(path_exists(name.c_str()));
  }
}

TEST(WindowsNamesTest, AbsoluteNamesBeginWithADriveOrAServer) {
  struct Case {
    const char* name;
    size_t root;
  };
  const Case cases[] = {
      {"C:\\Users\\eva", 3},  {"c:/Users/eva", 3},  {"C:\\", 3}, {"C:eva", 0},
      {"\\Users\\eva", 0},    {"eva\\refs.bib", 0}, {"", 0},     {"\\\\server\\share\\x.bib", 15},
      {"//server/share", 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.root, system_root_length(c.name));
  }
}

TEST(WindowsNamesTest, StylesBesideTheProgramsFolder) {
  struct Case {
    const char* program;
    const char* directory;
  };
  const Case cases[] = {
      {"C:\\Program Files\\varnok\\bin\\varnok.exe", "C:\\Program Files\\varnok/share/varnok"},
      {"D:/TeX/varnok-0.2/bin/varnok.exe", "D:/TeX/varnok-0.2/share/varnok"},
      {"C:\\bin\\varnok.exe", "C:\\share/varnok"},
      {"C:\\varnok.exe", "C:\\share/varnok"},  // the parent of the root is the root
      {"\\\\server\\tex\\varnok\\bin\\varnok.exe", "\\\\server\\tex\\varnok/share/varnok"},
      {"varnok.exe", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    EXPECT_EQ(c.directory, installed_style_directory(c.program));
  }
  // A build tree's program has the styles its build made in styles\ beside it.
  EXPECT_EQ("D:\\varnok\\build-windows/styles",
            build_tree_style_directory("D:\\varnok\\build-windows\\varnok.exe"));
  EXPECT_EQ("C:\\styles", build_tree_style_directory("C:\\varnok.exe"));
  EXPECT_EQ("", build_tree_style_directory("varnok.exe"));
  std::string program;
  ASSERT_TRUE(running_program_path(program));
  EXPECT_EQ(3u, system_root_length(program));
  EXPECT_EQ("varnok_unit_tests.exe", program.substr(program.find_last_of("/\\") + 1));
}

TEST_F(WindowsFilesTest, ADriveIsADrive) {
  write_file("sub/refs.bib", "sub\n");
  write_file("lib/refs.bib", "lib\n");
  const char drive = here_[0];
  const std::string on_this_drive = std::string(1, drive) + ":sub/refs.bib";
  char result[4096];
  ASSERT_TRUE(make_absolute_path(result, sizeof result, on_this_drive.c_str()));
  EXPECT_EQ(here_ + "/sub/refs.bib", result);
  // The default directory on the default drive: that drive's current directory is this one.
  g_run->frame.default_drive = static_cast<char>(drive | 0x20);
  ASSERT_TRUE(search("refs.bib"));
  EXPECT_EQ(here_ + "/lib/refs.bib", name_in_buffer());
  close_file(file_);
  // A drive nobody has: the default directory is not there.
  g_run->frame.default_drive = 'q';
  EXPECT_FALSE(search("refs.bib"));
  // An absolute name with either separator (not shortened, under long names).
  use_long_names();
  for (const std::string& name : {here_ + "/sub/refs.bib", here_ + "\\sub\\refs.bib"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(search(name));
    EXPECT_EQ(here_ + "/sub/refs.bib", name_in_buffer());
    close_file(file_);
  }
}

TEST_F(WindowsFilesTest, TheInstallationsListsAreSeparatedBySemicolons) {
  struct Case {
    const char* name;
    const char* variable;  // "@" standing for the test's directory
    const char* file;
    const char* found;
  };
  const Case cases[] = {
      {"the second directory", "@/jine;@/moje", "oba.bst", "jine/oba.bst"},
      {"an empty element is skipped", ";@/moje;", "vnoreny.bst", "moje/vnoreny.bst"},
      {"a directory that does not exist is passed over", "@/neni;@\\moje", "vnoreny.bst",
       "moje/vnoreny.bst"},
      {"\"//\" also searches every directory below", "@/moje//", "hluboko.bst",
       "moje/a/b/hluboko.bst"},
      {"the directory itself before those below", "@/moje//", "vnoreny.bst", "moje/vnoreny.bst"},
      {"without \"//\" only the directory itself", "@/moje", "hluboko.bst", ""},
      {"a directory is not a file", "@/moje//", "adresar.bst", ""},
  };
  write_file("moje/vnoreny.bst", "\n");
  write_file("moje/a/b/hluboko.bst", "\n");
  write_file("moje/c/adresar.bst/x", "\n");
  write_file("jine/oba.bst", "\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string value = c.variable;
    for (size_t at = value.find('@'); at != std::string::npos; at = value.find('@', at)) {
      value.replace(at, 1, here_);
    }
    setenv("BSTINPUTS", value.c_str(), 1);
    std::string path = find_tex_file(TexFileKind::Style, c.file);
    for (char& ch : path) {
      if (ch == '\\') ch = '/';
    }
    EXPECT_EQ(*c.found == '\0' ? "" : here_ + "/" + c.found, path);
  }
  unsetenv("BSTINPUTS");
}

TEST_F(WindowsFilesTest, TheTemporaryFileSkipsNamesThatAreTaken) {
  write_file("tmp/vm0", "someone else's file\n");
  write_file("tmp/vm1/inside", "a folder under the name\n");
  setenv("TMP", (here_ + "/tmp").c_str(), 1);
  char name[TEMP_NAME_SIZE + 1];
  TemporaryFileHandle file = NO_TEMPORARY_FILE;
  ASSERT_TRUE(create_temporary_file(name, sizeof name, file));
  EXPECT_EQ(here_ + "/tmp/vm2", name);
  const uint8_t page[4] = {'a', 'b', 'c', 'd'};
  uint8_t back[4] = {};
  EXPECT_TRUE(write_temporary_file(file, page, 4, 808));
  EXPECT_TRUE(read_temporary_file(file, back, 4, 808));
  EXPECT_EQ(0, std::memcmp(page, back, 4));
  EXPECT_FALSE(read_temporary_file(file, back, 4, 4000));  // past the end: a short read
  close_temporary_file(file);
  remove_temporary_file(name);
  EXPECT_FALSE(file_exists("tmp/vm2"));
  EXPECT_EQ("someone else's file\n", file_text("tmp/vm0"));
  EXPECT_TRUE(file_exists("tmp/vm1/inside"));

  // Without TMP: the root of the current drive.
  unsetenv("TMP");
  ASSERT_TRUE(create_temporary_file(name, sizeof name, file));
  const std::string in_root = name;
  EXPECT_EQ("/vm", in_root.substr(0, 3));
  close_temporary_file(file);
  remove_temporary_file(name);
}

TEST(WindowsNamesTest, ADeviceIsNoFile) {
  struct Case {
    const char* name;
    bool device;
  };
  const Case cases[] = {
      {"aux", true},           {"AUX", true},          {"aux.anything", true},
      {"nul.bst", true},       {"Nul.BST", true},      {"con", true},
      {"prn.bib", true},       {"Com1.bib", true},     {"com9", true},
      {"LPT1.aux", true},      {"lpt9.x.y", true},     {"nul .bst", true},
      {"C:/prace/aux.bst", true}, {"d:\\styly\\nul.bst", true}, {"c:con", true},
      {"com0", false},         {"com10", false},       {"lpt", false},
      {"auxiliary.bst", false}, {"nula.bib", false},   {"xaux", false},
      {"aux/t.bib", false},    {"C:/con/t.bst", false}, {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.device, is_device_name(c.name));
  }
}

TEST_F(WindowsFilesTest, ADeviceNameIsAFileThatCannotBeOpened) {
  // Each would wait for its device, or read as an empty file: none is opened, in any mode.
  for (const char* name : {"aux.bst", "com1.bib", "nul.bst", "NUL", "con.aux"}) {
    SCOPED_TRACE(name);
    TextFile file;
    EXPECT_FALSE(path_exists(name));
    EXPECT_FALSE(open_file_for_reading(file, name));
    EXPECT_FALSE(open_file_for_writing(file, name));
    EXPECT_EQ(nullptr, file.stream);
  }
}

}  // namespace
}  // namespace varnok
