#include "builtins/text_builtins.h"

#include <gtest/gtest.h>

#include <string>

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
    const StrId s = pooled(text);
    reset_literal_stack();
    return s;
  }

  void expect_both(const std::string& text) {
    EXPECT_EQ(text, terminal_text());
    EXPECT_EQ(text, log_text());
  }
};

// A text of the length, of digits that show where each character stands.
std::string long_text(int length, char first) {
  std::string text;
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
  const Case cases[] = {
      {"both temporary", true, true},
      {"a temporary", true, false},
      {"b temporary", false, true},
      {"both permanent", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    begin_large_tables();
    const StrId a_permanent = c.a_temporary ? 0 : permanent(a);
    const StrId b_permanent = c.b_temporary ? 0 : permanent(b);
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
    auto push_s = [&] { c.temporary ? push_temporary(s) : push_string(kept); };

    push_s();
    push_integer(5001);
    push_integer(12000);
    builtin_substring();
    EXPECT_EQ(s.substr(5000, 12000), pop_text());

    push_s();
    push_integer(-3);
    push_integer(15000);
    builtin_substring();
    EXPECT_EQ(s.substr(20000 - 3 - 15000 + 1, 15000), pop_text());

    push_s();
    push_integer(18000);
    builtin_text_prefix();
    EXPECT_EQ(s.substr(0, 18000), pop_text());

    push_s();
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
  builtin_swap();
  EXPECT_EQ(2, g_run->stack.count);
  builtin_duplicate();
  builtin_concatenate();
  const Literal top = pop_literal();
  ASSERT_EQ(LiteralType::String, top.type);
  EXPECT_EQ(x + x, std::string(reinterpret_cast<const char*>(string_chars(top.value)),
                               static_cast<size_t>(string_length(top.value))));
  EXPECT_EQ(y, pop_text());
  expect_both("");
}

}  // namespace
}  // namespace varnok
