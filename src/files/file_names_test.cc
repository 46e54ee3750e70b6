/*
 * Checks the 8 + 3 shortening, the forming of names in the run's buffer, the overflow reports and
 * the opening of real files. Most tests put text in the pool, start a name from it, append an
 * extension and then look at the buffer, at the files on disk or at the printed text. The same
 * steps run under designed limits in FileNamesTest and under large tables in LargeFileNamesTest,
 * which reuses its helpers. Calls that should end the run are wrapped in exit_code_of, so that
 * their output can be compared afterwards.
 */
#include "files/file_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/platform_files.h"
#include "frame/run.h"
#include "support/run_fixture.h"

namespace varnok {
namespace {

// Starts a run for each test and owns the one TextFile the tests open. Its helpers that read the
// buffer are made for names of at most 128 characters.
class FileNamesTest : public FreshRun {
 protected:
  void SetUp() override {
    FreshRun::SetUp();
    start_up();
  }
  // Runs also after a failed ASSERT has left a test early, so a file still open is closed before
  // the base class cleans up. The file may already be closed or never have been opened.
  void TearDown() override {
    close_file(file_);
    FreshRun::TearDown();
  }
  StrId pooled(const std::string& text) {
    return add_string(reinterpret_cast<const uint8_t*>(text.data()), static_cast<int>(text.size()));
  }
  // Positions 1 to 128 of the file-name buffer.
  std::string whole_buffer() {
    return std::string(reinterpret_cast<const char*>(g_run->file_names.file_name_buffer.data()) + 1,
                       128);
  }
  std::string name_in_buffer() {
    // Room for 128 characters and the terminator; longer names need long_name_in_buffer.
    char name[129];
    file_name_text(name);
    return name;
  }

