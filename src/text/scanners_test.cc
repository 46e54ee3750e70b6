/*
 * Checks how bytes of a file become an input line and how that line is then cut into tokens. One
 * group of tests writes a small file and pulls it through read_line; the other puts internal codes
 * straight into the line buffer and calls one scanner at a time. Both meet in g_run->line, where a
 * scanner finds its start in scan_pos and leaves its outcome, so a test sets scan_pos, calls, and
 * compares the result with the positions afterwards. The character tables have to be built before
 * a line is read or scanned, which the fixtures see to.
 */
#include "text/scanners.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "files/platform_files.h"
#include "frame/run.h"
#include "support/run_fixture.h"
#include "text/characters.h"
#include "text/line_input.h"

namespace varnok {
namespace {

// Owns the one open file of a test. A test that loops over cases closes file_ after each case and
// opens the next into the same member, so after the last case TearDown calls close_file on a file
// that is closed already.
class LineInputTest : public FreshRun {
 protected:
  // Opens a file holding the bytes, with the character tables of the code page built.
  void open(const std::string& bytes, CodePage code_page = CodePage::Cork) {
    // Built before the first read, since read_line stores internal codes and not the bytes of the
    // file.
    build_character_tables(code_page);
    write_file("input.txt", bytes);
    file_.stream = std::fopen("input.txt", "rb");
    ASSERT_NE(nullptr, file_.stream);
  }
  void TearDown() override {
    close_file(file_);
    FreshRun::TearDown();
  }
  std::string line_text() {
    const LineBuffer& line = g_run->line;
    // Cut by line_length and not by a terminator: the buffer may hold NULs or, behind the end,
    // characters of an earlier and longer line.
    return std::string(reinterpret_cast<const char*>(line.buffer.data()), line.line_length);
  }
  // Every line of the file, read until read_line gives false.
  std::vector<std::string> all_lines() {
    std::vector<std::string> lines;
    while (read_line(file_)) lines.push_back(line_text());
    // Running out of lines must also leave the line empty, even for an empty file, where the loop
    // body never runs.
    EXPECT_EQ(0, g_run->line.line_length);
    return lines;
  }

  TextFile file_;
};

// A carriage return directly followed by a line feed counts as one line end, any other pairing as
// two: "ab\r\rcd" gives "ab", "" and "cd". Whether a last line exists depends on the characters
// read, not on what is left after trimming, so three blanks without a line end still give one
// empty line while an empty file gives none.
TEST_F(LineInputTest, LineEndsAndTrailingWhiteSpace) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"line feeds", "ab\ncd\n", {"ab", "cd"}},
      {"carriage return and line feed", "ab\r\ncd\r\n", {"ab", "cd"}},
      {"lone carriage returns", "ab\rcd\r", {"ab", "cd"}},
      {"last line without a line end", "ab\ncd", {"ab", "cd"}},
      {"last line ends in a carriage return at the end", "ab\r", {"ab"}},
      {"empty file", "", {}},
      {"one line end only", "\n", {""}},
      {"blanks and tabs only", " \t  \t\n", {""}},
      {"blanks only without a line end", "   ", {""}},
      {"two carriage returns are two line ends", "ab\r\rcd", {"ab", "", "cd"}},
      {"line feed then carriage return are two line ends", "ab\n\rcd", {"ab", "", "cd"}},
      {"trailing white space dropped, leading kept", "  x y \t \nz\t\r\n", {"  x y", "z"}},
      {"empty lines between", "a\n\n\nb\n", {"a", "", "", "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Comes before open, so that the tables and the file belong to the state the case runs in.
    restart();
    open(c.bytes);
    EXPECT_EQ(c.lines, all_lines());
    // all_lines has already had its false; asking again at the end of the file must give false
    // once more.
    EXPECT_FALSE(read_line(file_));
    close_file(file_);
  }
}

TEST_F(LineInputTest, ReadingALineLeavesTheScanPositionsAlone) {
  open("abc\n");
  // Positions 7 and 9 lie beyond the three characters of the line, so a reader that reset or
  // clamped them would show. Whoever reads a line has to set scan_pos before scanning it.
  g_run->line.scan_start = 7;
  g_run->line.scan_pos = 9;
  ASSERT_TRUE(read_line(file_));
  EXPECT_EQ(7, g_run->line.scan_start);
  EXPECT_EQ(9, g_run->line.scan_pos);
}

// The limit counts characters before trailing white space is dropped, and without the line end.
// 2990 letters and 10 blanks make 3000, which fits and is trimmed to 2990; with 20 blanks the
// count reaches 3010 and the run ends, though the trimmed line would have fitted.
TEST_F(LineInputTest, ALineHoldsAtMost3000CharactersAsRead) {
  struct Case {
    const char* name;
    std::string bytes;
    bool overflows;
    int length;  // of the line read when it fits
  };
  const Case cases[] = {
      {"exactly 3000 and a line end", std::string(3000, 'x') + "\nnext\n", false, 3000},
      {"exactly 3000 at the end of the file", std::string(3000, 'x'), false, 3000},
      {"2990 and 10 blanks", std::string(2990, 'x') + std::string(10, ' ') + "\n", false, 2990},
      {"3001", std::string(3001, 'x') + "\n", true, 0},
      {"2990 and 20 blanks", std::string(2990, 'x') + std::string(20, ' ') + "\n", true, 0},
      {"3001 blanks", std::string(3001, ' '), true, 0},
  };
  const std::string expected =
      "Sorry---you've exceeded Quillon's buffer size 3000\n(That was a fatal error)\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    open(c.bytes);
    if (c.overflows) {
      // The overflow ends the run inside read_line, so the call is wrapped to catch the exit code
      // instead of a return value.
      EXPECT_EQ(3, exit_code_of([&] { read_line(file_); }));
      EXPECT_EQ(expected, terminal_text());
      EXPECT_EQ(expected, log_text());
    } else {
      ASSERT_TRUE(read_line(file_));
      EXPECT_EQ(c.length, g_run->line.line_length);
      EXPECT_EQ(std::string(static_cast<size_t>(c.length), 'x'), line_text());
      EXPECT_EQ("", terminal_text());
    }
    close_file(file_);
  }
}

