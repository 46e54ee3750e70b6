#include "frame/history.h"

#include <gtest/gtest.h>

#include <string>

#include "frame/messages.h"
#include "frame/run.h"
#include "support/run_fixture.h"

namespace varnok {
namespace {

class HistoryTest : public FreshRun {
 protected:
  // Puts the text in the line buffer with the scan position at pos.
  void set_line(const std::string& text, int pos) {
    LineBuffer& line = g_run->line;
    for (size_t i = 0; i < text.size(); ++i) line.buffer[i] = static_cast<uint8_t>(text[i]);
    line.line_length = static_cast<int32_t>(text.size());
    line.scan_pos = static_cast<int32_t>(pos);
  }
};

TEST_F(HistoryTest, SummaryLineAndExitCodeFollowTheWorstMessage) {
  struct Case {
    const char* name;
    const char* notes;  // w: warning, e: error, f: fatal
    const char* summary;
    int exit_code;
  };
  const Case cases[] = {
      {"nothing reported", "", "", 0},
      {"one warning", "w", "(There was 1 warning)\n", 1},
      {"two warnings", "ww", "(There were 2 warnings)\n", 1},
      {"one error", "e", "(There was 1 error message)\n", 2},
      {"warning then error", "we", "(There was 1 error message)\n", 2},
      {"two warnings then error", "wwe", "(There was 1 error message)\n", 2},
      {"error then warning", "ew", "(There was 1 error message)\n", 2},
      {"errors around a warning", "ewe", "(There were 2 error messages)\n", 2},
      {"three errors", "eee", "(There were 3 error messages)\n", 2},
      {"fatal", "f", "(That was a fatal error)\n", 3},
      {"errors then fatal", "eef", "(That was a fatal error)\n", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    for (const char* p = c.notes; *p != '\0'; ++p) {
      if (*p == 'w') note_warning();
      if (*p == 'e') note_error();
      if (*p == 'f') note_fatal();
    }
    EXPECT_EQ(c.exit_code, exit_code_of(finish_run));
    EXPECT_EQ(c.summary, terminal_text());
    EXPECT_EQ(c.summary, log_text());
    EXPECT_EQ(nullptr, g_run->frame.log_file.stream);  // the log is closed
  }
}

TEST_F(HistoryTest, ManyWarnings) {
  for (int i = 0; i < 12; ++i) note_warning();
  EXPECT_EQ(1, exit_code_of(finish_run));
  EXPECT_EQ("(There were 12 warnings)\n", terminal_text());
}

TEST_F(HistoryTest, AnHistoryOfNoKnownKindIsAConfusion) {
  g_run->history.run_history = static_cast<RunHistory>(7);
  EXPECT_EQ(3, exit_code_of(finish_run));
  const std::string expected =
      "History is bunk---this can't happen\n*Please notify the Quillon maintainer*\n";
  EXPECT_EQ(expected, terminal_text());
  EXPECT_EQ(expected, log_text());
}

TEST_F(HistoryTest, AbortedLineOnlyWhileADatabaseIsBeingRead) {
  struct Case {
    const char* name;
    bool started;
    bool completed;
    const char* aborted;
  };
  const Case cases[] = {
      {"reading not begun", false, false, ""},
      {"reading completed", true, true, ""},
      {"reading interrupted", true, false, "Aborted at line 17 of file refs.bib\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    start_up();
    g_run->aux.database_names[0] = add_string(reinterpret_cast<const uint8_t*>("refs"), 4);
    g_run->database.database_line_number = 17;
    g_run->read.read_started = c.started;
    g_run->read.read_completed = c.completed;
    EXPECT_EQ(3, exit_code_of(report_pool_overflow));
    const std::string expected =
        std::string("Sorry---you've exceeded Quillon's pool size 65530\n") + c.aborted +
        "(That was a fatal error)\n";
    EXPECT_EQ(expected, terminal_text());
    EXPECT_EQ(expected, log_text());
  }
}

TEST_F(HistoryTest, ErrorLineIsShownSplitAtTheScanPosition) {
  struct Case {
    const char* name;
    CodePage code_page;
    std::string line;
    int pos;
    std::string shown;
  };
  const Case cases[] = {
      {"eight characters split at 5", CodePage::Cork, "abcdefgh", 5, " : abcde\n :      fgh\n"},
      {"at position 0", CodePage::Cork, "abc", 0,
       " : \n : abc\n(Error may have been on previous line)\n"},
      {"at the end", CodePage::Cork, "abc", 3, " : abc\n :    \n"},
      {"empty line", CodePage::Cork, "", 0, " : \n : \n(Error may have been on previous line)\n"},
      {"tab before the position", CodePage::Cork, "a\tb", 2, " : a \n :   b\n"},
      {"tab after the position", CodePage::Cork, "ab\tc", 1, " : a\n :  b c\n"},
      {"only white space before", CodePage::Cork, " \tx", 2,
       " :   \n :   x\n(Error may have been on previous line)\n"},
      {"longer than the blocks it is written in", CodePage::Cork,
       std::string(255, 'x') + "\t" + std::string(300, 'y') + "\t" + std::string(50, 'z'), 400,
       " : " + std::string(255, 'x') + " " + std::string(144, 'y') + "\n : " +
           std::string(400, ' ') + std::string(156, 'y') + " " + std::string(50, 'z') + "\n"},
      {"invalid code printed as a blank", CodePage::Cork,
       "a\x7f"
       "b",
       3, " : a b\n :    \n"},
      {"translated back to the code page", CodePage::Kamenicky, "\x92x", 1, " : \x9b\n :  x\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    build_character_tables(c.code_page);
    set_line(c.line, c.pos);
    show_error_line();
    EXPECT_EQ(c.shown, terminal_text());
    EXPECT_EQ(c.shown, log_text());
    EXPECT_EQ(RunHistory::ErrorIssued, g_run->history.run_history);
    EXPECT_EQ(1, g_run->history.error_count);
  }
}

TEST_F(HistoryTest, PooledStringsAreWrittenTranslatedWhateverTheirLength) {
  build_character_tables(CodePage::Kamenicky);
  // The internal S caron (146) is 155 in Kamenicky; the string spans several write blocks.
  const std::string text = std::string(300, 'a') + "\x92" + std::string(300, 'b');
  print_pool_string(
      add_string(reinterpret_cast<const uint8_t*>(text.data()), static_cast<int>(text.size())));
  const std::string expected = std::string(300, 'a') + "\x9b" + std::string(300, 'b');
  EXPECT_EQ(expected, terminal_text());
  EXPECT_EQ(expected, log_text());
}

TEST_F(HistoryTest, AnImpossibleStringNumberIsAConfusion) {
  build_character_tables(CodePage::Cork);
  // With no string committed, the numbers up to next_string + 2 pass the check.
  print_pool_string(3);
  EXPECT_EQ("", terminal_text());
  EXPECT_EQ(3, exit_code_of([] { print_pool_string(4); }));
  const std::string expected =
      "Illegal string number:4---this can't happen\n*Please notify the Quillon maintainer*\n"
      "(That was a fatal error)\n";
  EXPECT_EQ(expected, terminal_text());
  EXPECT_EQ(expected, log_text());
}

}  // namespace
}  // namespace varnok
