// A run ready to execute built-ins directly: the predefined names entered, a style position for the
// execution reports ("line 12 of file house.bst"), and an empty literal stack, so that every string
// made afterwards is temporary, as those of a running command.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/literal_stack.h"
#include "frame/run.h"
#include "support/run_fixture.h"

namespace varnok {

// The position every execution report ends with.
inline const std::string ERROR_CONTEXT = "while executing---line 12 of file house.bst\n";
inline const std::string WARNING_CONTEXT = "while executing--line 12 of file house.bst\n";

inline std::string unbalanced_warning(const std::string& s) {
  return "Warning--\"" + s + "\" isn't a brace-balanced string\n" + WARNING_CONTEXT;
}

class BuiltinRun : public FreshRun {
 protected:
  void SetUp() override {
    FreshRun::SetUp();
    begin();
  }

  // A fresh run for the next row of a table, ready to execute.
  void next_row() {
    restart();
    begin();
  }

  void begin() {
    start_up();
    g_run->aux.style_file_name = pooled("house");
    g_run->style.style_line_number = 12;
    reset_literal_stack();
  }

  static StrId pooled(const std::string& text) {
    return add_string(reinterpret_cast<const uint8_t*>(text.data()), static_cast<int>(text.size()));
  }

  // Pop the result, which must be the only item left, and check that every temporary string is
  // released with it.
  static std::string pop_text() {
    EXPECT_EQ(1, g_run->stack.count);
    const Literal result = pop_literal();
    EXPECT_EQ(LiteralType::String, result.type);
    EXPECT_EQ(g_run->stack.first_temp_string, g_run->pool.next_string);
    const StrId s = static_cast<StrId>(result.value);
    return std::string(reinterpret_cast<const char*>(string_chars(s)), string_length(s));
  }

  static int32_t pop_integer() {
    EXPECT_EQ(1, g_run->stack.count);
    const Literal result = pop_literal();
    EXPECT_EQ(LiteralType::Integer, result.type);
    EXPECT_EQ(g_run->stack.first_temp_string, g_run->pool.next_string);
    return result.value;
  }
};

}  // namespace varnok
