/*
 * Checks how strings are built in the pool of the current run, numbered, compared, released and
 * copied, and how integers are written as decimal digits into a byte buffer. Tests that fill the
 * pool or end the run in several cases call restart() between them, so that the strings and
 * messages of one case do not reach the next. Where a limit is passed, exit_code_of takes the exit
 * code of the ended run, and the test then compares terminal and log with the full report.
 * LargePoolTest does the same with tables that grow, where pooled characters can move while they
 * are in use.
 */
#include "text/string_pool.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "frame/run.h"
#include "support/run_fixture.h"

namespace varnok {
namespace {

class StringPoolTest : public FreshRun {
 protected:
  // Adds a string the way every part does: room, the characters, the commit.
  StrId add(const std::string& text) {
    // Room for the whole text is asked for once, up front. With an empty text the request is 0,
    // the loop does nothing and the commit makes a string of length 0.
    ensure_pool_room(static_cast<int>(text.size()));
    for (char c : text) pool_append(static_cast<uint8_t>(c));
    return commit_string();
  }

  // Copies the characters out by length, so that the result stays good when the pool later moves
  // or the place of s is used again.
  std::string text_of(StrId s) {
    return std::string(reinterpret_cast<const char*>(string_chars(s)),
                       static_cast<size_t>(string_length(s)));
  }

