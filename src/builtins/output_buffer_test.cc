#include "builtins/output_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "frame/run.h"
#include "support/builtin_fixture.h"

namespace varnok {
namespace {

class OutputBufferTest : public BuiltinRun {
 protected:
  void SetUp() override {
    BuiltinRun::SetUp();
    bind_bibliography();
  }

  void TearDown() override {
    release_bibliography();
    BuiltinRun::TearDown();
  }

  // A fresh run for the next case, under large tables or not, with the bibliography in memory.
  void next_case(bool large_tables, CodePage code_page = CodePage::Cork) {
    release_bibliography();
    restart();
    if (large_tables) use_large_tables();
    begin(code_page);
    bind_bibliography();
  }

  // What the bibliography of a fresh UTF-8 run holds after each of the lines (internal codes) is
  // written as it is, without breaking: the file the lines make, however the characters are
  // written out.
  std::string written_lines(const std::vector<std::string>& lines) {
    next_case(false, CodePage::Utf8);
    for (const std::string& text : lines) {
      OutputBuffer& out = g_run->output;
      if (out.output_text.size() < text.size()) out.output_text.resize(text.size());
      std::memcpy(out.output_text.data(), text.data(), text.size());
      out.output_length = static_cast<int32_t>(text.size());
      write_output_line();
    }
    return bibliography();
  }

  // What the bibliography holds so far.
  std::string bibliography() {
    std::fflush(g_run->frame.bbl_file.stream);
    return bbl_data_.text();
  }

  // Appends the text to the buffer in pieces of at most the length.
  static void write_in_pieces(const std::string& text, size_t piece) {
    for (size_t at = 0; at < text.size(); at += piece) {
      const std::string part = text.substr(at, piece);
      append_output_text(
          add_string(reinterpret_cast<const uint8_t*>(part.data()), static_cast<int>(part.size())));
    }
  }

  // Appends each piece as one write$ does; a piece "\n" ends the line as newline$ does.
  static void write_pieces(const std::vector<std::string>& pieces) {
    for (const std::string& piece : pieces) {
      if (piece == "\n") {
        write_output_line();
      } else {
        write_in_pieces(piece, std::max<size_t>(piece.size(), 1));
      }
    }
  }

  // Makes the run one under "--whole-words".
  static void use_whole_words() { g_run->frame.options.whole_words = true; }

  void expect_both(const std::string& text) {
    EXPECT_EQ(text, terminal_text());
    EXPECT_EQ(text, log_text());
  }

 private:
  void bind_bibliography() { g_run->frame.bbl_file.stream = bbl_data_.open(); }

  void release_bibliography() {
    if (g_run->frame.bbl_file.stream != nullptr) std::fclose(g_run->frame.bbl_file.stream);
    g_run->frame.bbl_file.stream = nullptr;
    bbl_data_.forget();
  }

