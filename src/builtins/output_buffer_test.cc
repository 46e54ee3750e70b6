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
    return std::string(bbl_data_, bbl_size_);
  }

  // Appends the text to the buffer in pieces of at most the length.
  static void write_in_pieces(const std::string& text, size_t piece) {
    for (size_t at = 0; at < text.size(); at += piece) {
      const std::string part = text.substr(at, piece);
      append_output_text(
          add_string(reinterpret_cast<const uint8_t*>(part.data()), static_cast<int>(part.size())));
    }
  }

  void expect_both(const std::string& text) {
    EXPECT_EQ(text, terminal_text());
    EXPECT_EQ(text, log_text());
  }

 private:
  void bind_bibliography() {
    g_run->frame.bbl_file.stream = open_memstream(&bbl_data_, &bbl_size_);
  }

  void release_bibliography() {
    if (g_run->frame.bbl_file.stream != nullptr) std::fclose(g_run->frame.bbl_file.stream);
    g_run->frame.bbl_file.stream = nullptr;
    std::free(bbl_data_);
    bbl_data_ = nullptr;
    bbl_size_ = 0;
  }

  char* bbl_data_ = nullptr;
  size_t bbl_size_ = 0;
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

}  // namespace
}  // namespace varnok
