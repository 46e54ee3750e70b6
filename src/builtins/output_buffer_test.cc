#include "builtins/output_buffer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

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
  void next_case(bool large_tables) {
    release_bibliography();
    restart();
    if (large_tables) use_large_tables();
    begin();
    bind_bibliography();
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

}  // namespace
}  // namespace varnok
