#include "auxfile/aux_commands.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "auxfile/cite_table.h"
#include "frame/driver.h"
#include "frame/history.h"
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
    input_ = text_input(stdin_);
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

  // Runs the auxiliary pass of t.aux under large tables with one capacity lowered by adjust, as the
  // driver runs it after start-up, and ends the run; gives the exit code. The log is t.blg.
  template <typename F>
  int run_aux_pass_with(F adjust) {
    use_large_tables();
    start_up();
    adjust(g_run->capacities);
    FrameState& frame = g_run->frame;
    frame.command_line_name[0] = 't';
    frame.command_line_name_length = 1;
    frame.command_line_name_given = true;
    FILE* memory_log = frame.log_file.stream;
    frame.log_file.stream = nullptr;
    const int code = exit_code_of([] {
      open_top_level_aux();
      run_aux_pass();
      finish_run();
    });
    for (TextFile* file : {&frame.log_file, &frame.bbl_file, &frame.style_file}) close_file(*file);
    for (TextFile& file : frame.aux_files) close_file(file);
    for (TextFile& file : frame.database_files) close_file(file);
    frame.log_file.stream = memory_log;
    return code;
  }

  // Writes t.aux and the files a1.aux to aN.aux, each including the next; each file cites its own
  // key (t, a1, ...) before the "\@input" line and one more (t-after, a1-after, ...) after it.
  void write_nested_aux_files(int levels) {
    for (int i = 0; i <= levels; ++i) {
      const std::string name = i == 0 ? "t" : "a" + std::to_string(i);
      std::string text = "\\citation{" + name + "}\n";
      if (i < levels) text += "\\@input{a" + std::to_string(i + 1) + ".aux}\n";
      text += "\\citation{" + name + "-after}\n";
      write_file(name + ".aux", text);
    }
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

TEST_F(AuxCommandsTest, UnderLargeTablesTwoThousandCiteKeysAreKeptInOrder) {
  std::string aux;
  for (int first = 1; first <= 2000; first += 50) {
    std::vector<std::string> keys;
    for (int k = first; k < first + 50; ++k) keys.push_back("k" + std::to_string(k));
    aux += "\\citation{" + joined(keys) + "}\n";
  }
  write_file("t.aux", aux + "\\citation{k1,K2000}\n");
  EXPECT_EQ(2, run({"--large-tables", "t"}));
  const std::string messages =
      "The top-level auxiliary file: t.aux\n"
      "Case mismatch error between cite keys K2000 and k2000\n"
      "---line 41 of file t.aux\n"
      " : \\citation{k1,K2000\n"
      " :                   }\n"
      "I'm skipping whatever remains of this command\n"
      "I found no \\bibdata command---while reading file t.aux\n"
      "I found no \\bibstyle command---while reading file t.aux\n"
      "(There were 3 error messages)\n"
      "t.bbl was not replaced: this run did not finish a bibliography\n";
  EXPECT_EQ(kBanner + messages, terminal_text());
  EXPECT_EQ(messages, file_text("t.blg"));
  const CiteTable& c = g_run->cites;
  ASSERT_EQ(2000, c.cite_count);
  for (int p = 0; p < 2000; ++p) {
    const StrId key = c.cite_keys[static_cast<size_t>(p)];
    ASSERT_EQ("k" + std::to_string(p + 1),
              std::string(reinterpret_cast<const char*>(string_chars(key)),
                          static_cast<size_t>(string_length(key))));
    // The key leads to its position, also when it was cited after the table grew.
    const SymbolLoc loc =
        lookup_symbol(string_chars(key), 0, string_length(key), SymbolClass::Cite, false);
    ASSERT_TRUE(symbol_found());
    ASSERT_EQ(p, symbol_info(loc));
  }
}

TEST_F(AuxCommandsTest, UnderLargeTablesThirtyDatabaseFilesAreOpened) {
  std::vector<std::string> thirty;
  for (int i = 1; i <= 30; ++i) {
    thirty.push_back("d" + std::to_string(i));
    write_file("d" + std::to_string(i) + ".bib", "");
  }
  write_file("t.aux", "\\citation{x}\n\\bibdata{" + joined(thirty) + ",d7}\n");
  EXPECT_EQ(2, run({"t", "--large-tables"}));
  const std::string messages =
      "The top-level auxiliary file: t.aux\n"
      "This database file appears more than once: d7.bib\n"
      "---line 2 of file t.aux\n"
      " : \\bibdata{" +
      joined(thirty) +
      ",d7\n"
      " : " +
      std::string(std::string("\\bibdata{").size() + joined(thirty).size() + 3, ' ') +
      "}\n"
      "I'm skipping whatever remains of this command\n"
      "I found no \\bibstyle command---while reading file t.aux\n"
      "(There were 2 error messages)\n"
      "t.bbl was not replaced: this run did not finish a bibliography\n";
  EXPECT_EQ(kBanner + messages, terminal_text());
  EXPECT_EQ(messages, file_text("t.blg"));
  const AuxState& a = g_run->aux;
  ASSERT_EQ(30, a.database_file_total);
  for (int i = 0; i < 30; ++i) {
    const StrId name = a.database_names[static_cast<size_t>(i)];
    EXPECT_EQ("d" + std::to_string(i + 1),
              std::string(reinterpret_cast<const char*>(string_chars(name)),
                          static_cast<size_t>(string_length(name))));
  }
}

TEST_F(AuxCommandsTest, UnderLargeTablesTwentyFiveLevelsAreReadDepthFirst) {
  write_nested_aux_files(24);
  // An error in level 20 after its included files have ended names that file's own line.
  write_file("a20.aux", "\\citation{a20}\n\\@input{a21.aux}\n\\citation{a20 after}\n");
  EXPECT_EQ(2, run({"--large-tables", "t"}));
  std::string messages = "The top-level auxiliary file: t.aux\n";
  for (int i = 1; i <= 24; ++i) {
    messages +=
        "A level-" + std::to_string(i) + " auxiliary file: a" + std::to_string(i) + ".aux\n";
  }
  messages +=
      "White space in argument---line 3 of file a20.aux\n"
      " : \\citation{a20\n"
      " : " +
      std::string(14, ' ') +
      "after}\n"
      "I'm skipping whatever remains of this command\n"
      "I found no \\bibdata command---while reading file t.aux\n"
      "I found no \\bibstyle command---while reading file t.aux\n"
      "(There were 3 error messages)\n"
      "t.bbl was not replaced: this run did not finish a bibliography\n";
  EXPECT_EQ(kBanner + messages, terminal_text());
  EXPECT_EQ(messages, file_text("t.blg"));
  std::vector<std::string> expected = {"t"};
  for (int i = 1; i <= 24; ++i) expected.push_back("a" + std::to_string(i));
  for (int i = 24; i >= 0; --i) {
    if (i != 20) expected.push_back((i == 0 ? "t" : "a" + std::to_string(i)) + "-after");
  }
  const CiteTable& c = g_run->cites;
  ASSERT_EQ(static_cast<int>(expected.size()), c.cite_count);
  for (size_t p = 0; p < expected.size(); ++p) {
    const StrId key = c.cite_keys[p];
    EXPECT_EQ(expected[p], std::string(reinterpret_cast<const char*>(string_chars(key)),
                                       static_cast<size_t>(string_length(key))));
  }
}

TEST_F(AuxCommandsTest, UnderLargeTablesTheCeilingsOfTheAuxiliaryPassEndTheRun) {
  struct Case {
    const char* name;
    void (*lower)(Capacities&);
    std::string messages;
  };
  const Case cases[] = {
      {"cite keys", [](Capacities& c) { c.max_cites = 1000; },
       "k1001 is the key:\n"
       "Sorry---you've exceeded Quillon's number of cite keys 1000\n"
       "(That was a fatal error)\n"},
      {"database files", [](Capacities& c) { c.max_database_files = 25; },
       "Sorry---you've exceeded Quillon's number of database files 25\n"
       "(That was a fatal error)\n"},
      {"auxiliary levels", [](Capacities& c) { c.max_aux_levels = 22; },
       "A level-1 auxiliary file: a1.aux\n"
       "A level-2 auxiliary file: a2.aux\n"
       "A level-3 auxiliary file: a3.aux\n"
       "A level-4 auxiliary file: a4.aux\n"
       "A level-5 auxiliary file: a5.aux\n"
       "A level-6 auxiliary file: a6.aux\n"
       "A level-7 auxiliary file: a7.aux\n"
       "A level-8 auxiliary file: a8.aux\n"
       "A level-9 auxiliary file: a9.aux\n"
       "A level-10 auxiliary file: a10.aux\n"
       "A level-11 auxiliary file: a11.aux\n"
       "A level-12 auxiliary file: a12.aux\n"
       "A level-13 auxiliary file: a13.aux\n"
       "A level-14 auxiliary file: a14.aux\n"
       "A level-15 auxiliary file: a15.aux\n"
       "A level-16 auxiliary file: a16.aux\n"
       "A level-17 auxiliary file: a17.aux\n"
       "A level-18 auxiliary file: a18.aux\n"
       "A level-19 auxiliary file: a19.aux\n"
       "A level-20 auxiliary file: a20.aux\n"
       "A level-21 auxiliary file: a21.aux\n"
       "a22.aux: Sorry---you've exceeded Quillon's auxiliary file depth 22\n"
       "(That was a fatal error)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    std::string aux;
    for (int first = 1; first <= 1001; first += 50) {
      std::vector<std::string> keys;
      for (int k = first; k < first + 50 && k <= 1001; ++k) keys.push_back("k" + std::to_string(k));
      aux += "\\citation{" + joined(keys) + "}\n";
    }
    std::vector<std::string> databases;
    for (int i = 1; i <= 26; ++i) {
      databases.push_back("d" + std::to_string(i));
      write_file("d" + std::to_string(i) + ".bib", "");
    }
    if (std::string(c.name) == "auxiliary levels") {
      write_nested_aux_files(30);
    } else if (std::string(c.name) == "cite keys") {
      write_file("t.aux", aux);
    } else {
      write_file("t.aux", "\\bibdata{" + joined(databases) + "}\n");
    }
    EXPECT_EQ(3, run_aux_pass_with(c.lower));
    EXPECT_EQ(c.messages, terminal_text());
    EXPECT_EQ(c.messages, file_text("t.blg"));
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

// The files of a thesis whose every name is longer than 8 + 3.
class LongNamesTest : public AuxCommandsTest {
 protected:
  void write_thesis(const std::string& top) {
    write_file(top + ".aux",
               "\\citation{novak}\n"
               "\\bibdata{literatura-2024}\n"
               "\\bibstyle{sablona-diplomove-prace}\n"
               "\\@input{kapitoly/uvodni-kapitola.aux}\n");
    write_file("kapitoly/uvodni-kapitola.aux", "\\citation{svoboda}\n");
    write_file("literatura-2024.bib", "@misc{novak, title={A}}\n@misc{svoboda, title={B}}\n");
    write_file("sablona-diplomove-prace.bst",
               "ENTRY { title } {} {}\n"
               "FUNCTION {misc} { cite$ write$ newline$ }\n"
               "READ\n"
               "ITERATE {call.type$}\n");
  }
};

TEST_F(LongNamesTest, EveryNameReachesTheSystemAsWritten) {
  write_thesis("diplomova-prace");
  EXPECT_EQ(0, run({"--long-names", "diplomova-prace"}));
  const std::string messages =
      "The top-level auxiliary file: diplomova-prace.aux\n"
      "The style file: sablona-diplomove-prace.bst\n"
      "A level-1 auxiliary file: kapitoly/uvodni-kapitola.aux\n"
      "Database file #1: literatura-2024.bib\n";
  EXPECT_EQ(kBanner + messages, terminal_text());
  EXPECT_EQ(messages, file_text("diplomova-prace.blg"));
  EXPECT_EQ("novak\nsvoboda\n", file_text("diplomova-prace.bbl"));
  for (const char* shortened : {"diplomov.blg", "diplomov.bbl", "diplomov.aux"}) {
    EXPECT_FALSE(file_exists(shortened)) << shortened;
  }

  // The same files without the option: the top-level name is shortened and not found.
  restart();
  EXPECT_EQ(3, run({"diplomova-prace"}));
  EXPECT_EQ(std::string(kBanner) +
                "I couldn't open file name `diplomova-prace.aux'\n"
                "Please type input file name (no extension)--",
            terminal_text());
}

TEST_F(LongNamesTest, NamesAsLongAsTheSystemAllows) {
  // 300 characters: three directories of 94 characters, each with its slash, and a name of 15; no
  // part reaches the system's 255.
  const std::string directories =
      std::string(94, 'a') + "/" + std::string(94, 'b') + "/" + std::string(94, 'c') + "/";
  const std::string top = directories + "diplomova-prace";
  ASSERT_EQ(300u, top.size());
  const std::string bibdata = "\\bibdata{" + directories + "literatura-2024}\n";
  const std::string bibstyle = "\\bibstyle{" + directories + "sablona-diplomove-prace}\n";
  write_file(top + ".aux", "\\citation{novak}\n" + bibdata + bibstyle);
  write_file(directories + "literatura-2024.bib", "@misc{novak, title={A}}\n");
  write_file(directories + "sablona-diplomove-prace.bst",
             "ENTRY { title } {} {}\nFUNCTION {misc} { cite$ write$ newline$ }\nREAD\n"
             "ITERATE {call.type$}\n");
  EXPECT_EQ(0, run({"--long-names", top}));
  const std::string messages = "The top-level auxiliary file: " + top + ".aux\n" +
                               "The style file: " + directories + "sablona-diplomove-prace.bst\n" +
                               "Database file #1: " + directories + "literatura-2024.bib\n";
  EXPECT_EQ(kBanner + messages, terminal_text());
  EXPECT_EQ(messages, file_text(top + ".blg"));
  EXPECT_EQ("novak\n", file_text(top + ".bbl"));
}

TEST_F(LongNamesTest, APathOf4095CharactersIsTheLimit) {
  SKIP_ON_WINDOWS("paths longer than its 260 characters");
  // Sixteen directories of 254 characters and a slash, 4080 characters, then the name. The test's
  // own directory would make the absolute path too long, so everything is reached relatively.
  std::string directories;
  for (int i = 0; i < 16; ++i) {
    directories += std::string(254, static_cast<char>('a' + i)) + "/";
    ASSERT_EQ(0, mkdir(directories.c_str(), 0700));
  }
  const auto read_relative = [](const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    if (!in) return std::string("<missing>");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  struct Case {
    const char* name;
    int name_length;  // of the top-level name, ".aux" not counted
    bool fits;
  };
  const Case cases[] = {
      {"with its extension exactly 4095", 4091, true},
      {"one longer", 4092, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    const std::string top =
        directories + std::string(static_cast<size_t>(c.name_length) - directories.size(), 't');
    std::ofstream(top + ".aux") << "\\relax\n";
    const int code = run({"--long-names", top});
    if (c.fits) {
      EXPECT_EQ(2, code);
      const std::string aux = top + ".aux\n";
      EXPECT_EQ("The top-level auxiliary file: " + aux +
                    "I found no \\citation commands---while reading file " + aux +
                    "I found no \\bibdata command---while reading file " + aux +
                    "I found no \\bibstyle command---while reading file " + aux +
                    "(There were 3 error messages)\n" + top +
                    ".bbl was not replaced: this run did not finish a bibliography\n",
                read_relative(top + ".blg"));
      // Without a style nothing replaces the bibliography, and there was none.
      EXPECT_EQ("<missing>", read_relative(top + ".bbl"));
    } else {
      // The run ends there: under a long option it never asks for another name.
      EXPECT_EQ(3, code);
      EXPECT_EQ(std::string(kBanner) + "File name `" + top + "' is too long\n",
                terminal_text());
    }
  }
}

TEST_F(LongNamesTest, OutputsAreStillNeverOpenedOverAnInput) {
  struct Case {
    const char* name;
    const char* argument;
  };
  const Case cases[] = {
      {"dots that meet only when shortened now keep apart", "notes.v2"},
      {"the same for the log and the bibliography", "ab.c"},
      {"a blank is part of the name: the log is made beside the auxiliary file", "moje prace"},
      {"a blank right after a dot: the bibliography beside the log", "moje. prace"},
  };
  const std::string kept = "\\citation{kept}\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    const std::string argument = c.argument;
    write_file(argument + ".aux", kept);
    EXPECT_EQ(2, run({"--long-names", c.argument}, "t\n"));
    EXPECT_EQ(kept, file_text(argument + ".aux"));
    EXPECT_TRUE(file_exists(argument + ".blg"));
    // No style: nothing replaces the bibliography, and there was none.
    EXPECT_FALSE(file_exists(argument + ".bbl"));
  }
}

TEST_F(LongNamesTest, ABibliographyThatLeadsToAnInputIsRefused) {
  SKIP_ON_WINDOWS("symbolic links");
  // NAME.bbl a link to the auxiliary file or to the log: the file it points to would be replaced.
  const std::string kept = "\\citation{kept}\n";
  for (const char* target : {"odkaz.aux", "odkaz.blg"}) {
    SCOPED_TRACE(target);
    restart();
    write_file("odkaz.aux", kept);
    std::remove((directory_ + "/odkaz.bbl").c_str());
    ASSERT_EQ(0, symlink(target, (directory_ + "/odkaz.bbl").c_str()));
    // The name is refused, and the run ends without asking for another.
    EXPECT_EQ(3, run({"--long-names", "odkaz"}, "t\n"));
    EXPECT_EQ(kept, file_text("odkaz.aux"));
    EXPECT_EQ(std::string(kBanner) + "I couldn't open file name `odkaz.bbl'\n" +
                  "I looked in the folder " + directory_ + "\n",
              terminal_text());
  }
}

TEST_F(LongNamesTest, AFileTheInstallationsSearchFindsIsNeverOneTheRunWrites) {
  SKIP_ON_WINDOWS("symbolic links");
  // BIBINPUTS leads to a link to the log of the run: the designed check refuses it as an input.
  write_file("t.aux", "\\citation{novak}\n\\bibdata{vystup-2024}\n");
  write_file("odkazy/.keep", "");
  ASSERT_EQ(0, symlink("../t.blg", (directory_ + "/odkazy/vystup-2024.bib").c_str()));
  setenv("TEXMFCNF", (directory_ + "/nowhere").c_str(), 1);
  setenv("BIBINPUTS", (directory_ + "/odkazy").c_str(), 1);
  EXPECT_EQ(2, run({"--long-names", "t"}));
  const std::string messages =
      "The top-level auxiliary file: t.aux\n"
      "I couldn't open database file vystup-2024.bib\n"
      "---line 2 of file t.aux\n"
      " : \\bibdata{vystup-2024\n"
      " :                     }\n"
      "I'm skipping whatever remains of this command\n"
      "I found no database files---while reading file t.aux\n"
      "I found no \\bibstyle command---while reading file t.aux\n"
      "(There were 3 error messages)\n"
      "t.bbl was not replaced: this run did not finish a bibliography\n";
  EXPECT_EQ(kBanner + messages, terminal_text());
  EXPECT_EQ(messages, file_text("t.blg"));
}

TEST_F(LongNamesTest, AStyleThatComesWithTheProgramIsFoundLastOfAll) {
  // The run's installed styles are in prefix/share/varnok, as the program's location would give.
  write_file("t.aux", "\\citation{novak}\n\\bibdata{lit}\n\\bibstyle{csnnum}\n");
  write_file("lit.bib", "@misc{novak, title={A}}\n");
  const std::string style =
      "ENTRY { title } {} {}\nFUNCTION {misc} { cite$ write$ newline$ }\nREAD\n"
      "ITERATE {call.type$}\n";
  const std::string not_opened =
      "The top-level auxiliary file: t.aux\n"
      "I couldn't open style file csnnum.bst\n"
      "---line 3 of file t.aux\n"
      " : \\bibstyle{csnnum\n"
      " :                 }\n"
      "I'm skipping whatever remains of this command\n";
  const std::string not_found =
      "I found no style file---while reading file t.aux\n"
      "(There were 2 error messages)\n";
  // Under a long option: where it was looked for, which styles there are, and that the earlier
  // bibliography stays.
  // The folder as the run names the folders it finds, with slashes.
  std::string installed_folder = directory_ + "/prefix/share/varnok";
  std::replace(installed_folder.begin(), installed_folder.end(), '\\', '/');
  const std::string looked_for =
      "The style file was looked for as named, in the current folder, in \\vanto\\texinput, "
      "where the TeX installation finds them, in " +
      installed_folder + "; the styles that come with varnok: jiny\n";
  // A long option without long names does not look among them: the line says which option does.
  const std::string looked_for_without_long_names =
      "The style file was looked for as named, in the current folder, in \\vanto\\texinput; the "
      "styles that come with varnok, found under --long-names or --modern: csnnum jiny\n";
  const std::string not_replaced = "t.bbl was not replaced: this run did not finish a bibliography\n";
  struct Case {
    const char* name;
    bool installed;  // csnnum.bst is among the installed styles
    std::vector<std::string> options;
    int exit_code;
    std::string messages;
    const char* bibliography;
  };
  const Case cases[] = {
      {"found there with no setting",
       true,
       {"--long-names"},
       0,
       "The top-level auxiliary file: t.aux\n"
       "The style file: csnnum.bst\n"
       "Database file #1: lit.bib\n",
       "novak\n"},
      {"not there: the designed message, then the places and the styles; the bibliography of "
       "the run before stays",
       false,
       {"--long-names"},
       2,
       not_opened + looked_for + not_found + not_replaced,
       "novak\n"},
      {"there, but not looked for without long names: the line names the option that finds it",
       true,
       {"--utf8"},
       2,
       not_opened + looked_for_without_long_names + not_found + not_replaced,
       "novak\n"},
      {"the designed run never looks there", true, {}, 2, not_opened + not_found, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    std::remove("prefix/share/varnok/csnnum.bst");
    write_file("prefix/share/varnok/jiny.bst", style);
    if (c.installed) write_file("prefix/share/varnok/csnnum.bst", style);
    g_run->installed_styles.looked_up = true;
    g_run->installed_styles.directory = directory_ + "/prefix/share/varnok";
    setenv("TEXMFCNF", (directory_ + "/nowhere").c_str(), 1);
    std::vector<std::string> arguments = c.options;
    arguments.push_back("t");
    EXPECT_EQ(c.exit_code, run(arguments));
    EXPECT_EQ(kBanner + c.messages, terminal_text());
    EXPECT_EQ(c.messages, file_text("t.blg"));
    EXPECT_EQ(c.bibliography, file_text("t.bbl"));
  }
}

TEST_F(LongNamesTest, ABlankInANameStaysAnError) {
  write_file("prace.aux",
             "\\citation{novak}\n"
             "\\bibdata{moje literatura}\n"
             "\\bibstyle{muj styl}\n");
  write_file("moje.bib", "");
  write_file("muj.bst", "");
  g_run->installed_styles.looked_up = true;  // and none found
  g_run->installed_styles.directory.clear();
  EXPECT_EQ(2, run({"--long-names", "prace"}));
  const std::string messages =
      "The top-level auxiliary file: prace.aux\n"
      "White space in argument---line 2 of file prace.aux\n"
      " : \\bibdata{moje\n"
      " :               literatura}\n"
      "I'm skipping whatever remains of this command\n"
      "White space in argument---line 3 of file prace.aux\n"
      " : \\bibstyle{muj\n"
      " :               styl}\n"
      "I'm skipping whatever remains of this command\n"
      "I found no database files---while reading file prace.aux\n"
      "I found no style file---while reading file prace.aux\n"
      "(There were 4 error messages)\n"
      "prace.bbl was not replaced: this run did not finish a bibliography\n";
  EXPECT_EQ(kBanner + messages, terminal_text());
  EXPECT_EQ(messages, file_text("prace.blg"));
}

}  // namespace
}  // namespace varnok
