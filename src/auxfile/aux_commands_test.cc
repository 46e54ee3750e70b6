#include "auxfile/aux_commands.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "frame/driver.h"
#include "frame/run.h"
#include "store/entry_string_store.h"
#include "support/run_fixture.h"

namespace varnok {
namespace {

const char kBanner[] = "This is Varnok, Version 0.99c [3c]/0.1 beta CS\n";

class AuxCommandsTest : public FreshRun {
 protected:
  void TearDown() override {
    if (input_ != nullptr) std::fclose(input_);
    FreshRun::TearDown();
  }

  // Runs the whole program on the arguments, with stdin_text as standard input, and gives its
  // exit code. The log starts closed, as in the program; the log file itself is read afterwards
  // with file_text.
  int run(const std::vector<std::string>& arguments, const std::string& stdin_text = "") {
    stdin_ = stdin_text;
    input_ = fmemopen(&stdin_[0], stdin_.size(), "r");
    g_run->frame.input = input_;
    std::vector<std::string> storage = arguments;
    storage.insert(storage.begin(), "varnok");
    std::vector<char*> argv;
    for (std::string& argument : storage) argv.push_back(&argument[0]);
    argv.push_back(nullptr);

    FrameState& frame = g_run->frame;
    FILE* memory_log = frame.log_file.stream;
    frame.log_file.stream = nullptr;
    const int argc = static_cast<int>(storage.size());
    const int code = exit_code_of([&] { run_program(argc, argv.data()); });
    // Close what the run left open, and hand the fixture its own log stream back.
    for (TextFile* file : {&frame.log_file, &frame.bbl_file, &frame.style_file}) close_file(*file);
    for (TextFile& file : frame.aux_files) close_file(file);
    for (TextFile& file : frame.database_files) close_file(file);
    frame.log_file.stream = memory_log;
    release_entry_string_store_memory();
    return code;
  }

  static std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ",") + name;
    return text;
  }

  std::string stdin_;
  FILE* input_ = nullptr;
};

TEST_F(AuxCommandsTest, TwentyDatabaseFilesAtMost) {
  std::vector<std::string> twenty;
  for (int i = 1; i <= 20; ++i) twenty.push_back("d" + std::to_string(i));
  for (int i = 1; i <= 21; ++i) write_file("d" + std::to_string(i) + ".bib", "");
  std::vector<std::string> twenty_one = twenty;
  twenty_one.push_back("d21");
  std::vector<std::string> duplicate = twenty;
  duplicate.push_back("d1");

  const std::string top = "The top-level auxiliary file: t.aux\n";
  const std::string no_style =
      "I found no \\bibstyle command---while reading file t.aux\n(There was 1 error message)\n";
  const std::string overflow =
      "Sorry---you've exceeded Quillon's number of database files 20\n(That was a fatal error)\n";
  struct Case {
    const char* name;
    std::vector<std::string> databases;
    int exit_code;
    std::string messages;  // after the top-level line
    int opened;
  };
  const Case cases[] = {
      {"twenty names", twenty, 2, no_style, 20},
      {"a twenty-first name", twenty_one, 3, overflow, 20},
      {"a twenty-first name that is a duplicate", duplicate, 3, overflow, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    write_file("t.aux", "\\citation{x}\n\\bibdata{" + joined(c.databases) + "}\n");
    EXPECT_EQ(c.exit_code, run({"t"}));
    EXPECT_EQ(kBanner + top + c.messages, terminal_text());
    EXPECT_EQ(top + c.messages, file_text("t.blg"));
    EXPECT_EQ(c.opened, g_run->aux.database_count);
  }
}

TEST_F(AuxCommandsTest, SevenHundredFiftyCiteKeysAtMost) {
  const std::string top = "The top-level auxiliary file: t.aux\n";
  const std::string missing =
      "I found no \\bibdata command---while reading file t.aux\n"
      "I found no \\bibstyle command---while reading file t.aux\n"
      "(There were 2 error messages)\n";
  struct Case {
    const char* name;
    int keys;           // k1 up to this one, fifty to a line
    const char* extra;  // a last line
    int exit_code;
    std::string messages;
    int cited;
  };
  const Case cases[] = {
      {"750 keys", 750, "", 2, missing, 750},
      {"750 keys and the first again", 750, "\\citation{k1}\n", 2, missing, 750},
      {"751 keys", 751, "", 3,
       "k751 is the key:\n"
       "Sorry---you've exceeded Quillon's number of cite keys 750\n"
       "(That was a fatal error)\n",
       750},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    std::string aux;
    for (int first = 1; first <= c.keys; first += 50) {
      std::vector<std::string> keys;
      for (int k = first; k < first + 50 && k <= c.keys; ++k) {
        keys.push_back("k" + std::to_string(k));
      }
      aux += "\\citation{" + joined(keys) + "}\n";
    }
    write_file("t.aux", aux + c.extra);
    EXPECT_EQ(c.exit_code, run({"t"}));
    EXPECT_EQ(kBanner + top + c.messages, terminal_text());
    EXPECT_EQ(top + c.messages, file_text("t.blg"));
    EXPECT_EQ(c.cited, g_run->cites.next_cite);
  }
}

TEST_F(AuxCommandsTest, OutputFilesAreNeverOpenedOverTheAuxiliaryFile) {
  struct Case {
    const char* name;
    const char* argument;
    const char* aux_on_disk;  // the shortened name of NAME.aux
    const char* refused;      // the output name refused
    const char* stdin_text;
  };
  const Case cases[] = {
      {"log over the auxiliary file", "notes.v2", "notes.v2.", "notes.v2.blg", "t\n"},
      {"same, named with its extension", "notes.v2.aux", "notes.v2.", "notes.v2.blg", "t\n"},
      {"bibliography over the log", "ab.c", "ab.c.a", "ab.c.bbl", "t\n"},
      {"end of input at the prompt", "ab.c", "ab.c.a", "ab.c.bbl", ""},
  };
  const std::string kept = "\\citation{kept}\n";
  const std::string summary =
      "The top-level auxiliary file: t.aux\n"
      "I found no \\citation commands---while reading file t.aux\n"
      "I found no \\bibdata command---while reading file t.aux\n"
      "I found no \\bibstyle command---while reading file t.aux\n"
      "(There were 3 error messages)\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    for (const char* name : {"t.blg", "t.bbl"}) std::remove(name);
    write_file(c.aux_on_disk, kept);
    write_file("t.aux", "\\relax\n");
    const bool prompt_answered = c.stdin_text[0] != '\0';
    EXPECT_EQ(prompt_answered ? 2 : 3, run({c.argument}, c.stdin_text));
    const std::string before_prompt = std::string(kBanner) + "I couldn't open file name `" +
                                      c.refused + "'\n" +
                                      "Please type input file name (no extension)--";
    EXPECT_EQ(before_prompt + (prompt_answered ? summary : ""), terminal_text());
    EXPECT_EQ(prompt_answered ? summary : "<missing>", file_text("t.blg"));
    EXPECT_EQ(kept, file_text(c.aux_on_disk));
  }
}

}  // namespace
}  // namespace varnok
