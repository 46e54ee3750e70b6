/*
 * Runs the string built-ins on operands pushed to the literal stack and compares what they leave
 * there with an expected string or number. Operands come in two kinds, temporary and permanent,
 * because the built-ins may reuse the space of a temporary but not of a permanent string. The
 * first tests take strings of thousands of characters under large tables; the rest run under the
 * UTF-8 code page, where one character may fill several bytes. The run is shared state, so a
 * permanent string is made after a run is started and before operands are pushed.
 */
#include "builtins/text_builtins.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "builtins/core_builtins.h"
#include "engine/literal_stack.h"
#include "frame/run.h"
#include "support/builtin_fixture.h"

namespace varnok {
namespace {

class TextBuiltinsTest : public BuiltinRun {
 protected:
  // A fresh run under large tables, ready to execute.
  void begin_large_tables() {
    // The tables are chosen between the restart and the beginning, so that the run already has
    // them when its first string is made.
    restart();
    use_large_tables();
    begin();
  }

  // Pushes a string made now, which is temporary.
  static void push_temporary(const std::string& text) {
    push_new_string(reinterpret_cast<const uint8_t*>(text.data()), static_cast<int>(text.size()));
  }

  // Makes a string before the running command began, which is permanent.
  static StrId permanent(const std::string& text) {
    // The reset comes after the string is made, so that the string counts as older than the
    // command. Call this before pushing operands, never between them.
    const StrId s = pooled(text);
    reset_literal_stack();
    return s;
  }

