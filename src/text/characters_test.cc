#include "text/characters.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "frame/run.h"
#include "support/run_fixture.h"
#include "text/char_sets.h"

namespace varnok {
namespace {

class CharactersTest : public FreshRun {};

TEST_F(CharactersTest, EscapesCarryEveryCodePointAndKeptByte) {
  start_up(CodePage::Utf8);
  const uint32_t values[] = {0x80,   0xE3,    0x01CE,  0x03A9,   0x0416, 0x2013,
                             0x201E, 0xFFFD,  0x1F600, 0x10FFFF, KEPT_BYTE_BASE,
                             KEPT_BYTE_BASE + 0xFF};
  for (const uint32_t value : values) {
    SCOPED_TRACE(value);
    uint8_t escape[ESCAPE_LENGTH];
    write_escape(value, escape);
    EXPECT_EQ(ESCAPE_LEAD, escape[0]);
    EXPECT_EQ(ESCAPE_LENGTH, char_length_at(escape));
    EXPECT_EQ(value, escape_value(escape));
    EXPECT_EQ(value, code_point_at(escape));
  }
}

TEST_F(CharactersTest, NoPayloadCodeIsAsciiANationalLetterOrTheLead) {
  std::set<uint8_t> national;
  for (const NationalLetter& letter : NATIONAL_LETTERS) national.insert(letter.internal);
  std::set<uint8_t> seen;
  for (const uint8_t code : ESCAPE_PAYLOAD) {
    EXPECT_GE(code, 128);
    EXPECT_NE(ESCAPE_LEAD, code);
    EXPECT_EQ(0u, national.count(code)) << static_cast<int>(code);
    EXPECT_TRUE(seen.insert(code).second) << "payload code used twice: " << static_cast<int>(code);
  }
  EXPECT_EQ(0u, national.count(ESCAPE_LEAD));
}

TEST_F(CharactersTest, NationalLettersAndAsciiKeepOneCodeUnderUtf8) {
  start_up(CodePage::Utf8);
  struct Case {
    const char* name;
    uint32_t code_point;
    uint8_t internal;  // 0: an escape
  };
  const Case cases[] = {
      {"ASCII letter", 'a', 'a'},        {"c caron", 0x010D, 163},
      {"C caron", 0x010C, 131},          {"u ring", 0x016F, 183},
      {"o circumflex", 0x00F4, 244},     {"a caron has no internal code", 0x01CE, 0},
      {"en dash has none either", 0x2013, 0}, {"Greek omega", 0x03C9, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    uint8_t out[ESCAPE_LENGTH] = {};
    const int length = encode_code_point(c.code_point, out);
    if (c.internal != 0) {
      EXPECT_EQ(1, length);
      EXPECT_EQ(c.internal, out[0]);
    } else {
      EXPECT_EQ(ESCAPE_LENGTH, length);
    }
    EXPECT_EQ(c.code_point, code_point_at(out));
  }
}

TEST_F(CharactersTest, AnEightBitRunHasNoEscapes) {
  start_up(CodePage::Cork);
  const uint8_t lead[1] = {ESCAPE_LEAD};
  EXPECT_EQ(1, char_length_at(lead));
  const uint8_t c_caron[1] = {163};
  EXPECT_EQ(0x010Du, code_point_at(c_caron));
}

TEST_F(CharactersTest, TheLexicalClassOfAnEscapeIsLetterOrOther) {
  start_up(CodePage::Utf8);
  struct Case {
    const char* name;
    uint32_t value;
    LexClass lex_class;
  };
  const Case cases[] = {
      {"a Greek capital", 0x3A9, LexClass::Letter},
      {"a Cyrillic small letter", 0x436, LexClass::Letter},
      {"a with caron", 0x1CE, LexClass::Letter},
      {"a Han character", 0x4E2D, LexClass::Letter},
      {"an Arabic-Indic digit is other", 0x663, LexClass::Other},
      {"an en dash", 0x2013, LexClass::Other},
      {"a no-break space", 0xA0, LexClass::Other},
      {"a kept byte", KEPT_BYTE_BASE + 0xE8, LexClass::Other},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    uint8_t escape[ESCAPE_LENGTH];
    write_escape(c.value, escape);
    EXPECT_EQ(c.lex_class, lex_class_at(escape));
  }
  const uint8_t digit = '7';
  EXPECT_EQ(LexClass::Digit, lex_class_at(&digit));
  const uint8_t c_caron = 163;
  EXPECT_EQ(LexClass::Letter, lex_class_at(&c_caron));
}

}  // namespace
}  // namespace varnok
