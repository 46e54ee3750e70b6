#include "text/line_input.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "files/platform_files.h"
#include "frame/history.h"
#include "frame/run.h"
#include "support/run_fixture.h"
#include "text/char_sets.h"
#include "text/characters.h"
#include "text/not_utf8.h"
#include "text/string_pool.h"

namespace varnok {
namespace {

// An input file is read a block at a time, so lines and line ends can meet the end of a block.
// The cases place them there with a first line of 2000 characters and its line feed, after which
// the block has 2095 bytes left.
class BlockInputTest : public FreshRun {
 protected:
  static constexpr size_t AFTER_FIRST_LINE = TEXT_BLOCK_SIZE - 2001;  // bytes left in the block
  static std::string first_line() { return std::string(2000, 'p') + "\n"; }

  void open(const std::string& bytes) {
    build_character_tables(CodePage::Cork);
    write_file("input.txt", bytes);
    ASSERT_TRUE(open_file_for_reading(file_, "input.txt"));
  }
  void TearDown() override {
    close_file(file_);
    FreshRun::TearDown();
  }
  std::string line_text() {
    const LineBuffer& line = g_run->line;
    return std::string(reinterpret_cast<const char*>(line.buffer.data()), line.line_length);
  }
  std::vector<std::string> all_lines() {
    std::vector<std::string> lines;
    while (read_line(file_)) lines.push_back(line_text());
    return lines;
  }