  TextFile file_;
};

TEST_F(FileNamesTest, ShortNames) {
  struct Case {
    const char* name;
    const char* source;
    const char* short_name;
  };
  // Each source runs through to_short_name alone, without the buffer. A leading blank gives an
  // empty result because the name ends before its first character, and directory/ gives director/
  // because each directory part is cut to 8 like a file name.
  const Case cases[] = {
      {"fourteen letters and three", "abcdefghijklmn.bib", "abcdefgh.bib"},
      {"eight and three unchanged", "abcdefgh.bib", "abcdefgh.bib"},
      {"long extension", "refs.bibliog", "refs.bib"},
      {"two dots", "notes.v2.blg", "notes.v2."},
      {"two dots, short parts", "ab.c.bbl", "ab.c.b"},
      {"blank in the name", "my file.bib", "my"},
      {"blank in the extension", "refs.b b", "refs.b"},
      {"leading blank", " refs.bib", ""},
      {"parent and current directory", "../x/./refs.bib", "../x/./refs.bib"},
      {"just the parent directory", "..", ".."},
      {"drive prefix", "c:abcdefghij.bibx", "c:abcdefgh.bib"},
      {"drive prefix and root", "d:\\vanto\\bibinput\\refs.bib", "d:\\vanto\\bibinput\\refs.bib"},
      {"both separators", "dir\\sub/name.bib", "dir\\sub/name.bib"},
      {"long directory parts", "verylongdirectory\\another.extension/filenamelong.txt",
       "verylong\\another.ext/filename.txt"},
      {"absolute path", "/home/someone/bibliography.bib", "/home/someone/bibliogr.bib"},
      {"trailing separator", "directory/", "director/"},
      {"extension only", ".bib", ".bib"},
      {"empty extension", "abc.", "abc."},
      {"long extension then a separator", "a.bcdef/g", "a.bcd/g"},
      {"no extension", "abcdefghijk", "abcdefgh"},
      {"colon later is part of the name", "ab:cd.e", "ab:cd.e"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    char destination[128];
    to_short_name(destination, 128, c.source);
    EXPECT_STREQ(c.short_name, destination);
  }
}

TEST_F(FileNamesTest, ShortNameKeepsToTheDestinationSize) {
  // Five bytes hold four characters and the terminator. The drive prefix uses up this room too, so
  // c:x.bib keeps just one dot after the x and none of its extension.
  char destination[5];
  to_short_name(destination, 5, "abcdefgh.bib");
  EXPECT_STREQ("abcd", destination);
  to_short_name(destination, 5, "c:x.bib");
  EXPECT_STREQ("c:x.", destination);
}

TEST_F(FileNamesTest, AStoredNameOfAtMost128CharactersStartsTheBuffer) {
  const std::string name(128, 'n');
  start_file_name(pooled(name));
  EXPECT_EQ(128, g_run->file_names.file_name_length);
  EXPECT_EQ(name, name_in_buffer());
  EXPECT_EQ("", terminal_text());
}

TEST_F(FileNamesTest, AStoredNameOf129CharactersEndsTheRun) {
  const std::string name(129, 'n');
  // The string is pooled outside the lambda, so that the exit code can only come from
  // start_file_name.
  const StrId s = pooled(name);
  EXPECT_EQ(3, exit_code_of([&] { start_file_name(s); }));
  const std::string expected = "File=" + name +
                               ",\nSorry---you've exceeded Quillon's file name size 128\n"
                               "(That was a fatal error)\n";
  EXPECT_EQ(expected, terminal_text());
  EXPECT_EQ(expected, log_text());
}

TEST_F(FileNamesTest, AnExtensionIsAppendedAndTheRestBlanked) {
  // Fills the buffer to its last position first, so that leftovers would show. The next name and
  // its extension then fit exactly: 124 + 4 = 128.
  start_file_name(pooled(std::string(128, 'y')));
  const std::string name(124, 'x');
  start_file_name(pooled(name));
  append_file_extension(g_run->names.extension_bib);
  EXPECT_EQ(128, g_run->file_names.file_name_length);
  EXPECT_EQ(name + ".bib", name_in_buffer());

  start_file_name(pooled("refs"));
  append_file_extension(g_run->names.extension_bib);
  EXPECT_EQ(8, g_run->file_names.file_name_length);
  // The 120 blanks prove that the x's of the name before are gone: 8 + 120 = 128 positions.
  EXPECT_EQ("refs.bib" + std::string(120, ' '), whole_buffer());
  EXPECT_EQ("", terminal_text());
}

TEST_F(FileNamesTest, AnExtensionThatDoesNotFitEndsTheRunShowingTheWholeBuffer) {
  struct Case {
    const char* name;
    std::string before;  // the name held in the buffer earlier, with or without an extension
    bool extended;
    std::string shown;  // positions 126 to 128 as they then are
  };
  // The name of 125 characters leaves positions 126 to 128 as they were. Appending .bib to refs
  // had blanked them; the 128 y's were stored without an extension, so three of them remain and
  // are printed.
  const Case cases[] = {
      {"after a short name with its extension", "refs", true, "   "},
      {"after a longer name", std::string(128, 'y'), false, "yyy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case before ended its run, so each one needs a new run with empty output.
    restart();
    start_up();
    start_file_name(pooled(c.before));
    if (c.extended) append_file_extension(g_run->names.extension_bib);
    const std::string name(125, 'x');
    start_file_name(pooled(name));
    // 125 + 4 = 129 is one more than the limit of 128.
    EXPECT_EQ(3, exit_code_of([] { append_file_extension(g_run->names.extension_bib); }));
    const std::string expected = "File=" + name + c.shown +
                                 ", extension=.bib,\n"
                                 "Sorry---you've exceeded Quillon's file name size 128\n"
                                 "(That was a fatal error)\n";
    EXPECT_EQ(expected, terminal_text());
    EXPECT_EQ(expected, log_text());
  }
}

TEST_F(FileNamesTest, FilesAreOpenedUnderTheirShortNames) {
  // The file on disk has the short name, while the name formed below has 12 letters before its
  // extension; opening succeeds only if the shortening happens on the way.
  write_file("abcdefgh.bib", "x\n");
  start_file_name(pooled("abcdefghijkl"));
  append_file_extension(g_run->names.extension_bib);
  ASSERT_TRUE(open_for_reading(file_));
  EXPECT_EQ('x', std::fgetc(file_.stream));
  close_file(file_);

  start_file_name(pooled("notfound"));
  append_file_extension(g_run->names.extension_bib);
  EXPECT_FALSE(open_for_reading(file_));
  EXPECT_EQ(nullptr, file_.stream);

  // For writing, the short form decides which file is created: the first 8 letters of
  // longoutputname are longoutp.
  start_file_name(pooled("longoutputname"));
  append_file_extension(g_run->names.extension_bbl);
  ASSERT_TRUE(open_for_writing(file_));
  close_file(file_);
  EXPECT_TRUE(file_exists("longoutp.bbl"));
  EXPECT_FALSE(file_exists("longoutputname.bbl"));
}

TEST_F(FileNamesTest, TopLevelNameReportsGoToTheTerminalOnly) {
  const std::string name = "some name";
  // The name is passed as an argument and doesn't touch the buffer, whereas
  // report_cannot_open_name prints what the buffer holds.
  report_name_too_long(name.data(), static_cast<int>(name.size()));
  start_file_name_from_text("paper", 5);
  append_file_extension(g_run->names.extension_blg);
  report_cannot_open_name();
  EXPECT_EQ("File name `some name' is too long\nI couldn't open file name `paper.blg'\n",
            terminal_text());
  EXPECT_EQ("", log_text());
}

// Under large tables a name formed from input may have up to the file-name size of the run.
class LargeFileNamesTest : public FileNamesTest {
 protected:
  // Calls the setup of FreshRun directly, not that of FileNamesTest, because use_large_tables has
  // to come before start_up.
  void SetUp() override {
    FreshRun::SetUp();
    use_large_tables();
    start_up();
  }
  std::string long_name_in_buffer() {
    // The string is one longer than the name to take the terminator that file_name_text writes;
    // pop_back then removes it.
    std::string name(static_cast<size_t>(g_run->file_names.file_name_length) + 1, '#');
    file_name_text(&name[0]);
    name.pop_back();
    return name;
  }
};

TEST_F(LargeFileNamesTest, NamesLongerThan128CharactersFitAndOpen) {
  // Twenty directories of eight letters: the 8 + 3 form is the name itself, 189 characters.
  std::string directory;
  for (int i = 0; i < 20; ++i) directory += "dir" + std::to_string(10000 + i) + "/";
  write_file(directory + "refs.bib", "x\n");
  const std::string name = directory + "refs";
  start_file_name(pooled(name));
  append_file_extension(g_run->names.extension_bib);
  EXPECT_EQ(static_cast<int>(name.size()) + 4, g_run->file_names.file_name_length);
  EXPECT_EQ(name + ".bib", long_name_in_buffer());
  ASSERT_TRUE(open_for_reading(file_));
  EXPECT_EQ('x', std::fgetc(file_.stream));
  close_file(file_);

  start_file_name(pooled(directory + "output"));
  append_file_extension(g_run->names.extension_bbl);
  ASSERT_TRUE(open_for_writing(file_));
  close_file(file_);
  EXPECT_TRUE(file_exists(directory + "output.bbl"));

  // A shorter name after a long one: the extension blanks the rest of the grown buffer.
  start_file_name(pooled("refs"));
  append_file_extension(g_run->names.extension_bib);
  const std::vector<uint8_t>& buffer = g_run->file_names.file_name_buffer;
  // The 10 taken off are the 8 characters of refs.bib, position 0 and the terminator. The first
  // name, 184 characters before its extension, had doubled the buffer from 128 to 256 positions,
  // so 248 blanks are expected here.
  EXPECT_EQ("refs.bib" + std::string(buffer.size() - 10, ' '),
            std::string(buffer.begin() + 1, buffer.end() - 1));
  EXPECT_EQ("", terminal_text());
}

TEST_F(LargeFileNamesTest, TheFileNameSizeOfTheRunEndsTheRun) {
  struct Case {
    const char* name;
    int stored;          // characters of the stored name
    bool extension;      // ".bib" is then appended
    const char* report;  // after "File=" and the name, or null when it fits
  };
  // With the size set to 200, 196 + 4 just fits and 197 + 4 is one too many. The three blanks in
  // the last report are positions 198 to 200: the buffer had grown from 128 to 200, not to 256,
  // and new positions are blank.
  const Case cases[] = {
      {"a stored name of exactly the size", 200, false, nullptr},
      {"a stored name one longer", 201, false, ",\n"},
      {"name and extension of exactly the size", 196, true, nullptr},
      {"name and extension one longer", 197, true, "   , extension=.bib,\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    use_large_tables();
    start_up();
    // Set after start_up and before the first name, so that it limits both the check and the
    // growth of the buffer.
    g_run->capacities.file_name_size = 200;
    const std::string name(static_cast<size_t>(c.stored), 'n');
    const StrId s = pooled(name);
    const auto form = [&] {
      start_file_name(s);
      if (c.extension) append_file_extension(g_run->names.extension_bib);
    };
    if (c.report == nullptr) {
      form();
      EXPECT_EQ(200, g_run->file_names.file_name_length);
      EXPECT_EQ(name + (c.extension ? ".bib" : ""), long_name_in_buffer());
      EXPECT_EQ("", terminal_text());
    } else {
      EXPECT_EQ(3, exit_code_of(form));
      const std::string expected = "File=" + name + c.report +
                                   "Sorry---you've exceeded Quillon's file name size 200\n"
                                   "(That was a fatal error)\n";
      EXPECT_EQ(expected, terminal_text());
      EXPECT_EQ(expected, log_text());
    }
  }
}

TEST_F(LargeFileNamesTest, AFoundPathReplacesTheNameWhole) {
  // 310 characters, more than twice 128, so the buffer grows straight to this length. The short
  // name that follows must then be reported without any remains of the path.
  const std::string path = "/" + std::string(300, 'p') + "/refs.bib";
  set_file_name(path.data(), static_cast<int>(path.size()));
  EXPECT_EQ(path, long_name_in_buffer());
  start_file_name_from_text("paper", 5);
  append_file_extension(g_run->names.extension_blg);
  report_cannot_open_name();
  EXPECT_EQ("I couldn't open file name `paper.blg'\n", terminal_text());
}

}  // namespace
}  // namespace varnok