  StringPool& pool() { return g_run->pool; }
};

TEST_F(StringPoolTest, StringsAreNumberedFromOneAndMayBeEmpty) {
  EXPECT_EQ(1, add(""));
  EXPECT_EQ(2, add("abc"));
  EXPECT_EQ(3, add(""));
  EXPECT_EQ(4, add("de"));
  EXPECT_EQ(0, string_length(1));
  EXPECT_EQ(pool().string_offsets[1], pool().string_offsets[2]);
  EXPECT_EQ(3, string_length(2));
  EXPECT_EQ("abc", text_of(2));
  EXPECT_EQ(0, string_length(3));
  // The empty string 3 begins after the three characters of "abc" and takes no room, so string 4
  // begins at 3 as well.
  EXPECT_EQ(3, string_start(3));
  EXPECT_EQ(3, string_start(4));
  EXPECT_EQ("de", text_of(4));
  EXPECT_EQ(5, pool().pool_used);
  EXPECT_EQ(5, pool().next_string);
}

TEST_F(StringPoolTest, The3999thStringIsTheLastOne) {
  for (int i = 1; i < 3999; ++i) ASSERT_EQ(i, add("x"));
  EXPECT_EQ(3999, add("last"));
  EXPECT_EQ("last", text_of(3999));
  // A bare commit needs no characters, so it is the string numbers that run out here and not the
  // pool.
  EXPECT_EQ(3, exit_code_of([] { commit_string(); }));
  const std::string expected =
      "Sorry---you've exceeded Quillon's number of strings 4000\n(That was a fatal error)\n";
  EXPECT_EQ(expected, terminal_text());
  EXPECT_EQ(expected, log_text());
}

TEST_F(StringPoolTest, PoolHoldsExactly65530Characters) {
  struct Case {
    const char* name;
    int before;     // characters committed first
    int requested;  // room then asked for
    bool overflows;
  };
  // What counts is the sum of before and requested: it is 65530 in the cases that fit and 65531 in
  // those that do not.
  const Case cases[] = {
      {"all at once", 0, 65530, false},
      {"one more than all at once", 0, 65531, true},
      {"the last character", 65529, 1, false},
      {"one past the last character", 65530, 1, true},
      {"nothing more when full", 65530, 0, false},
  };
  const std::string expected =
      "Sorry---you've exceeded Quillon's pool size 65530\n(That was a fatal error)\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    // With before at 0 this still commits an empty string, which takes a number but leaves
    // pool_used at 0.
    add(std::string(static_cast<size_t>(c.before), 'p'));
    EXPECT_EQ(c.before, pool().pool_used);
    if (c.overflows) {
      // The request alone ends the run, before a character is appended.
      EXPECT_EQ(3, exit_code_of([&] { ensure_pool_room(c.requested); }));
      EXPECT_EQ(expected, terminal_text());
      EXPECT_EQ(expected, log_text());
    } else {
      ensure_pool_room(c.requested);
      for (int i = 0; i < c.requested; ++i) pool_append('q');
      const StrId s = commit_string();
      EXPECT_EQ(c.requested, string_length(s));
      EXPECT_EQ(c.before + c.requested, pool().pool_used);
      EXPECT_EQ("", terminal_text());
    }
  }
}

TEST_F(StringPoolTest, FormatIntegerWritesDecimalDigits) {
  struct Case {
    const char* name;
    int32_t value;
    int start;
    const char* digits;
  };
  // The most negative value is written as a subtraction because 2147483648 does not fit an int. It
  // has no positive counterpart in 32 bits, so its digits cannot be had by negating it as an
  // int32_t.
  const Case cases[] = {
      {"zero", 0, 0, "0"},
      {"minus seven", -7, 0, "-7"},
      {"largest", 2147483647, 0, "2147483647"},
      {"most negative", -2147483647 - 1, 0, "-2147483648"},
      {"several digits from an offset", 1203, 10, "1203"},
      {"ten", 10, 3, "10"},
      {"negative from an offset", -450, 7, "-450"},
      {"four digits up to the very end", 9876, 2996, "9876"},
      {"minus sign and a digit up to the end", -5, 2998, "-5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::array<uint8_t, 3000> buffer;
    buffer.fill('#');
    // The position returned is one past the last character: 1203 from 10 fills 10 to 13 and gives
    // 14.
    const int end = format_integer(c.value, buffer.data(), c.start);
    const std::string digits = c.digits;
    EXPECT_EQ(c.start + static_cast<int>(digits.size()), end);
    EXPECT_EQ(digits,
              std::string(reinterpret_cast<const char*>(buffer.data()) + c.start, digits.size()));
    // A start of 0 has no byte before it, and an end of 3000, reached by the last two cases, has
    // none after it. Without the two guards the checks would read outside the buffer.
    if (c.start > 0) {
      EXPECT_EQ('#', buffer[c.start - 1]);
    }
    if (end < 3000) {
      EXPECT_EQ('#', buffer[end]);
    }
  }
}

TEST_F(StringPoolTest, FormatIntegerEndsTheRunAtTheEndOfItsBuffer) {
  struct Case {
    const char* name;
    int32_t value;
    int start;
  };
  // In each case a character would have to go to position 3000: 12345 from 2996 needs 2996 to
  // 3000. The sign counts like a digit, so -5 fits from 2998 but not from 2999.
  const Case cases[] = {
      {"fifth digit at 3000", 12345, 2996},
      {"minus sign at 3000", -1, 3000},
      {"digit after the minus sign at 3000", -5, 2999},
      {"zero at 3000", 0, 3000},
  };
  const std::string expected =
      "Sorry---you've exceeded Quillon's buffer size 3000\n(That was a fatal error)\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    std::array<uint8_t, 3000> buffer{};
    EXPECT_EQ(3, exit_code_of([&] { format_integer(c.value, buffer.data(), c.start); }));
    EXPECT_EQ(expected, terminal_text());
    EXPECT_EQ(expected, log_text());
  }
}

TEST_F(StringPoolTest, ComparisonsTakeLengthAndCaseIntoAccount) {
  const StrId abc = add("abc");
  const StrId abc_again = add("abc");
  const StrId abcd = add("abcd");
  const StrId upper = add("ABC");
  const StrId empty = add("");
  // The stretches lie among other characters: from 2, length 3 is "abc" and length 4 is "abcd",
  // while from 1, length 3 is "xab".
  const std::string buffer = "xxabcdxx";
  const uint8_t* text = reinterpret_cast<const uint8_t*>(buffer.data());
  struct Case {
    const char* name;
    StrId s;
    int start;
    int length;
    bool equal;
  };
  const Case cases[] = {
      {"same three characters", abc, 2, 3, true},   {"three against four", abc, 2, 4, false},
      {"four against three", abcd, 2, 3, false},    {"four against four", abcd, 2, 4, true},
      {"other case", upper, 2, 3, false},           {"shifted stretch", abc, 1, 3, false},
      {"empty against nothing", empty, 5, 0, true}, {"empty against one", empty, 2, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.equal, pool_string_equals_text(c.s, text, c.start, c.length));
  }
  // The two have different numbers, since a commit does not look for an earlier copy; equality
  // goes by the characters.
  EXPECT_TRUE(pool_strings_equal(abc, abc_again));
  EXPECT_FALSE(pool_strings_equal(abc, abcd));
  EXPECT_FALSE(pool_strings_equal(abcd, abc));
  EXPECT_FALSE(pool_strings_equal(abc, upper));
}

TEST_F(StringPoolTest, TheNewestStringIsReleasedAndTakenBack) {
  add("abc");
  const StrId newest = add("de");
  EXPECT_EQ(5, pool().pool_used);

  // Releasing gives back the number and moves pool_used from 5 to 3, but the characters stay where
  // they are. Taking the string back relies on that, so nothing may be added in between.
  release_newest_string();
  EXPECT_EQ(2, pool().next_string);
  EXPECT_EQ(3, pool().pool_used);

  take_back_newest_string();
  EXPECT_EQ(3, pool().next_string);
  EXPECT_EQ(5, pool().pool_used);
  EXPECT_EQ("de", text_of(newest));

  // A released string's number goes to the next string committed.
  release_newest_string();
  // "fgh" overwrites "de" from position 3, so pool_used becomes 3 + 3 = 6. A number kept past a
  // release may therefore name another text later.
  EXPECT_EQ(newest, add("fgh"));
  EXPECT_EQ("fgh", text_of(newest));
  EXPECT_EQ(6, pool().pool_used);
}

// Under large tables the pool and the string numbers start at their designed sizes and double.
class LargePoolTest : public StringPoolTest {
 protected:
  void SetUp() override {
    StringPoolTest::SetUp();
    use_large_tables();
  }
  // A text of its own for every number: a run of one letter, then the number.
  static std::string text_for(int i) {
    return std::string(static_cast<size_t>(i % 97 + 1), static_cast<char>('a' + i % 26)) +
           std::to_string(i);
  }
};

TEST_F(LargePoolTest, AGrownPoolGivesEveryStringBack) {
  constexpr int COUNT = 30000;  // some 1.6 M characters: the pool doubles five times
  for (int i = 1; i <= COUNT; ++i) ASSERT_EQ(i, add(text_for(i)));
  EXPECT_GE(pool().pool_text.size(), 32u * POOL_SIZE);
  EXPECT_GT(pool().string_offsets.size(), static_cast<size_t>(COUNT));
  // Reading back waits until all strings are in, so that the early ones have been through each
  // growth of the pool.
  for (int i = 1; i <= COUNT; ++i) ASSERT_EQ(text_for(i), text_of(i)) << "string " << i;
  EXPECT_EQ("", terminal_text());
}

TEST_F(LargePoolTest, PooledTextCopiedIntoThePoolAsItGrows) {
  // Each copy needs more room than is left, so the characters move while they are read.
  struct Case {
    const char* name;
    bool released;  // the original is a string just released, lying at pool_used
  };
  const Case cases[] = {{"a committed string", false}, {"a string just released", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    use_large_tables();
    add(std::string(POOL_SIZE - 80, 'f'));
    const std::string text = "the text that moves with the pool: 0123456789";  // 45 characters
    const StrId original = add(text);
    // The filler and the text leave 80 - 45 = 35 places free, fewer than another copy needs. Were
    // there more room, the pool would not grow during the copy and the test would show nothing.
    ASSERT_GT(pool().pool_used, static_cast<int32_t>(pool().pool_text.size()) - 45);
    StrId copy;
    if (c.released) {
      release_newest_string();
      ASSERT_EQ(POOL_SIZE - 80, pool().pool_used);
      const uint8_t* chars = string_chars(original);
      pool_append_text(chars, 45);  // onto itself, in the room there is
      // chars was still good after the first append, which ended at POOL_SIZE - 35 without growth.
      // This one passes the end, so chars must not be used after it.
      pool_append_text(chars, 45);  // the pool grows on the way
      copy = commit_string();
      EXPECT_EQ(text + text, text_of(copy));
    } else {
      copy = add_string(string_chars(original), 45);
      EXPECT_EQ(text, text_of(copy));
      const StrId second = add_string_from_pool(original);
      EXPECT_EQ(text, text_of(second));
    }
    EXPECT_GT(pool().pool_text.size(), static_cast<size_t>(POOL_SIZE));
  }
}

TEST_F(LargePoolTest, TheCeilingsEndTheRunWithTheirValues) {
  struct Case {
    const char* name;
    int32_t pool_size;
    int32_t max_strings;
    int strings;   // committed first, of one character each
    int room;      // then asked for
    bool commits;  // then one string more is committed instead
    const char* report;
  };
  // One character in the pool and 199999 more make 200000 and fit; 200000 more do not. After 8998
  // strings, 8999 is the last number below 9000. The ceiling that a case does not test is set far
  // higher, so that it cannot be the one that ends the run.
  const Case cases[] = {
      {"the pool filled up to its ceiling", 200000, 1 << 20, 1, 200000 - 1, false, nullptr},
      {"one character past the pool's ceiling", 200000, 1 << 20, 1, 200000, false,
       "Sorry---you've exceeded Quillon's pool size 200000\n(That was a fatal error)\n"},
      {"the last string number below the ceiling", 1 << 29, 9000, 8998, 0, true, nullptr},
      {"a string past the ceiling of numbers", 1 << 29, 9000, 8999, 0, true,
       "Sorry---you've exceeded Quillon's number of strings 9000\n(That was a fatal error)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    use_large_tables();
    g_run->capacities.pool_size = c.pool_size;
    g_run->capacities.max_strings = c.max_strings;
    for (int i = 0; i < c.strings; ++i) add("s");
    // One callable holds the step under test, so that it can run plainly where it must succeed and
    // under exit_code_of where it must end the run.
    const auto next = [&] {
      if (c.commits) {
        commit_string();
      } else {
        ensure_pool_room(c.room);
      }
    };
    if (c.report == nullptr) {
      next();
      EXPECT_EQ("", terminal_text());
      if (!c.commits) {
        // Doubling from 65530 would go from 131060 to 262120; the size expected is the ceiling
        // itself.
        EXPECT_EQ(static_cast<size_t>(c.pool_size), pool().pool_text.size());
      }
    } else {
      EXPECT_EQ(3, exit_code_of(next));
      EXPECT_EQ(c.report, terminal_text());
      EXPECT_EQ(c.report, log_text());
    }
  }
}

TEST_F(LargePoolTest, FormatIntegerWritesUpToTheSizeGiven) {
  std::vector<uint8_t> buffer(5000, '#');
  EXPECT_EQ(4005, format_integer(-1234, buffer.data(), 4000, 5000));
  EXPECT_EQ("-1234", std::string(reinterpret_cast<const char*>(buffer.data()) + 4000, 5));
  // The 1 fits at 4999 but the 2 would need 5000. The size passed in decides that the run ends,
  // while the report names 16777216.
  EXPECT_EQ(3, exit_code_of([&] { format_integer(12, buffer.data(), 4999, 5000); }));
  const std::string expected =
      "Sorry---you've exceeded Quillon's buffer size 16777216\n(That was a fatal error)\n";
  EXPECT_EQ(expected, terminal_text());
  EXPECT_EQ(expected, log_text());
}

}  // namespace
}  // namespace varnok