TEST_F(LineInputTest, ScannersStayWithinALineBufferThatGrew) {
  // Lines of 9000 characters make the buffer grow; a short line read after them leaves their
  // characters behind its end, which a scan may read but never takes.
  const std::string long_a(9000, 'a');
  std::string with_brace = std::string(20, 'b');
  // Braces end up at two known places: one at 5 among the 20 letters b, and one at 20 + 8979 =
  // 8999, the last position of a line of 9000.
  with_brace[5] = '}';
  with_brace += std::string(8979, 'c') + "}";
  const std::string blanks = std::string(8999, ' ') + "x";
  // Needed before the first read: without large tables a line of more than 3000 characters ends
  // the run, as the test above shows.
  use_large_tables();
  open(long_a + "\n" + with_brace + "\n" + blanks + "\n" + "xy\n");
  // Refers to the LineBuffer itself and not to its characters, so it stays good when a later read
  // makes the buffer grow.
  LineBuffer& line = g_run->line;

  ASSERT_TRUE(read_line(file_));
  line.scan_pos = 0;
  EXPECT_FALSE(scan_to_char('}'));
  EXPECT_EQ(9000, line.scan_pos);
  // Ten letters before the end: the run of letters has to stop at 9000 because the line ends
  // there, not because another character follows.
  line.scan_pos = 8990;
  EXPECT_TRUE(scan_letters());
  EXPECT_EQ(9000, line.scan_pos);

  ASSERT_TRUE(read_line(file_));
  // Starts just behind the brace at 5, so the next stop is the one at 8999.
  line.scan_pos = 6;
  EXPECT_TRUE(scan_to_either_or_space('}', '{'));
  EXPECT_EQ(8999, line.scan_pos);
  // The start position is itself examined: from 0 the brace at 5 is found, from 6 only the one at
  // 8999.
  EXPECT_EQ(5, find_any_of_three(0, '}', '"', '#'));
  EXPECT_EQ(8999, find_any_of_three(6, '}', '"', '#'));

  ASSERT_TRUE(read_line(file_));
  line.scan_pos = 0;
  EXPECT_TRUE(skip_spaces());
  EXPECT_EQ(8999, line.scan_pos);

  ASSERT_TRUE(read_line(file_));
  EXPECT_EQ(2, line.line_length);
  line.scan_pos = 0;
  EXPECT_FALSE(scan_to_char('}'));
  EXPECT_EQ(2, line.scan_pos);
  // With no match inside the line the answer is line_length, here 2, whatever the buffer still
  // holds further on.
  EXPECT_EQ(2, find_any_of_three(0, '}', ' ', 'c'));
  line.scan_pos = 0;
  EXPECT_TRUE(skip_spaces());
  EXPECT_EQ(0, line.scan_pos);
}