  // With an empty text this checks that the built-in gave no warning or error on either output.
  void expect_both(const std::string& text) {
    EXPECT_EQ(text, terminal_text());
    EXPECT_EQ(text, log_text());
  }
};

// A text of the length, of digits that show where each character stands.
std::string long_text(int length, char first) {
  std::string text;
  // The pattern repeats every ten characters: a length of 12 from 'A' gives ABCDEFGHIJAB. A piece
  // cut one place off therefore differs from the expected one.
  for (int i = 0; i < length; ++i) text += static_cast<char>(first + i % 10);
  return text;
}

TEST_F(TextBuiltinsTest, UnderLargeTablesLongStringsAreJoinedWhole) {
  const std::string a = long_text(12000, '0');
  const std::string b = long_text(11000, 'A');
  struct Case {
    const char* name;
    bool a_temporary;
    bool b_temporary;
  };
  // The four mixes matter because the joining can extend a temporary in place, while a permanent
  // operand has to stay as it was.
  const Case cases[] = {
      {"both temporary", true, true},
      {"a temporary", true, false},
      {"b temporary", false, true},
      {"both permanent", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    begin_large_tables();
    // Both permanent strings are made before either operand is pushed. The 0 is a placeholder that
    // is not read when the operand is temporary.
    const StrId a_permanent = c.a_temporary ? 0 : permanent(a);
    const StrId b_permanent = c.b_temporary ? 0 : permanent(b);
    // The first operand goes on the stack first, so b is on top and the result must read a, then
    // b: 23000 characters.
    c.a_temporary ? push_temporary(a) : push_string(a_permanent);
    c.b_temporary ? push_temporary(b) : push_string(b_permanent);
    builtin_concatenate();
    EXPECT_EQ(a + b, pop_text());
    expect_both("");
  }
}

TEST_F(TextBuiltinsTest, UnderLargeTablesLongStringsArePiecedWhole) {
  const std::string s = long_text(20000, '0');
  struct Case {
    const char* name;
    bool temporary;
  };
  const Case cases[] = {{"temporary", true}, {"permanent", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    begin_large_tables();
    const StrId kept = c.temporary ? 0 : permanent(s);
    // A built-in consumes its operands, so the string is pushed again before each call; in the
    // temporary case that makes a new string every time.
    auto push_s = [&] { c.temporary ? push_temporary(s) : push_string(kept); };

    push_s();
    // Positions count from 1, so start 5001 is offset 5000 in the expected piece.
    push_integer(5001);
    push_integer(12000);
    builtin_substring();
    EXPECT_EQ(s.substr(5000, 12000), pop_text());

    push_s();
    // A negative start names the last character of the piece, counted from the right. Here that is
    // offset 19997, and 15000 characters ending there begin at 20000 - 3 - 15000 + 1 = 4998.
    push_integer(-3);
    push_integer(15000);
    builtin_substring();
    EXPECT_EQ(s.substr(20000 - 3 - 15000 + 1, 15000), pop_text());

    push_s();
    push_integer(18000);
    builtin_text_prefix();
    EXPECT_EQ(s.substr(0, 18000), pop_text());

    push_s();
    // The text ends in '9', which does not end a sentence, so a period is added and the length
    // becomes 20001.
    builtin_add_period();
    EXPECT_EQ(s + ".", pop_text());
    expect_both("");
  }
}

TEST_F(TextBuiltinsTest, UnderLargeTablesLongTemporariesAreDuplicatedAndSwappedWhole) {
  begin_large_tables();
  const std::string x = long_text(9000, '0');
  const std::string y = long_text(8000, 'a');
  push_temporary(x);
  push_temporary(y);
  // The stack goes from x y to y x, then to y x x after the duplication, and to y and the joined x
  // x after the concatenation.
  builtin_swap();
  EXPECT_EQ(2, g_run->stack.count);
  builtin_duplicate();
  builtin_concatenate();
  const Literal top = pop_literal();
  // A fatal check, because the lines below use the value as a string number.
  ASSERT_EQ(LiteralType::String, top.type);
  EXPECT_EQ(x + x, std::string(reinterpret_cast<const char*>(string_chars(top.value)),
                               static_cast<size_t>(string_length(top.value))));
  // The string underneath must have survived the swap, the copy and the joining above it.
  EXPECT_EQ(y, pop_text());
  expect_both("");
}

// The characters of a UTF-8 run: escapes (Greek, Cyrillic, letters with a caron that have no
// internal code, dashes and quotes, kept bytes) next to ASCII and national letters, which have
// one code each.
class Utf8TextBuiltinsTest : public TextBuiltinsTest {
 protected:
  void SetUp() override {
    TextBuiltinsTest::SetUp();
    next_row(CodePage::Utf8);
  }
};

TEST_F(Utf8TextBuiltinsTest, TheInternalFormsAreThoseOfTheCharacterSet) {
  // The fixture's own forms: a national letter is one code, any other letter five.
  EXPECT_EQ("\203", internal("Č"));
  // These sizes give the later tests their force: a built-in that counted bytes would take one
  // Greek letter for five characters.
  EXPECT_EQ(5u, internal("Ω").size());
  EXPECT_EQ(5u, kept_byte(0xFF).size());
  EXPECT_NE(internal("Ω"), internal("ω"));
}

TEST_F(Utf8TextBuiltinsTest, TextLengthCountsAnEscapeAsOneCharacter) {
  struct Case {
    const char* name;
    std::string s;
    int32_t expected;
  };
  // Braces count nothing, and a group that opens with a backslash counts as one whatever it holds.
  // So "{Ωω}ž" gives 3 and "{\v C}Ω" gives 2, while the blank in the first row is counted.
  const Case cases[] = {
      {"Greek and Cyrillic", internal("Ωω Жж"), 5},
      {"a caron without an internal code, a dash and quotes", internal("ǎǍ–„“"), 5},
      {"national letters", internal("Čapek Šárka"), 11},
      {"escapes in a brace group", internal("{Ωω}ž"), 3},
      {"a special character and an escape", internal("{\\v C}Ω"), 2},
      {"an escape inside a special character", internal("{\\v Ж}x"), 2},
      {"a kept byte", "a" + kept_byte(0xFF) + "b", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    push_temporary(c.s);
    builtin_text_length();
    EXPECT_EQ(c.expected, pop_integer());
  }
  expect_both("");
}

TEST_F(Utf8TextBuiltinsTest, TextPrefixCutsOnlyBetweenCharacters) {
  // Text characters: Ω, ž, –, „ and x; the braces count nothing.
  const std::string s = internal("Ω{ž–}„x");
  struct Case {
    int32_t n;
    std::string expected;
  };
  // A cut inside a group gets the missing closing brace: for n = 2 the prefix stops after ž and
  // "}" is added. An n beyond the five text characters gives the whole string.
  const Case cases[] = {
      {0, ""},
      {1, internal("Ω")},
      {2, internal("Ω{ž}")},
      {3, internal("Ω{ž–}")},
      {4, internal("Ω{ž–}„")},
      {5, s},
      {6, s},
  };
  for (const bool temporary : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << (temporary ? "temporary" : "permanent") << " n " << c.n);
      next_row(CodePage::Utf8);
      // Made after the new row has begun, so that the string belongs to the run that uses it.
      const StrId kept = temporary ? 0 : permanent(s);
      temporary ? push_temporary(s) : push_string(kept);
      push_integer(c.n);
      builtin_text_prefix();
      EXPECT_EQ(c.expected, pop_text());
      expect_both("");
    }
  }
}

TEST_F(Utf8TextBuiltinsTest, SubstringCountsPositionsAndLengthsInCharacters) {
  struct Case {
    const char* name;
    int32_t start;
    int32_t length;
    std::string expected;
  };
  const std::string kept = kept_byte(0xE9);
  const std::string s = internal("ΩaЖ–") + kept + internal("ž");
  // The string has six characters. Start -2 with length 3 ends at position 5 and so covers 3 to 5;
  // start -5 with length 10 ends at position 2, where only two characters are left to take.
  const Case cases[] = {
      {"from the left", 2, 3, internal("aЖ–")},
      {"the first character", 1, 1, internal("Ω")},
      {"the last two", -1, 2, kept + internal("ž")},
      {"three ending at the second from the right", -2, 3, internal("Ж–") + kept},
      {"past the right end", 4, 10, internal("–") + kept + internal("ž")},
      {"past the left end", -5, 10, internal("Ωa")},
      {"start beyond the end", 7, 1, ""},
      {"start beyond the left end", -7, 1, ""},
      {"the whole", 1, 6, s},
      {"a national letter", 6, 1, internal("ž")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    push_temporary(s);
    push_integer(c.start);
    push_integer(c.length);
    builtin_substring();
    EXPECT_EQ(c.expected, pop_text());
  }
  expect_both("");
}

TEST_F(Utf8TextBuiltinsTest, SubstringAtEveryCutPointGivesWholeCharacters) {
  // The characters one by one; the piece expected is worked out on them, by position.
  const std::vector<std::string> chars = {internal("Ω"), "a",          internal("Ж"),
                                          internal("–"), kept_byte(1), internal("ž")};
  std::string s;
  for (const std::string& c : chars) s += c;
  const int l = static_cast<int>(chars.size());
  for (const bool temporary : {true, false}) {
    // Both ranges go one step past the valid values on either side, so zero, negative and too
    // large arguments are covered as well.
    for (int start = -l - 1; start <= l + 1; ++start) {
      for (int length = -1; length <= l + 1; ++length) {
        SCOPED_TRACE(testing::Message() << (temporary ? "temporary" : "permanent") << " start "
                                        << start << " length " << length);
        std::string expected;
        // Outside these conditions the expected piece stays empty: no length, start 0, or a start
        // beyond either end.
        if (length > 0 && start != 0 && start <= l && start >= -l) {
          // For a negative start the last index is l + start, and the first is that minus the
          // clipped count plus 1. With l = 6, start -2 and length 3, the last index is 4 and the
          // first 2.
          const int first = start > 0 ? start - 1 : l + start - std::min(length, l + start + 1) + 1;
          const int count =
              start > 0 ? std::min(length, l - start + 1) : std::min(length, l + start + 1);
          for (int i = first; i < first + count; ++i) expected += chars[i];
        }
        next_row(CodePage::Utf8);
        const StrId kept = temporary ? 0 : permanent(s);
        temporary ? push_temporary(s) : push_string(kept);
        push_integer(start);
        push_integer(length);
        builtin_substring();
        EXPECT_EQ(expected, pop_text());
      }
    }
  }
}

// A mark that composed with nothing stays with the character before it: q and an acute, C caron
// and a dot below.
TEST_F(Utf8TextBuiltinsTest, TextLengthCountsACharacterWithItsMarksAsOne) {
  struct Case {
    const char* name;
    std::string s;
    int32_t expected;
  };
  const Case cases[] = {
      {"a letter and a mark", internal("q\u0301"), 1},
      {"a letter and two marks, then a letter", internal("q\u0301\u0323x"), 2},
      {"a national letter and a mark", internal("Č\u0323apek"), 5},
      {"a mark at the start has no base", internal("\u0301q"), 2},
      {"marks after a mark at the start stay with it", internal("\u0301\u0323q"), 2},
      {"a mark after a blank is a character of its own", internal("a \u0301"), 3},
      {"a mark after a brace is a character of its own", internal("{\u0301}x"), 2},
      {"a mark after a special character is a character of its own", internal("{\\v q}\u0301"), 2},
      {"a mark after a kept byte is a character of its own", kept_byte(0xFF) + internal("\u0301"),
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    push_temporary(c.s);
    builtin_text_length();
    EXPECT_EQ(c.expected, pop_integer());
  }
  expect_both("");
}

TEST_F(Utf8TextBuiltinsTest, TextPrefixNeverSeparatesACharacterFromItsMarks) {
  const std::string s = internal("q\u0301\u0323{Č\u0323x}y");
  struct Case {
    int32_t n;
    std::string expected;
  };
  // Marks come before the added brace: for n = 2 the dot below stays with Č and "}" follows it.
  const Case cases[] = {
      {1, internal("q\u0301\u0323")},
      {2, internal("q\u0301\u0323{Č\u0323}")},
      {3, internal("q\u0301\u0323{Č\u0323x}")},
      {4, s},
  };
  for (const bool temporary : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << (temporary ? "temporary" : "permanent") << " n " << c.n);
      next_row(CodePage::Utf8);
      const StrId kept = temporary ? 0 : permanent(s);
      temporary ? push_temporary(s) : push_string(kept);
      push_integer(c.n);
      builtin_text_prefix();
      EXPECT_EQ(c.expected, pop_text());
      expect_both("");
    }
  }
}

TEST_F(Utf8TextBuiltinsTest, SubstringCountsACharacterWithItsMarksAsOne) {
  // Four characters: a, q with two marks, C caron with a dot below, b.
  const std::string s = internal("aq\u0301\u0323Č\u0323b");
  struct Case {
    const char* name;
    int32_t start;
    int32_t length;
    std::string expected;
  };
  // Positions are those of whole characters, marks included: start -2 is the third of the four,
  // and start 5 is already past the end although the string holds more code points than that.
  const Case cases[] = {
      {"the second character", 2, 1, internal("q\u0301\u0323")},
      {"the first two from the left", 1, 2, internal("aq\u0301\u0323")},
      {"the second from the right", -2, 1, internal("Č\u0323")},
      {"the last two", -1, 2, internal("Č\u0323b")},
      {"past the right end", 3, 10, internal("Č\u0323b")},
      {"start beyond the end", 5, 1, ""},
      {"the whole", -1, 4, s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    push_temporary(s);
    push_integer(c.start);
    push_integer(c.length);
    builtin_substring();
    EXPECT_EQ(c.expected, pop_text());
  }
  expect_both("");
}

TEST_F(Utf8TextBuiltinsTest, AddPeriodLooksAtTheLastWholeCharacter) {
  struct Case {
    const char* name;
    std::string s;
    std::string expected;
  };
  // Closing braces are passed over to find the character that decides, so "{Ω?}" gains nothing. A
  // closing quote decides by itself and gets a period. The kept byte 0x2E has the value of a
  // period but is not taken for one.
  const Case cases[] = {
      {"after a Greek letter", internal("Ω"), internal("Ω.")},
      {"after a closing quote", internal("„Ωmega“"), internal("„Ωmega“.")},
      {"after a brace group ending in an escape", internal("{Жж}"), internal("{Жж}.")},
      {"not after a period", internal("Ω."), internal("Ω.")},
      {"not after a braced question mark", internal("{Ω?}"), internal("{Ω?}")},
      {"after a national letter", internal("Hrubá"), internal("Hrubá.")},
      {"after a kept byte", "x" + kept_byte(0x2E), "x" + kept_byte(0x2E) + "."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    push_temporary(c.s);
    builtin_add_period();
    EXPECT_EQ(c.expected, pop_text());
  }
  expect_both("");
}

TEST_F(Utf8TextBuiltinsTest, JoiningKeepsEveryEscapeWhole) {
  // The second string begins with an escape, so the seam falls right before a character of several
  // bytes.
  push_temporary(internal("Ωm"));
  push_temporary(internal("–ž"));
  builtin_concatenate();
  EXPECT_EQ(internal("Ωm–ž"), pop_text());
  expect_both("");
}

}  // namespace
}  // namespace varnok
