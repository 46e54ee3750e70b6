#include "frame/messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/history.h"
#include "frame/run.h"
#include "store/entry_string_store.h"
#include "support/run_fixture.h"

namespace varnok {
namespace {

class MessagesTest : public FreshRun {
 protected:
  // Puts the text in the line buffer with the token from start up to pos.
  void set_line(const std::string& text, int start, int pos) {
    LineBuffer& line = g_run->line;
    for (size_t i = 0; i < text.size(); ++i) line.buffer[i] = static_cast<uint8_t>(text[i]);
    line.line_length = static_cast<int32_t>(text.size());
    line.scan_start = start;
    line.scan_pos = pos;
  }
};

// Each row is printed once as a run that shows everything and once as a quiet run.
TEST_F(MessagesTest, ProgressLinesReachTheTerminalUnlessQuietAndTheLogAlways) {
  struct Case {
    const char* name;
    void (*print)();
    const char* log;             // the same in both runs
    const char* quiet_terminal;  // the terminal of the quiet run; the other one shows the log
  };
  const Case cases[] = {
      {"a problem alone", [] { print_both("Warning--%s\n", "x"); }, "Warning--x\n", "Warning--x\n"},
      {"a progress line",
       [] {
         print_progress("A level-%0u auxiliary file: ", 1u);
         print_both("u.aux");
         print_newline_both();
       },
       "A level-1 auxiliary file: u.aux\n", ""},
      {"a problem right after a progress line",
       [] {
         print_progress("The style file: ");
         print_both("t.bst");
         print_newline_both();
         print_both("I couldn't open database file ");
         print_both("t.bib");
         print_newline_both();
       },
       "The style file: t.bst\nI couldn't open database file t.bib\n",
       "I couldn't open database file t.bib\n"},
      {"the token and the context within a progress line",
       [] {
         print_progress("Database file #%0u: ", 2u);
         print_token();
         print_newline_both();
         show_error_line();
       },
       "Database file #2: b\n : ab\n :   c\n", " : ab\n :   c\n"},
      {"two progress lines around a warning",
       [] {
         print_progress("The top-level auxiliary file: ");
         print_newline_both();
         print_both("Warning--w\n");
         print_progress("The style file: ");
         print_newline_both();
       },
       "The top-level auxiliary file: \nWarning--w\nThe style file: \n", "Warning--w\n"},
      {"an overflow met within a progress line",
       [] {
         print_progress("The style file: ");
         report_overflow();
         print_both("pool size %0u\n", 65530u);
       },
       "The style file: Sorry---you've exceeded Quillon's pool size 65530\n",
       "Sorry---you've exceeded Quillon's pool size 65530\n"},
  };
  for (const Case& c : cases) {
    for (bool quiet : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (quiet ? ", quiet" : ", everything shown"));
      restart();
      start_up();
      set_line("abc", 1, 2);
      choose_terminal_messages(quiet);
      c.print();
      EXPECT_EQ(c.log, log_text());
      EXPECT_EQ(quiet ? c.quiet_terminal : c.log, terminal_text());
    }
  }
}

// The one confusion a progress line can meet is a string number that cannot be, in the name it
// prints.
TEST_F(MessagesTest, AConfusionMetWithinAProgressLineReachesTheQuietTerminal) {
  start_up();
  choose_terminal_messages(true);
  EXPECT_EQ(3, exit_code_of([] {
              print_progress("The style file: ");
              print_pool_string(-1);
            }));
  EXPECT_EQ(
      "Illegal string number:-1---this can't happen\n*Please notify the Quillon maintainer*\n"
      "(That was a fatal error)\n",
      terminal_text());
  EXPECT_EQ(
      "The style file: Illegal string number:-1---this can't happen\n"
      "*Please notify the Quillon maintainer*\n(That was a fatal error)\n",
      log_text());
}

TEST_F(MessagesTest, TerminalOnlyTextsFollowTheSameChoice) {
  for (bool quiet : {false, true}) {
    SCOPED_TRACE(quiet ? "quiet" : "everything shown");
    restart();
    choose_terminal_messages(quiet);
    begin_progress_line();
    print_terminal("This is a banner\n");
    end_progress_line();
    print_terminal("Please type input file name (no extension)--");
    EXPECT_EQ(std::string(quiet ? "" : "This is a banner\n") +
                  "Please type input file name (no extension)--",
              terminal_text());
    EXPECT_EQ("", log_text());
  }
}

TEST_F(MessagesTest, AQuietRunStillEndsWithItsSummaryOnTheTerminal) {
  choose_terminal_messages(true);
  print_progress("The style file: ");
  print_newline_both();
  print_both("Warning--w\n");
  note_warning();
  EXPECT_EQ(1, exit_code_of(finish_run));
  EXPECT_EQ("Warning--w\n(There was 1 warning)\n", terminal_text());
  EXPECT_EQ("The style file: \nWarning--w\n(There was 1 warning)\n", log_text());
}

// The texts the command line asks for are shown, only the banner before them is left out.
TEST_F(MessagesTest, AQuietRunShowsTheHelpAndTheVersionWithoutTheBanner) {
  struct Case {
    const char* name;
    const char* option;
    const char* starts_with;
  };
  const Case cases[] = {
      {"version", "--version", "varnok 0.2.0\nkpathsea: "},
      {"help", "--help", "Dnesni dokument (UTF-8) zpracujte prikazem\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    std::string program = "varnok", quiet = "--quiet", option = c.option;
    char* argv[] = {&program[0], &quiet[0], &option[0], nullptr};
    EXPECT_EQ(0, exit_code_of([&] { run_program(3, argv); }));
    release_entry_string_store_memory();
    const std::string terminal = terminal_text();
    EXPECT_EQ(c.starts_with, terminal.substr(0, std::string(c.starts_with).size()));
    EXPECT_EQ(std::string::npos, terminal.find("This is Varnok"));
  }
}

// A whole run over a nested auxiliary file, a database and a style that warns: the quiet run's
// log is the other run's log, byte for byte, and its terminal keeps the warning and the summary.
TEST_F(MessagesTest, AQuietRunWritesTheLogOfTheRunWithoutTheOption) {
  struct Outcome {
    int exit_code;
    std::string terminal;
    std::string log;
    std::string bbl;
  };
  auto run = [this](std::vector<const char*> arguments) {
    restart();
    write_file("t.aux", "\\citation{a}\n\\@input{u.aux}\n\\bibdata{t}\n\\bibstyle{t}\n");
    write_file("u.aux", "\\citation{b}\n");
    write_file("t.bib", "@book{a, title = {One}}\n");
    write_file("t.bst",
               "entry {title} {} {}\nfunction {book} {title write$ newline$}\nread\n"
               "iterate {call.type$}\n");
    std::vector<std::string> storage(arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : storage) argv.push_back(&argument[0]);
    argv.push_back(nullptr);
    // The run opens its own log, t.blg; the fixture's log in memory is set aside meanwhile.
    FrameState& frame = g_run->frame;
    FILE* memory_log = frame.log_file.stream;
    frame.log_file.stream = nullptr;
    Outcome outcome;
    outcome.exit_code =
        exit_code_of([&] { run_program(static_cast<int>(storage.size()), argv.data()); });
    for (TextFile* file : {&frame.log_file, &frame.bbl_file, &frame.style_file}) close_file(*file);
    for (TextFile& file : frame.aux_files) close_file(file);
    for (TextFile& file : frame.database_files) close_file(file);
    frame.log_file.stream = memory_log;
    release_entry_string_store_memory();
    outcome.terminal = terminal_text();
    outcome.log = file_text("t.blg");
    outcome.bbl = file_text("t.bbl");
    return outcome;
  };
  const Outcome plain = run({"varnok", "t"});
  const Outcome quiet = run({"varnok", "--quiet", "t"});
  const char log[] =
      "The top-level auxiliary file: t.aux\n"
      "A level-1 auxiliary file: u.aux\n"
      "The style file: t.bst\n"
      "Database file #1: t.bib\n"
      "Warning--I didn't find a database entry for \"b\"\n"
      "(There was 1 warning)\n";
  EXPECT_EQ(log, plain.log);
  EXPECT_EQ(log, quiet.log);
  EXPECT_EQ(std::string("This is Varnok, Version 0.99c [3c]/0.1 beta CS\n") + log, plain.terminal);
  EXPECT_EQ("Warning--I didn't find a database entry for \"b\"\n(There was 1 warning)\n",
            quiet.terminal);
  EXPECT_EQ("One\n", quiet.bbl);
  EXPECT_EQ(plain.bbl, quiet.bbl);
  EXPECT_EQ(1, plain.exit_code);
  EXPECT_EQ(1, quiet.exit_code);
}

}  // namespace
}  // namespace varnok
