// A run ready to execute built-ins directly: the predefined names entered, a style position for the
// execution reports ("line 12 of file house.bst"), and an empty literal stack, so that every string
// made afterwards is temporary, as those of a running command.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/literal_stack.h"
#include "frame/run.h"
#include "support/run_fixture.h"
#include "text/characters.h"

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

  // A fresh run for the next row of a table, ready to execute, under the code page.
  void next_row(CodePage code_page = CodePage::Cork) {
    restart();
    begin(code_page);
  }

  void begin(CodePage code_page = CodePage::Cork) {
    start_up(code_page);
    g_run->aux.style_file_name = pooled("house");
    g_run->style.style_line_number = 12;
    reset_literal_stack();
  }

  // The internal form of a UTF-8 text under the run's character set: ASCII and the national
  // letters in one code each, every other character an escape. Call it after start_up.
  static std::string internal(const std::string& utf8) {
    std::string out;
    size_t i = 0;
    while (i < utf8.size()) {
      const auto lead = static_cast<uint8_t>(utf8[i]);
      const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
      uint32_t code_point = extra == 0 ? lead : lead & (0x3F >> extra);
      for (int k = 1; k <= extra; ++k) {
        code_point = (code_point << 6) | (static_cast<uint8_t>(utf8[i + k]) & 0x3F);
      }
      i += static_cast<size_t>(extra) + 1;
      uint8_t codes[ESCAPE_LENGTH];
      const int n = encode_code_point(code_point, codes);
      out.append(reinterpret_cast<const char*>(codes), static_cast<size_t>(n));
    }
    return out;
  }

  // The escape of a byte that came in as no UTF-8 character, kept as it was.
  static std::string kept_byte(uint8_t byte) {
    uint8_t codes[ESCAPE_LENGTH];
    write_escape(KEPT_BYTE_BASE + byte, codes);
    return std::string(reinterpret_cast<const char*>(codes), ESCAPE_LENGTH);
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