  TextFile file_;
};

TEST_F(BlockInputTest, LinesAndLineEndsAtTheEndOfABlock) {
  static_assert(AFTER_FIRST_LINE == 2095, "the cases below count on a block of 4096 bytes");
  struct Case {
    const char* name;
    std::string bytes;               // after the first line
    std::vector<std::string> lines;  // after the first line
  };
  const std::string q(2094, 'q');  // fills the block but for its last byte
  const Case cases[] = {
      {"a line feed as the last byte", q + "\nnext\n", {q, "next"}},
      {"a line feed as the first byte of the next block", q + "q\nnext", {q + "q", "next"}},
      {"a carriage return and a line feed in two blocks", q + "\r\nnext\n", {q, "next"}},
      {"a carriage return at the end of a block, then a letter", q + "\rnext", {q, "next"}},
      {"a carriage return as the last byte of the file", q + "\r", {q}},
      {"a last line without a line end that fills the block", q + "q", {q + "q"}},
      {"a line that goes on in the next block",
       std::string(2500, 'r') + "\nnext\n",
       {std::string(2500, 'r'), "next"}},
      {"trailing blanks in the next block",
       std::string(2000, 'r') + std::string(200, ' ') + "\n",
       {std::string(2000, 'r')}},
      {"3000 characters over two blocks", std::string(3000, 'r') + "\n", {std::string(3000, 'r')}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    open(first_line() + c.bytes);
    std::vector<std::string> expected = {std::string(2000, 'p')};
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    EXPECT_EQ(expected, all_lines());
    EXPECT_TRUE(at_end_of_file(file_));
    close_file(file_);
  }
}

TEST_F(BlockInputTest, TheLimitOfALineHoldsOverTwoBlocks) {
  struct Case {
    const char* name;
    std::string bytes;  // after the first line
  };
  const Case cases[] = {
      {"3001 characters", std::string(3001, 'r') + "\n"},
      {"2990 characters and 20 blanks", std::string(2990, 'r') + std::string(20, ' ') + "\n"},
  };
  const std::string expected =
      "Sorry---you've exceeded Quillon's buffer size 3000\n(That was a fatal error)\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    open(first_line() + c.bytes);
    ASSERT_TRUE(read_line(file_));
    EXPECT_EQ(3, exit_code_of([&] { read_line(file_); }));
    EXPECT_EQ(expected, terminal_text());
    EXPECT_EQ(expected, log_text());
    close_file(file_);
  }
}

TEST_F(BlockInputTest, ALentBlockTakesOverWhatWasReadAhead) {
  std::string bytes = "one\r\ntwo\n";
  for (int i = 0; i < 1000; ++i) bytes += "line " + std::to_string(i) + "\n";
  open(bytes);
  ASSERT_TRUE(read_line(file_));
  EXPECT_EQ("one", line_text());
  std::array<uint8_t, 2 * TEXT_BLOCK_SIZE> block{};
  lend_read_block(file_, block.data(), static_cast<uint32_t>(block.size()));
  EXPECT_FALSE(at_end_of_file(file_));
  ASSERT_TRUE(read_line(file_));
  EXPECT_EQ("two", line_text());
  for (int i = 0; i < 1000; ++i) {
    ASSERT_TRUE(read_line(file_));
    EXPECT_EQ("line " + std::to_string(i), line_text());
  }
  EXPECT_TRUE(at_end_of_file(file_));
  EXPECT_FALSE(read_line(file_));
}

TEST_F(BlockInputTest, TheEndOfTheFile) {
  open("");
  EXPECT_TRUE(at_end_of_file(file_));
  EXPECT_FALSE(read_line(file_));
  close_file(file_);
  open("a\n");
  EXPECT_FALSE(at_end_of_file(file_));
  ASSERT_TRUE(read_line(file_));
  EXPECT_TRUE(at_end_of_file(file_));
  close_file(file_);
  EXPECT_TRUE(at_end_of_file(file_));  // a closed file has nothing to read
}

TEST_F(BlockInputTest, UnderLargeTablesTheLineBufferGrows) {
  struct Case {
    const char* name;
    std::string bytes;               // after the first line
    std::vector<std::string> lines;  // after the first line
  };
  // The first line leaves 2095 bytes in the first block; a line of 6190 characters after it ends
  // with the last byte of the second block.
  const std::string long_line(6190, 'r');
  const Case cases[] = {
      {"3001 characters", std::string(3001, 'r') + "\nnext\n", {std::string(3001, 'r'), "next"}},
      {"a carriage return ending a block and a line feed beginning the next",
       long_line + "\r\nnext\n",
       {long_line, "next"}},
      {"a lone carriage return ending a block", long_line + "\rnext", {long_line, "next"}},
      {"a line over many blocks and then a short one",
       std::string(100000, 's') + "\nt\n",
       {std::string(100000, 's'), "t"}},
      {"trailing blanks past 3000", "u" + std::string(5000, ' ') + "\n", {"u"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    use_large_tables();
    open(first_line() + c.bytes);
    std::vector<std::string> expected = {std::string(2000, 'p')};
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    EXPECT_EQ(expected, all_lines());
    EXPECT_TRUE(at_end_of_file(file_));
    EXPECT_EQ("", terminal_text());
    close_file(file_);
  }
}

TEST_F(BlockInputTest, TheBufferSizeOfTheRunEndsALineThatGrows) {
  struct Case {
    const char* name;
    std::string bytes;  // after the first line
    bool overflows;
  };
  const Case cases[] = {
      {"exactly 5000 characters", std::string(5000, 'r') + "\n", false},
      {"5001 characters", std::string(5001, 'r') + "\n", true},
      {"4990 characters and 20 blanks", std::string(4990, 'r') + std::string(20, ' ') + "\n", true},
      {"a line far past the ceiling", std::string(20000, 'r') + "\n", true},
  };
  const std::string expected =
      "Sorry---you've exceeded Quillon's buffer size 5000\n(That was a fatal error)\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    use_large_tables();
    g_run->capacities.buffer_size = 5000;
    open(first_line() + c.bytes);
    ASSERT_TRUE(read_line(file_));
    if (c.overflows) {
      EXPECT_EQ(3, exit_code_of([&] { read_line(file_); }));
      EXPECT_EQ(expected, terminal_text());
      EXPECT_EQ(expected, log_text());
    } else {
      ASSERT_TRUE(read_line(file_));
      EXPECT_EQ(std::string(5000, 'r'), line_text());
      EXPECT_EQ("", terminal_text());
    }
    close_file(file_);
  }
}

TEST_F(BlockInputTest, TheScratchBufferGrowsToWhatIsReserved) {
  use_large_tables();
  LineBuffer& line = g_run->line;
  for (int i = 0; i < 3000; ++i) line.scratch_buffer[i] = static_cast<uint8_t>('a' + i % 26);
  reserve_scratch(line, 3000);
  EXPECT_EQ(3000u, line.scratch_buffer.size());
  reserve_scratch(line, 3001);
  EXPECT_EQ(6000u, line.scratch_buffer.size());
  reserve_scratch(line, 50000);
  EXPECT_EQ(50000u, line.scratch_buffer.size());
  for (int i = 0; i < 3000; ++i) {
    ASSERT_EQ(static_cast<uint8_t>('a' + i % 26), line.scratch_buffer[i]) << i;
  }
}

// Lines of a UTF-8 run, read from the style file "t.bst" so that a warning names it.
class Utf8InputTest : public FreshRun {
 protected:
  void open(const std::string& bytes) {
    start_up(CodePage::Utf8);
    const uint8_t name[] = {'t'};
    g_run->aux.style_file_name = add_string(name, 1);
    write_file("t.bst", bytes);
    ASSERT_TRUE(open_file_for_reading(g_run->frame.style_file, "t.bst"));
  }
  void TearDown() override {
    close_file(g_run->frame.style_file);
    FreshRun::TearDown();
  }
  std::vector<std::string> all_lines() {
    std::vector<std::string> lines;
    while (read_line(g_run->frame.style_file)) {
      const LineBuffer& line = g_run->line;
      lines.emplace_back(reinterpret_cast<const char*>(line.buffer.data()), line.line_length);
    }
    return lines;
  }
};

// The internal codes of an escape.
std::string escape(uint32_t value) {
  uint8_t codes[ESCAPE_LENGTH];
  write_escape(value, codes);
  return std::string(reinterpret_cast<const char*>(codes), ESCAPE_LENGTH);
}
std::string kept(uint8_t byte) { return escape(KEPT_BYTE_BASE + byte); }

TEST_F(Utf8InputTest, LinesBecomeInternalCodesAndBadBytesAreKeptWithOneWarningALine) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
    std::string warnings;
  };
  const std::string warn1 = "Warning--invalid UTF-8\n--line 1 of file t.bst\n";
  const std::string warn2 = "Warning--invalid UTF-8\n--line 2 of file t.bst\n";
  const Case cases[] = {
      {"national letters take their internal codes",
       "\xC5\xBDlu\xC5\xA5ou\xC4\x8Dk\xC3\xBD k\xC5\xAF\xC5\x88\n",
       {"\x9Alu\xB4ou\xA3k\xFD k\xB7\xAC"},
       ""},
      {"other characters become escapes",
       "\xC7\x8E \xCE\xA9\xE2\x80\x93\xF0\x9F\x98\x80\n",
       {escape(0x1CE) + " " + escape(0x3A9) + escape(0x2013) + escape(0x1F600)},
       ""},
      {"a control byte is the invalid code",
       std::string("a\x01\x7F") + '\0' + "b\n",
       {"a\x7F\x7F\x7F"
        "b"},
       ""},
      {"a byte-order mark at the start is passed over",
       "\xEF\xBB\xBF"
       "ab\n",
       {"ab"},
       ""},
      {"a file of a byte-order mark alone has no lines", "\xEF\xBB\xBF", {}, ""},
      {"a byte-order mark later is a character",
       "a\n\xEF\xBB\xBF"
       "b\n",
       {"a", escape(0xFEFF) + "b"},
       ""},
      {"a sequence cut short by the line end", "x\xC5\nz\n", {"x" + kept(0xC5), "z"}, warn1},
      {"a sequence cut short by a carriage return",
       "x\xE2\x80\r\nz\n",
       {"x" + kept(0xE2) + kept(0x80), "z"},
       warn1},
      {"a sequence cut short by the end of the file",
       "ok\nx\xF0\x9F\x98",
       {"ok", "x" + kept(0xF0) + kept(0x9F) + kept(0x98)},
       warn2},
      {"every kind of bad byte on one line, one warning",
       "\x80\xC0\xAF\xE0\x9F\xBF\xED\xA0\x80\xF4\x90\x80\x80\xFF\n",
       {kept(0x80) + kept(0xC0) + kept(0xAF) + kept(0xE0) + kept(0x9F) + kept(0xBF) + kept(0xED) +
        kept(0xA0) + kept(0x80) + kept(0xF4) + kept(0x90) + kept(0x80) + kept(0x80) + kept(0xFF)},
       warn1},
      {"a Latin-2 line",
       "ok\nP\xF8\xEDli\xB9\n",
       {"ok", "P" + kept(0xF8) + kept(0xED) + "li" + kept(0xB9)},
       warn2},
      {"line ends of every kind", "\xC3\xA1\r\nb\rc\n\nd", {"\xE1", "b", "c", "", "d"}, ""},
      {"trailing white space after an escape goes", "\xC7\x8E \t \n", {escape(0x1CE)}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    open(c.bytes);
    EXPECT_EQ(c.lines, all_lines());
    EXPECT_EQ(c.warnings, terminal_text());
    EXPECT_EQ(c.warnings, log_text());
    EXPECT_EQ(c.warnings.empty() ? RunHistory::Spotless : RunHistory::WarningIssued,
              g_run->history.run_history);
    close_file(g_run->frame.style_file);
  }
}

TEST_F(Utf8InputTest, AWarningNamesTheDatabaseFileBeingRead) {
  start_up(CodePage::Utf8);
  const uint8_t name[] = {'r', 'e', 'f', 's'};
  g_run->aux.database_names[0] = add_string(name, 4);
  write_file("refs.bib", "one\ntwo\nthree \xE8\n");
  TextFile& file = g_run->frame.database_files[0];
  ASSERT_TRUE(open_file_for_reading(file, "refs.bib"));
  while (read_line(file)) {
  }
  close_file(file);
  const std::string expected = "Warning--invalid UTF-8\n--line 3 of file refs.bib\n";
  EXPECT_EQ(expected, terminal_text());
  EXPECT_EQ(expected, log_text());
  EXPECT_EQ(1, g_run->history.error_count);
}

TEST_F(Utf8InputTest, TwoWarningsForTwoBadLines) {
  open("\xE8\nok\n\xB9\xB9\n");
  EXPECT_EQ(3u, all_lines().size());
  EXPECT_EQ(
      "Warning--invalid UTF-8\n--line 1 of file t.bst\n"
      "Warning--invalid UTF-8\n--line 3 of file t.bst\n",
      terminal_text());
  EXPECT_EQ(2, g_run->history.error_count);
}

TEST_F(Utf8InputTest, CharactersCutByTheEndOfABlockAreWhole) {
  // A first line of 2000 characters and its line feed leave 2095 bytes in the first block.
  const std::string first(2000, 'p');
  struct Case {
    const char* name;
    size_t before;     // letters of the second line before the character, in the first block
    std::string rest;  // ends the second line
    std::string codes;
  };
  const Case cases[] = {
      {"two bytes, one in the first block", 2094, "\xC4\x8D", "\xA3"},
      {"four bytes, one in the first block", 2094,
       "\xF0\x9F\x98\x80"
       "abc",
       escape(0x1F600) + "abc"},
      {"four bytes, three in the first block", 2092, "\xF0\x9F\x98\x80", escape(0x1F600)},
      {"a cut sequence that the next block shows bad", 2093,
       "\xE2\x82"
       "A",
       kept(0xE2) + kept(0x82) + "A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    const std::string q(c.before, 'q');
    open(first + "\n" + q + c.rest + "\n");
    EXPECT_EQ((std::vector<std::string>{first, q + c.codes}), all_lines());
    const bool bad = c.codes.find(kept(0x82)) != std::string::npos;
    EXPECT_EQ(bad ? "Warning--invalid UTF-8\n--line 2 of file t.bst\n" : "", terminal_text());
    close_file(g_run->frame.style_file);
  }
}

TEST_F(Utf8InputTest, LinesAreReadInComposedForm) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
    bool warned;
  };
  const std::string c_caron = "C\xCC\x8C";  // C and a combining caron
  const Case cases[] = {
      {"decomposed Czech and Slovak letters take their internal codes",
       c_caron + "apek, S\xCC\x8C"
                 "ebesta, Z\xCC\x8C"
                 "apka, l\xCC\x8Cu\xCC\x81"
                 "c\xCC\x8C, u\xCC\x8A, a\xCC\x88, o\xCC\x82\n",
       {"\x83"
        "apek, \x92"
        "ebesta, \x9A"
        "apka, \xA9\xFA\xA3, \xB7, \xE4, \xF4"},
       false},
      {"composed and decomposed letters read the same",
       "\xC4\x8C\n" + c_caron + "\n",
       {"\x83", "\x83"},
       false},
      {"a letter without an internal code composes to its escape",
       "a\xCC\x8C \xCE\x91\xCC\x81\n",
       {escape(0x1CE) + " " + escape(0x386)},
       false},
      {"a mark that composes with nothing stays",
       "q\xCC\x81 \xC4\x8C\xCC\xA3\n",
       {"q" + escape(0x301) + " \x83" + escape(0x323)},
       false},
      {"a mark at the start of a line stays",
       "\xCC\x8C"
       "C\n",
       {escape(0x30C) + "C"},
       false},
      {"Hangul jamo compose to a syllable",
       "\xE1\x84\x80\xE1\x85\xA1\xE1\x86\xA8\n",
       {escape(0xAC01)},
       false},
      {"a kept byte between a letter and its mark stops the composition",
       "C\xFF\xCC\x8C " + c_caron + "\n",
       {"C" + kept(0xFF) + escape(0x30C) + " \x83"},
       true},
      {"trailing white space after a composed letter goes", c_caron + " \t\n", {"\x83"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    open(c.bytes);
    EXPECT_EQ(c.lines, all_lines());
    EXPECT_EQ(c.warned ? "Warning--invalid UTF-8\n--line 1 of file t.bst\n" : "", terminal_text());
    close_file(g_run->frame.style_file);
  }
}

TEST_F(Utf8InputTest, ALetterAndItsMarkComposeAcrossTheEndOfABlock) {
  // A first line of 2000 characters and its line feed leave 2095 bytes in the first block.
  const std::string first(2000, 'p');
  struct Case {
    const char* name;
    size_t before;  // letters of the second line before the rest, in the first block
    std::string rest;
  };
  const Case cases[] = {
      {"the letter ends the block", 2094, "C\xCC\x8C"},
      {"the block ends inside the mark", 2093, "C\xCC\x8C"},
      {"the block ends after the mark", 2092, "C\xCC\x8C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    const std::string q(c.before, 'q');
    open(first + "\n" + q + c.rest + "x\n");
    const std::string composed = q + "\x83" + "x";
    EXPECT_EQ((std::vector<std::string>{first, composed}), all_lines());
    EXPECT_EQ("", terminal_text());
    close_file(g_run->frame.style_file);
  }
}

TEST_F(Utf8InputTest, TheLineBufferCountsInternalCodes) {
  struct Case {
    const char* name;
    std::string bytes;
    int length;  // 0: the line overflows
  };
  std::string accents;
  for (int i = 0; i < 3000; ++i) accents += "\xC3\xA1";
  std::string carons;
  for (int i = 0; i < 600; ++i) carons += "\xC7\x8E";
  const Case cases[] = {
      {"3000 ASCII letters", std::string(3000, 'a') + "\n", 3000},
      {"3001 ASCII letters", std::string(3001, 'a') + "\n", 0},
      {"2999 ASCII letters and a national letter", std::string(2999, 'a') + "\xC3\xA1", 3000},
      {"3000 national letters of two bytes", accents + "\n", 3000},
      {"3001 national letters", accents + "\xC3\xA1\n", 0},
      {"600 escapes of five codes", carons + "\n", 3000},
      {"600 escapes and a letter", carons + "x\n", 0},
      {"2999 letters and an escape", std::string(2999, 'a') + "\xC7\x8E", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    open(c.bytes);
    if (c.length == 0) {
      EXPECT_EQ(3, exit_code_of([&] { read_line(g_run->frame.style_file); }));
      const std::string expected = "Sorry---you've exceeded Quillon's buffer size 3000\n";
      EXPECT_EQ(expected + "(That was a fatal error)\n", terminal_text());
    } else {
      ASSERT_TRUE(read_line(g_run->frame.style_file));
      EXPECT_EQ(c.length, g_run->line.line_length);
      EXPECT_EQ("", terminal_text());
    }
    close_file(g_run->frame.style_file);
  }
}

TEST_F(Utf8InputTest, UnderLargeTablesTheLineBufferGrowsForEscapes) {
  use_large_tables();
  std::string carons;
  for (int i = 0; i < 5000; ++i) carons += "\xC7\x8E";
  open(carons + "\n");
  ASSERT_TRUE(read_line(g_run->frame.style_file));
  const LineBuffer& line = g_run->line;
  ASSERT_EQ(5000 * ESCAPE_LENGTH, line.line_length);
  EXPECT_EQ(escape(0x1CE),
            std::string(reinterpret_cast<const char*>(line.buffer.data()) + (4999 * ESCAPE_LENGTH),
                        ESCAPE_LENGTH));
  EXPECT_EQ("", terminal_text());
}

TEST_F(Utf8InputTest, AnEightBitRunReadsTheSameBytesAByteAtATime) {
  build_character_tables(CodePage::Iso8859_2);
  write_file("t.bst", "\xEF\xBB\xBF\xE8\n");
  ASSERT_TRUE(open_file_for_reading(g_run->frame.style_file, "t.bst"));
  ASSERT_TRUE(read_line(g_run->frame.style_file));
  // The ISO 8859-2 bytes of the mark are letters of their own, and E8 is c caron.
  EXPECT_EQ(4, g_run->line.line_length);
  EXPECT_EQ(163, g_run->line.buffer[3]);
  EXPECT_EQ("", terminal_text());
}

TEST_F(Utf8InputTest, ReadsAsAnEightBitRunAtEveryPlaceOfALine) {
  // The reader copies printable ASCII sixteen bytes at a time; a control character, DEL, a national
  // letter or a line end anywhere must still come out as ISO 8859-2 reads the same text. Each line
  // puts the odd character at another place of a line of another length, across the first three
  // sixteen-byte pieces; c caron is E8 in ISO 8859-2 and C4 8D in UTF-8.
  const std::string odd_iso[] = {"\x01", "\t", "\x1F", "\x7F", "\xE8", "\xE8\xE8", "\r", " "};
  const std::string odd_utf8[] = {"\x01", "\t", "\x1F", "\x7F", "\xC4\x8D", "\xC4\x8D\xC4\x8D",
                                  "\r",   " "};
  std::string iso_text;
  std::string utf8_text;
  for (size_t kind = 0; kind < std::size(odd_iso); ++kind) {
    for (size_t length : {1, 15, 16, 17, 31, 32, 33, 47, 48, 49}) {
      for (size_t place = 0; place < length; ++place) {
        std::string before;
        for (size_t i = 0; i < place; ++i) before += static_cast<char>('a' + i % 26);
        const std::string after(length - place - 1, 'z');
        iso_text += before + odd_iso[kind] + after + "\n";
        utf8_text += before + odd_utf8[kind] + after + "\n";
      }
    }
  }
  open(utf8_text);
  const std::vector<std::string> utf8_lines = all_lines();
  close_file(g_run->frame.style_file);
  build_character_tables(CodePage::Iso8859_2);
  write_file("t.bst", iso_text);
  ASSERT_TRUE(open_file_for_reading(g_run->frame.style_file, "t.bst"));
  const std::vector<std::string> iso_lines = all_lines();
  ASSERT_EQ(iso_lines.size(), utf8_lines.size());
  for (size_t i = 0; i < iso_lines.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(iso_lines[i], utf8_lines[i]);
  }
  // 289 lines of each kind; a CR makes two lines of one, except the 10 taken with the line feed
  // as one line end.
  EXPECT_EQ(std::size(odd_iso) * 289u + 279u, utf8_lines.size());
  EXPECT_EQ("", terminal_text());
}

TEST_F(Utf8InputTest, TheWholeFileIsLookedAtBeforeItIsReadAgainFromItsStart) {
  // A first line of 2000 characters and its line feed leave 2095 bytes in the first block.
  const std::string first(2000, 'p');
  const std::string q(2094, 'q');
  struct Case {
    const char* name;
    std::string bytes;
    bool utf8;
  };
  const Case cases[] = {
      {"an empty file", "", true},
      {"ASCII and letters", first + "\n\xC4\x8D\xC5\xA1 \xE2\x80\x93\n", true},
      {"a character cut by the end of a block", first + "\n" + q + "\xC4\x8D\n", true},
      {"a bad byte in the second block", first + "\n" + q + "ok\n\x8A\n", false},
      {"a character cut by the end of the file", first + "\n\xC4", false},
      {"a byte-order mark and a Windows-1250 letter", "\xEF\xBB\xBFok\n\xE8\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    open(c.bytes);
    TextFile& file = g_run->frame.style_file;
    EXPECT_EQ(c.utf8, read_whole_file_as_utf8(file));
    ASSERT_TRUE(rewind_read_file(file));
    const bool has_lines = !c.bytes.empty();
    EXPECT_EQ(has_lines, read_line(file));
    if (c.bytes.size() > 2000) {
      EXPECT_EQ(first, std::string(reinterpret_cast<const char*>(g_run->line.buffer.data()),
                                   g_run->line.line_length));
    }
    close_file(file);
  }
}

TEST_F(Utf8InputTest, AFileReadInTheSetOfTheOptionTakesItsLettersAndKeepsOtherBytes) {
  // Windows-1250: S caron, a, the low quotation mark (no letter), b; then t caron at the end of a
  // block; then a line of ASCII.
  const std::string first(2000, 'p');
  const std::string q(2094, 'q');
  open(
      "\x8A"
      "a\x84"
      "b\r\n" +
      first + "\n" + q + "\x9D\nnext");
  TextFile& file = g_run->frame.style_file;
  file.in_bib_encoding = true;
  g_run->chars.bib_encoding_letters = national_letters_by_byte(CodePage::Cp1250);
  const std::vector<std::string> expected = {
      "\x92"
      "a" +
          kept(0x84) + "b",
      first, q + "\xB4", "next"};
  EXPECT_EQ(expected, all_lines());
  EXPECT_EQ("Warning--invalid UTF-8\n--line 1 of file t.bst\n", terminal_text());
  ASSERT_EQ(1u, g_run->not_utf8.files.size());
  EXPECT_EQ(1, g_run->not_utf8.files[0].lines);
  EXPECT_TRUE(g_run->not_utf8.files[0].in_bib_encoding);
}

// The files that bytes not UTF-8 came from, traced from the words of the bibliography: a style
// whose bytes lie in a comment, and a database in Windows-1250; they are named in the order they
// were read.
class NotUtf8TraceTest : public Utf8InputTest {
 protected:
  void read_both() {
    open(
        "% \xE8"
        "esk\xE9 \x8A"
        "ablona\n");
    while (read_line(g_run->frame.style_file)) {
    }
    const uint8_t name[] = {'r', 'e', 'f', 's'};
    g_run->aux.database_names[0] = add_string(name, 4);
    write_file("refs.bib",
               "@book{a, title = {\x8A\x9D"
               "astn\xFD \xC8"
               "ech}}\n\n\xE8"
               "ek\n");
    TextFile& file = g_run->frame.database_files[0];
    ASSERT_TRUE(open_file_for_reading(file, "refs.bib"));
    while (read_line(file)) {
    }
    close_file(file);
  }
  // Writes a line of the bibliography and gives what the report of the run says of it.
  std::string report_for(const std::string& written) {
    note_bibliography_line(reinterpret_cast<const uint8_t*>(written.data()),
                           static_cast<int>(written.size()));
    const size_t before = log_text().size();
    report_bibliography_not_utf8();
    return log_text().substr(before);
  }
};

TEST_F(NotUtf8TraceTest, AWordWrittenIsTracedToTheFilesThatHoldIt) {
  const std::string database =
      "refs.bib is not in UTF-8 (2 lines); it reads as Windows-1250: save it in UTF-8, or run "
      "with --bib-encoding=cp1250\n";
  const std::string style =
      "t.bst is not in UTF-8 (1 line); it reads as Windows-1250: save it in UTF-8\n";
  struct Case {
    const char* name;
    std::string written;
    std::string report;
  };
  const Case cases[] = {
      {"nothing kept",
       "plain \xA3"
       "ech",
       ""},
      // Its case changed and its braces dropped by the style, the word is the database's alone.
      {"a word of the database", "ASTN? " + kept(0x8A) + kept(0x9D) + "ASTN" + kept(0xFD) + ".",
       database},
      {"a word cut by the style", kept(0x8A) + ".", style + database},
      {"the part of a word of one file", kept(0xC8), database},
      {"a byte both hold in no such word", kept(0xE8) + "x", style + database},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    read_both();
    EXPECT_EQ(c.report, report_for(c.written));
    EXPECT_EQ(c.report.empty() ? RunHistory::WarningIssued : RunHistory::ErrorIssued,
              g_run->history.run_history);
  }
}

}  // namespace
}  // namespace varnok
