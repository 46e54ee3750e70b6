#include "text/string_pool.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "frame/run.h"
#include "support/run_fixture.h"

namespace varnok {
namespace {

class StringPoolTest : public FreshRun {
 protected:
  // Adds a string the way every part does: room, the characters, the commit.
  StrId add(const std::string& text) {
    ensure_pool_room(static_cast<int>(text.size()));
    for (char c : text) pool_append(static_cast<uint8_t>(c));
    return commit_string();
  }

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
    add(std::string(static_cast<size_t>(c.before), 'p'));
    EXPECT_EQ(c.before, pool().pool_used);
    if (c.overflows) {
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
    const int end = format_integer(c.value, buffer.data(), c.start);
    const std::string digits = c.digits;
    EXPECT_EQ(c.start + static_cast<int>(digits.size()), end);
    EXPECT_EQ(digits,
              std::string(reinterpret_cast<const char*>(buffer.data()) + c.start, digits.size()));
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
  EXPECT_TRUE(pool_strings_equal(abc, abc_again));
  EXPECT_FALSE(pool_strings_equal(abc, abcd));
  EXPECT_FALSE(pool_strings_equal(abcd, abc));
  EXPECT_FALSE(pool_strings_equal(abc, upper));
}

TEST_F(StringPoolTest, TheNewestStringIsReleasedAndTakenBack) {
  add("abc");
  const StrId newest = add("de");
  EXPECT_EQ(5, pool().pool_used);

  release_newest_string();
  EXPECT_EQ(2, pool().next_string);
  EXPECT_EQ(3, pool().pool_used);

  take_back_newest_string();
  EXPECT_EQ(3, pool().next_string);
  EXPECT_EQ(5, pool().pool_used);
  EXPECT_EQ("de", text_of(newest));

  // A released string's number goes to the next string committed.
  release_newest_string();
  EXPECT_EQ(newest, add("fgh"));
  EXPECT_EQ("fgh", text_of(newest));
  EXPECT_EQ(6, pool().pool_used);
}

}  // namespace
}  // namespace varnok