  MemoryStream bbl_data_;
};

// n copies of the text.
std::string times(int n, const std::string& text) {
  std::string result;
  for (int i = 0; i < n; ++i) result += text;
  return result;
}

TEST_F(OutputBufferTest, ALongLineIsBrokenAsTheSameTextInPiecesIs) {
  // A thousand words of nine letters, each followed by a space: 10 000 characters. The first line
  // takes eight words (breaking at position 79); every later one two spaces and seven words
  // (breaking at 71); the last five stay in the buffer until the line is ended.
  const std::string word = "abcdefghi ";
  const std::string words = times(1000, word);
  std::string expected = times(7, word) + "abcdefghi\n";
  for (int i = 0; i < 141; ++i) expected += "  " + times(6, word) + "abcdefghi\n";
  expected += "  " + times(4, word) + "abcdefghi\n";
  // Without white space: lines of 78 characters and a "%", and the 16 left.
  const std::string letters = times(1000, "0123456789");
  std::string unbroken;
  for (int i = 0; i < 128; ++i) unbroken += letters.substr(i * 78, 78) + "%\n";
  unbroken += letters.substr(128 * 78) + "\n";
  struct Case {
    const char* name;
    const std::string& text;
    const std::string& lines;
  };
  const Case cases[] = {{"words", words, expected}, {"one word", letters, unbroken}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    next_case(false);
    write_in_pieces(c.text, 1000);
    write_output_line();
    EXPECT_EQ(c.lines, bibliography());

    next_case(true);
    write_in_pieces(c.text, c.text.size());
    EXPECT_GE(static_cast<int32_t>(OUTPUT_LINE_LIMIT), g_run->output.output_length);
    write_output_line();
    EXPECT_EQ(c.lines, bibliography());
    EXPECT_EQ(0, g_run->output.output_length);
    expect_both("");
  }
}

TEST_F(OutputBufferTest, TheBufferHoldsItsCapacityAndOneMoreEndsTheRun) {
  struct Case {
    const char* name;
    bool large_tables;
    int32_t capacity;  // lowered under large tables
    const char* overflow;
  };
  const Case cases[] = {
      {"designed", false, 3000,
       "Sorry---you've exceeded Quillon's output buffer size 3000\n(That was a fatal error)\n"},
      {"large tables", true, 5000,
       "Sorry---you've exceeded Quillon's output buffer size 5000\n(That was a fatal error)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    next_case(c.large_tables);
    if (c.large_tables) g_run->capacities.output_capacity = c.capacity;
    const std::string full(static_cast<size_t>(c.capacity) - 10, 'x');
    write_in_pieces("0123456789" + full, full.size() + 10);
    expect_both("");
    EXPECT_EQ(3,
              exit_code_of([&] { write_in_pieces("0123456789" + full + "!", full.size() + 11); }));
    expect_both(c.overflow);
  }
}

TEST_F(OutputBufferTest, UnderUtf8ColumnsCountCharactersAndNoEscapeIsCut) {
  next_case(false, CodePage::Utf8);
  const std::string omega = internal("Ω");
  const std::string zhe = internal("Ж");
  const std::string a77(77, 'a');
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> lines;  // the lines written, the last after the line is ended
  };
  const Case cases[] = {
      {"79 characters in 83 codes stay whole", a77 + "a" + omega, {a77 + "a" + omega}},
      {"the 80th character breaks after 78 with a percent sign",
       a77 + omega + zhe + "b",
       {a77 + omega + "%", zhe + "b"}},
      {"an escape at column 79 starts the next line of a hard break",
       a77 + "a" + omega + zhe,
       {a77 + "a%", omega + zhe}},
      {"a space at position 79 after 79 escapes",
       times(79, omega) + " " + internal("ž"),
       {times(79, omega), "  " + internal("ž")}},
      {"a space at position 78 before two escapes",
       std::string(78, 'x') + " " + omega + omega,
       {std::string(78, 'x'), "  " + omega + omega}},
      {"a space at position 2 is no break point",
       "ab " + times(77, internal("–")),
       {"ab " + times(75, internal("–")) + "%", times(2, internal("–"))}},
      {"kept bytes count one each",
       times(80, kept_byte(0xFE)),
       {times(78, kept_byte(0xFE)) + "%", times(2, kept_byte(0xFE))}},
      {"words of escapes break at the rightmost space",
       times(20, internal("Ωω ") + zhe),
       {times(19, internal("Ωω ") + zhe) + internal("Ωω"), "  " + zhe}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string expected = written_lines(c.lines);
    next_case(false, CodePage::Utf8);
    write_in_pieces(c.text, c.text.size());
    write_output_line();
    EXPECT_EQ(expected, bibliography());
    EXPECT_EQ(static_cast<long>(c.lines.size()),
              std::count(expected.begin(), expected.end(), '\n'));
    expect_both("");
  }
}

TEST_F(OutputBufferTest, UnderUtf8ACharacterAndItsMarksTakeOneColumn) {
  next_case(false, CodePage::Utf8);
  const std::string q = internal("q\u0301\u0323");  // q with two marks that stay with it
  const std::string r = internal("Č\u0323");
  const std::string mark = internal("\u0301");
  const std::string a77(77, 'a');
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> lines;  // the lines written, the last after the line is ended
  };
  const Case cases[] = {
      {"79 characters with marks stay whole", a77 + "a" + q, {a77 + "a" + q}},
      {"a hard break keeps the marks with their letter",
       a77 + q + r + "b",
       {a77 + q + "%", r + "b"}},
      {"the letter at column 79 starts the next line with its marks",
       a77 + "a" + q + "b",
       {a77 + "a%", q + "b"}},
      {"a break at a blank before a letter with marks",
       std::string(76, 'x') + " " + q + q + q,
       {std::string(76, 'x'), "  " + q + q + q}},
      {"a mark after a blank takes a column of its own",
       a77 + " " + mark + "x",
       {a77, "  " + mark + "x"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string expected = written_lines(c.lines);
    next_case(false, CodePage::Utf8);
    write_in_pieces(c.text, c.text.size());
    write_output_line();
    EXPECT_EQ(expected, bibliography());
    EXPECT_EQ(static_cast<long>(c.lines.size()),
              std::count(expected.begin(), expected.end(), '\n'));
    expect_both("");
  }
}

TEST_F(OutputBufferTest, UnderUtf8TheCapacityCountsCharacters) {
  // 700 Greek letters take 3500 codes and fit; eight lines of 78 and a "%" are written, 76 stay.
  next_case(false, CodePage::Utf8);
  const std::string omega = internal("Ω");
  std::vector<std::string> lines(8, times(78, omega) + "%");
  lines.push_back(times(76, omega));
  const std::string expected = written_lines(lines);
  next_case(false, CodePage::Utf8);
  write_in_pieces(times(700, omega), 3500);
  write_output_line();
  EXPECT_EQ(expected, bibliography());
  expect_both("");

  // 3000 characters fit after one in the buffer only when they are at most 2999.
  next_case(false, CodePage::Utf8);
  write_in_pieces("a", 1);
  write_in_pieces(std::string(2989, 'x') + times(10, omega), 3039);
  expect_both("");
  next_case(false, CodePage::Utf8);
  write_in_pieces("a", 1);
  EXPECT_EQ(
      3, exit_code_of([&] { write_in_pieces(std::string(2990, 'x') + times(10, omega), 3040); }));
  expect_both(
      "Sorry---you've exceeded Quillon's output buffer size 3000\n(That was a fatal error)\n");
}

// The lines joined, each with its line end.
std::string file_of(const std::vector<std::string>& lines) {
  std::string file;
  for (const std::string& line : lines) file += line + "\n";
  return file;
}

TEST_F(OutputBufferTest, UnderWholeWordsALineWithNoBreakPointRunsOnToTheNextBlank) {
  const std::string url = "https://example.org/archive/" + times(7, "0123456789") + ".pdf";  // 102
  const std::string doi = "10.1000/" + times(9, "abcdefgh");                                 // 80
  const std::string word79(79, 'w');
  const std::string word80(80, 'v');
  const std::string nine = "abcdefghi ";
  struct Case {
    const char* name;
    std::vector<std::string> pieces;  // each one write$; "\n" is a newline$
    std::vector<std::string> lines;   // the lines written, the last after the line is ended
  };
  const Case cases[] = {
      {"a URL at the start of a line", {url}, {url}},
      {"a URL after text, at the blank before it", {"Online: " + url}, {"Online:", "  " + url}},
      {"a URL after the indent of a continued line",
       {times(7, nine) + "abcdefg " + url + " end."},
       {times(7, nine) + "abcdefg", "  " + url, "  end."}},
      {"a blank at position 2 is no break point: the line runs on from its start",
       {"at " + url + " and"},
       {"at " + url, "  and"}},
      {"a word of 79 characters stays as designed", {word79}, {word79}},
      {"a word ending at column 79 breaks at the blank after it as designed",
       {word79 + " next"},
       {word79, "  next"}},
      {"a word of 80 characters runs on to the blank after it",
       {word80 + " next"},
       {word80, "  next"}},
      {"a DOI one longer than a line after the indent",
       {"doi: " + doi + " x"},
       {"doi:", "  " + doi, "  x"}},
      {"several long words in a row, the last ended by the line",
       {url + " " + doi + "\t" + url},
       {url, "  " + doi, "  " + url}},
      {"short words after a long one break as designed",
       {url + " " + times(20, nine)},
       {url, "  " + times(6, nine) + "abcdefghi", "  " + times(6, nine) + "abcdefghi",
        "  " + times(5, nine) + "abcdefghi"}},
      {"a URL written in pieces stays whole until a blank comes",
       {"see ", "\\url{", url.substr(0, 50), url.substr(50), "}", " and ", "more"},
       {"see", "  \\url{" + url + "}", "  and more"}},
      {"a held word is written whole by newline$, and the next line starts afresh",
       {url, "\n", "ab " + word80},
       {url, "ab " + word80}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool large_tables : {false, true}) {
      SCOPED_TRACE(large_tables ? "large tables" : "designed tables");
      next_case(large_tables);
      use_whole_words();
      write_pieces(c.pieces);
      write_output_line();
      EXPECT_EQ(file_of(c.lines), bibliography());
      EXPECT_EQ(0, g_run->output.output_length);
      expect_both("");
    }
  }

  // A word longer than a line waits in the buffer, whole, until a blank or the end of the line.
  next_case(false);
  use_whole_words();
  write_pieces({"at ", url});
  EXPECT_EQ("", bibliography());
  EXPECT_EQ(static_cast<int32_t>(url.size()) + 3, g_run->output.output_length);

  // Without the option the same URL is cut as designed.
  next_case(false);
  write_pieces({url});
  write_output_line();
  EXPECT_EQ(file_of({url.substr(0, 78) + "%", url.substr(78)}), bibliography());
}

TEST_F(OutputBufferTest, UnderWholeWordsAWordLongerThanTheBufferIsReportedOrTheBufferGrows) {
  // Designed tables: a word of 3000 characters fills the buffer and is written whole; one more
  // character is the designed overflow, and the lines written before it stay.
  next_case(false);
  use_whole_words();
  write_pieces({"before", "\n", std::string(1000, 'a'), std::string(1000, 'b'),
                std::string(1000, 'c'), "\n"});
  EXPECT_EQ(
      file_of({"before", std::string(1000, 'a') + std::string(1000, 'b') + std::string(1000, 'c')}),
      bibliography());
  EXPECT_EQ(
      3, exit_code_of([] {
        write_pieces({std::string(1000, 'd'), std::string(1000, 'e'), std::string(1000, 'f'), "g"});
      }));
  expect_both(
      "Sorry---you've exceeded Quillon's output buffer size 3000\n(That was a fatal error)\n");

  // Large tables: a word of 100 000 characters, written seven at a time, grows the buffer and is
  // written whole; the ceiling, lowered here, is reported as designed.
  next_case(true);
  use_whole_words();
  const std::string digits = times(10000, "0123456789");
  write_in_pieces(digits + " tail", 7);
  EXPECT_LE(digits.size(), g_run->output.output_text.size());
  write_output_line();
  EXPECT_EQ(file_of({digits, "  tail"}), bibliography());
  expect_both("");
  next_case(true);
  use_whole_words();
  g_run->capacities.output_capacity = 5000;
  EXPECT_EQ(3, exit_code_of([] { write_in_pieces(std::string(5001, 'x'), 1000); }));
  expect_both(
      "Sorry---you've exceeded Quillon's output buffer size 5000\n(That was a fatal error)\n");
}

TEST_F(OutputBufferTest, UnderWholeWordsAndUtf8NoEscapeIsCut) {
  next_case(false, CodePage::Utf8);
  const std::string omega = internal("Ω");
  const std::string zhe = internal("Ж");
  const std::string dash = internal("–");
  const std::string greek = "https://el.wikipedia.org/wiki/" + times(60, omega);  // 90 characters
  struct Case {
    const char* name;
    std::vector<std::string> pieces;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"a URL of escapes at the start of a line", {greek}, {greek}},
      {"a URL of escapes after text", {"Online: " + greek}, {"Online:", "  " + greek}},
      {"79 characters of escapes stay as designed", {times(79, omega)}, {times(79, omega)}},
      {"80 characters with a blank only at position 2 run on",
       {"ab " + times(77, dash) + " x"},
       {"ab " + times(77, dash), "  x"}},
      {"escapes held over pieces until a blank comes",
       {times(50, omega), times(50, zhe), " b"},
       {times(50, omega) + times(50, zhe), "  b"}},
      {"kept bytes count one each",
       {times(85, kept_byte(0xFE)) + " z"},
       {times(85, kept_byte(0xFE)), "  z"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string expected = written_lines(c.lines);
    next_case(false, CodePage::Utf8);
    use_whole_words();
    write_pieces(c.pieces);
    write_output_line();
    EXPECT_EQ(expected, bibliography());
    EXPECT_EQ(static_cast<long>(c.lines.size()),
              std::count(expected.begin(), expected.end(), '\n'));
    expect_both("");
  }
}

}  // namespace
}  // namespace varnok