// Bytes without an internal code, such as NUL or a control byte, become 127 and keep their place,
// so the line does not get shorter; a tab stays a tab. As 127 is not white space, it also survives
// the trimming at the end of a line.
TEST_F(LineInputTest, InputIsTranslatedToTheInternalCode) {
  struct Case {
    const char* name;
    CodePage code_page;
    std::string bytes;
    std::string internal;
  };
  // The explicit length 4 keeps the NUL inside the string, which would otherwise end there. The
  // expected text is split in two literals because a hex escape takes in every hex digit that
  // follows, and "b" is one.
  const Case cases[] = {
      {"iso: C caron, A acute, tab", CodePage::Iso8859_2, "\xc8\xc1\ta\n", "\x83\xc1\ta"},
      {"iso: a NUL and a control byte", CodePage::Iso8859_2, std::string("a\0b\x01", 4) + "\n",
       "a\x7f"
       "b\x7f"},
      {"iso: byte 131 has no letter", CodePage::Iso8859_2, "\x83\n", "\x7f"},
      {"kamenicky: S caron", CodePage::Kamenicky, "\x9b\n", "\x92"},
      {"cork: upper half unchanged", CodePage::Cork, "\x83\xff\n", "\x83\xff"},
      {"a byte 127 at the end stays (it is not white space)", CodePage::Cork, "a\x7f\n", "a\x7f"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    open(c.bytes, c.code_page);
    ASSERT_TRUE(read_line(file_));
    EXPECT_EQ(c.internal, line_text());
    close_file(file_);
  }
}

// Needs no file: the text given to set_line is taken as internal codes, with no translation on the
// way.
class ScannersTest : public FreshRun {
 protected:
  void SetUp() override {
    FreshRun::SetUp();
    // Follows the base set-up. The tests for UTF-8 build the tables again with their own code
    // page, replacing these.
    build_character_tables(CodePage::Cork);
  }
  // Puts the text in the line buffer with the scan position at pos.
  void set_line(const std::string& text, int pos = 0) {
    LineBuffer& line = g_run->line;
    // Only the text itself is written, so what a longer earlier case left behind it stays in the
    // buffer; a scanner must go by line_length to stop in time.
    for (size_t i = 0; i < text.size(); ++i) line.buffer[i] = static_cast<uint8_t>(text[i]);
    line.line_length = static_cast<int32_t>(text.size());
    line.scan_pos = static_cast<int32_t>(pos);
    // Set to 0 even when pos is not, which makes it visible whether a scanner moved scan_start to
    // its starting position.
    line.scan_start = 0;
  }
  int scan_start() { return g_run->line.scan_start; }
  int scan_pos() { return g_run->line.scan_pos; }
};

// One scanner call on a line, with its result and the positions afterwards.
struct ScanCase {
  const char* name;
  std::string line;
  int pos;  // scan position before
  bool result;
  // Equals pos for the scanners that mark their start, and stays at the 0 from set_line for
  // skip_spaces.
  int start_after;
  int pos_after;
};

// The stop character is not consumed. On "}x" the scan succeeds with an empty token at 0, so a
// caller must step over the brace itself or the next scan stops there again.
TEST_F(ScannersTest, ScanToChar) {
  const ScanCase cases[] = {
      {"stops at the brace", "abc}def", 0, true, 0, 3},
      {"no brace: to the end", "abc def", 0, false, 0, 7},
      {"already at the brace", "}x", 0, true, 0, 0},
      {"from the middle", "a}b}", 2, true, 2, 3},
      {"at the end", "abc", 3, false, 3, 3},
      {"empty line", "", 0, false, 0, 0},
  };
  for (const ScanCase& c : cases) {
    SCOPED_TRACE(c.name);
    set_line(c.line, c.pos);
    EXPECT_EQ(c.result, scan_to_char('}'));
    EXPECT_EQ(c.start_after, scan_start());
    EXPECT_EQ(c.pos_after, scan_pos());
  }
}

// A true result does not tell which stop was met; the character at scan_pos does. In "ab,cd}" the
// comma is passed, and the scan ends at 5.
TEST_F(ScannersTest, ScanToCharOrSpace) {
  const ScanCase cases[] = {
      {"stops at a blank", "ab cd}", 0, true, 0, 2},
      {"stops at a tab", "ab\tcd}", 0, true, 0, 2},
      {"stops at the brace", "ab,cd}", 0, true, 0, 5},
      {"neither: to the end", "abc", 0, false, 0, 3},
  };
  for (const ScanCase& c : cases) {
    SCOPED_TRACE(c.name);
    set_line(c.line, c.pos);
    EXPECT_EQ(c.result, scan_to_char_or_space('}'));
    EXPECT_EQ(c.start_after, scan_start());
    EXPECT_EQ(c.pos_after, scan_pos());
  }
}

// The same pair of stops is tried with and without white space: "a b," runs on to the comma at 3
// in the first form, while "a b,}" ends at the blank at 1 in the second.
TEST_F(ScannersTest, ScanToEitherWithAndWithoutSpace) {
  const ScanCase either[] = {
      {"comma first", "ab,c}", 0, true, 0, 2},
      {"brace first", "ab}c,", 0, true, 0, 2},
      {"blank does not stop", "a b,", 0, true, 0, 3},
      {"neither", "abc", 0, false, 0, 3},
  };
  for (const ScanCase& c : either) {
    SCOPED_TRACE(c.name);
    set_line(c.line, c.pos);
    EXPECT_EQ(c.result, scan_to_either('}', ','));
    EXPECT_EQ(c.start_after, scan_start());
    EXPECT_EQ(c.pos_after, scan_pos());
  }
  const ScanCase or_space[] = {
      {"blank first", "a b,}", 0, true, 0, 1},
      {"comma first", "{ab,c}", 1, true, 1, 3},
      {"tab first", "ab\t}", 0, true, 0, 2},
      {"none of them", "abc", 0, false, 0, 3},
  };
  for (const ScanCase& c : or_space) {
    SCOPED_TRACE(c.name);
    set_line(c.line, c.pos);
    EXPECT_EQ(c.result, scan_to_either_or_space('}', ','));
    EXPECT_EQ(c.start_after, scan_start());
    EXPECT_EQ(c.pos_after, scan_pos());
  }
}

TEST_F(ScannersTest, ScanToAnyOfThree) {
  const ScanCase cases[] = {
      {"third", "xy=z", 0, true, 0, 2},
      {"first", "x#", 0, true, 0, 1},
      {"second", "{", 0, true, 0, 0},
      {"a blank does not stop", "x y", 0, false, 0, 3},
  };
  for (const ScanCase& c : cases) {
    SCOPED_TRACE(c.name);
    set_line(c.line, c.pos);
    EXPECT_EQ(c.result, scan_to_any_of_three('#', '{', '='));
    EXPECT_EQ(c.start_after, scan_start());
    EXPECT_EQ(c.pos_after, scan_pos());
  }
}

// Unlike the scans for a stop character, true here means that something was passed, so reaching
// the end of the line after "Ab" is still a success, and a digit at the start is a failure that
// leaves scan_pos where it was.
TEST_F(ScannersTest, ScanLetters) {
  const ScanCase cases[] = {
      {"letters then a digit", "abc1", 0, true, 0, 3},
      {"a digit first", "1abc", 0, false, 0, 0},
      {"upper half codes are letters", "a\xc8\x83-", 0, true, 0, 3},
      {"letters to the end", "Ab", 0, true, 0, 2},
      {"a blank first", " ab", 0, false, 0, 0},
      {"at the end", "ab", 2, false, 2, 2},
  };
  for (const ScanCase& c : cases) {
    SCOPED_TRACE(c.name);
    set_line(c.line, c.pos);
    EXPECT_EQ(c.result, scan_letters());
    EXPECT_EQ(c.start_after, scan_start());
    EXPECT_EQ(c.pos_after, scan_pos());
  }
}

// The internal codes of an escape.
std::string escaped(uint32_t value) {
  uint8_t codes[ESCAPE_LENGTH];
  write_escape(value, codes);
  // Built with an explicit length, so nothing depends on a terminator among or after the codes.
  return std::string(reinterpret_cast<const char*>(codes), ESCAPE_LENGTH);
}

// An escape is judged as a unit. It takes five positions, so "a", omega and "b" end at 1 + 5 + 1 =
// 7; before a dash the scan stops at 2, in front of the whole escape and never inside it.
TEST_F(ScannersTest, UnderUtf8AnEscapeIsALetterWhenUnicodeCallsItOne) {
  build_character_tables(CodePage::Utf8);
  const std::string omega = escaped(0x3A9);
  const std::string dash = escaped(0x2013);
  const std::string kept = escaped(KEPT_BYTE_BASE + 0xE8);
  const ScanCase cases[] = {
      {"a Greek letter", "a" + omega + "b-", 0, true, 0, 7},
      {"a national letter", "\xA3x", 0, true, 0, 2},
      {"an en dash is other", "ab" + dash + "c", 0, true, 0, 2},
      {"a kept byte is other", "ab" + kept, 0, true, 0, 2},
      {"a dash first", dash + "ab", 0, false, 0, 0},
  };
  for (const ScanCase& c : cases) {
    SCOPED_TRACE(c.name);
    set_line(c.line, c.pos);
    EXPECT_EQ(c.result, scan_letters());
    EXPECT_EQ(c.start_after, scan_start());
    EXPECT_EQ(c.pos_after, scan_pos());
  }
}

// Identifiers are wider than runs of letters: the dash that stops scan_letters is accepted here,
// so dash and "x" end at 5 + 1 = 6.
TEST_F(ScannersTest, UnderUtf8AnIdentifierTakesEscapesWhole) {
  build_character_tables(CodePage::Utf8);
  const std::string omega = escaped(0x3A9);
  const std::string dash = escaped(0x2013);
  struct Case {
    const char* name;
    std::string line;
    int pos_after;
    IdScanResult result;
  };
  const Case cases[] = {
      {"letters and an escape, then a brace", "a" + omega + "{", 6, IdScanResult::StopCharFollows},
      {"an escape first", omega + "b c", 6, IdScanResult::SpaceFollows},
      {"an escape of an other character, as the design's other characters", dash + "x=", 6,
       IdScanResult::OtherCharFollows},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set_line(c.line);
    // Only two stop characters are wanted, so the second is repeated to fill the third place.
    scan_identifier_token('{', '(', '(');
    EXPECT_EQ(c.pos_after, scan_pos());
    EXPECT_EQ(c.result, g_run->line.id_scan_result);
  }
}

// From 1 in "a  b" the position moves to 3 while scan_start stays 0, so a caller can skip blanks
// without losing a start marked earlier. On a line of white space alone the result is false with
// scan_pos at the end.
TEST_F(ScannersTest, SkipSpacesLeavesTheScanStartAlone) {
  const ScanCase cases[] = {
      {"blanks and a tab", "  \tx", 0, true, 0, 3}, {"nothing to skip", "x", 0, true, 0, 0},
      {"only white space", " \t ", 0, false, 0, 3}, {"from the middle", "a  b", 1, true, 0, 3},
      {"at the end", "ab", 2, false, 0, 2},
  };
  for (const ScanCase& c : cases) {
    SCOPED_TRACE(c.name);
    set_line(c.line, c.pos);
    EXPECT_EQ(c.result, skip_spaces());
    EXPECT_EQ(c.start_after, scan_start());
    EXPECT_EQ(c.pos_after, scan_pos());
  }
}

// An integer scanner call with its value.
struct NumberCase {
  const char* name;
  std::string line;
  bool result;
  int pos_after;
  int32_t value;
};

TEST_F(ScannersTest, ScanUnsignedInteger) {
  // The most negative value is written as -2147483647 - 1 because 2147483648 does not fit an int,
  // so a minus sign before it would not give an int constant.
  const NumberCase cases[] = {
      {"digits then a letter", "123x", true, 3, 123},
      {"a letter first", "x1", false, 0, 0},
      {"a minus sign is no digit", "-1", false, 0, 0},
      {"leading zeros", "007", true, 3, 7},
      {"largest", "2147483647", true, 10, 2147483647},
      {"one more wraps to the most negative", "2147483648", true, 10, -2147483647 - 1},
      {"two to the 32 wraps to zero", "4294967296", true, 10, 0},
      {"two to the 32 less one", "4294967295", true, 10, -1},
      {"twelve digits", "100000000000", true, 12, 1215752192},  // 10^11 mod 2^32
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.name);
    set_line(c.line, 0);
    // A value that no case expects, to prove that the scanner stores its result each time,
    // including the 0 it leaves when no digit was found.
    g_run->line.scanned_number = 99;
    EXPECT_EQ(c.result, scan_unsigned_integer());
    EXPECT_EQ(0, scan_start());
    EXPECT_EQ(c.pos_after, scan_pos());
    EXPECT_EQ(c.value, g_run->line.scanned_number);
  }
}

