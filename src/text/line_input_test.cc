#include "text/line_input.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "files/platform_files.h"
#include "frame/run.h"
#include "support/run_fixture.h"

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

}  // namespace
}  // namespace varnok