// A minus sign is passed even when no digit follows: "-a" fails with scan_pos at 1, so after a
// failure the caller cannot take the position as unchanged. The sign is applied after wrapping:
// 4294967295 wraps to -1, and "-4294967295" therefore gives 1.
TEST_F(ScannersTest, ScanSignedInteger) {
  const NumberCase cases[] = {
      {"minus, digits, letter", "-12a", true, 3, -12},
      {"minus then a letter", "-a", false, 1, 0},
      {"lone minus", "-", false, 1, 0},
      {"two minus signs", "--1", false, 1, 0},
      {"no sign", "45", true, 2, 45},
      {"most negative", "-2147483648", true, 11, -2147483647 - 1},
      {"minus zero", "-0", true, 2, 0},
      {"minus wraps", "-4294967295", true, 11, 1},
      {"a letter first", "a-1", false, 0, 0},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.name);
    set_line(c.line, 0);
    EXPECT_EQ(c.result, scan_signed_integer());
    EXPECT_EQ(0, scan_start());
    EXPECT_EQ(c.pos_after, scan_pos());
    // After a failure the number is left open here, unlike in the unsigned test, which requires 0.
    if (c.result) {
      EXPECT_EQ(c.value, g_run->line.scanned_number);
    }
  }
}

// The end of the line counts as white space, so "word" alone and "word x" give the same result.
// When no identifier begins at the position, NoIdentifier is set and scan_pos does not move,
// whether the obstacle is a digit, a stop character, a blank or the end.
TEST_F(ScannersTest, ScanIdentifierToken) {
  struct Case {
    const char* name;
    std::string line;
    int pos;
    IdScanResult result;
    int pos_after;
  };
  const Case cases[] = {
      {"word and a brace", "article{", 0, IdScanResult::StopCharFollows, 7},
      {"word and a parenthesis", "string(", 0, IdScanResult::StopCharFollows, 6},
      {"word and a blank", "word x", 0, IdScanResult::SpaceFollows, 4},
      {"word and a tab", "word\tx", 0, IdScanResult::SpaceFollows, 4},
      {"word to the end of the line", "word", 0, IdScanResult::SpaceFollows, 4},
      // ";" is an identifier character, so it belongs to the word.
      {"word and a semicolon", "word;", 0, IdScanResult::SpaceFollows, 5},
      {"word, semicolon, blank", "word; x", 0, IdScanResult::SpaceFollows, 5},
      {"word and an equals sign", "word=", 0, IdScanResult::OtherCharFollows, 4},
      {"word and a comma", "word,x", 0, IdScanResult::OtherCharFollows, 4},
      {"word and a quote", "word\"", 0, IdScanResult::OtherCharFollows, 4},
      {"digit first", "1abc{", 0, IdScanResult::NoIdentifier, 0},
      {"brace first", "{abc", 0, IdScanResult::NoIdentifier, 0},
      {"blank first", " abc", 0, IdScanResult::NoIdentifier, 0},
      {"at the end", "abc", 3, IdScanResult::NoIdentifier, 3},
      {"digits after the first character", "a1b2 ", 0, IdScanResult::SpaceFollows, 4},
      {"from the middle", "@book{", 1, IdScanResult::StopCharFollows, 5},
      {"special characters belong to it", "a.b$-~\xc8{", 0, IdScanResult::StopCharFollows, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set_line(c.line, c.pos);
    scan_identifier_token('{', '(', '{');
    EXPECT_EQ(c.result, g_run->line.id_scan_result);
    // The start is marked at the given position in every case, including those that find no
    // identifier.
    EXPECT_EQ(c.pos, scan_start());
    EXPECT_EQ(c.pos_after, scan_pos());
  }
}

}  // namespace
}  // namespace varnok
