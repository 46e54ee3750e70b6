#include "text/external_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "files/platform_files.h"
#include "frame/run.h"
#include "support/run_fixture.h"
#include "text/char_sets.h"
#include "text/characters.h"
#include "text/line_input.h"

namespace varnok {
namespace {

class ExternalTextTest : public FreshRun {
 protected:
  // What write_external_text writes of the internal codes.
  static std::string written(const std::string& codes, ExternalForm form) {
    MemoryStream written;
    FILE* stream = written.open();
    write_external_text(stream, reinterpret_cast<const uint8_t*>(codes.data()),
                        static_cast<int>(codes.size()), form);
    std::fclose(stream);
    return written.text();
  }
  static std::string escape(uint32_t value) {
    uint8_t codes[ESCAPE_LENGTH];
    write_escape(value, codes);
    return std::string(reinterpret_cast<const char*>(codes), ESCAPE_LENGTH);
  }
};

TEST_F(ExternalTextTest, UnderUtf8EveryCharacterIsWrittenAsItCame) {
  start_up(CodePage::Utf8);
  struct Case {
    const char* name;
    std::string codes;
    std::string bytes;
  };
  const Case cases[] = {
      {"ASCII", "Ab 1{}", "Ab 1{}"},
      {"a tab stays a tab", "a\tb", "a\tb"},
      {"control codes and the invalid code are blanks",
       "a\x01\x7F"
       "b",
       "a  b"},
      {"national letters of ISO 8859-1", "\xC1\xE1\xC4\xF6\xFC\xFD",
       "\xC3\x81\xC3\xA1\xC3\x84\xC3\xB6\xC3\xBC\xC3\xBD"},
      {"national letters of Latin Extended-A", "\x83\xA3\x90\xB0\x97\xB7\xBA\x9A",
       "\xC4\x8C\xC4\x8D\xC5\x98\xC5\x99\xC5\xAE\xC5\xAF\xC5\xBE\xC5\xBD"},
      {"an escape of two bytes", escape(0x1CE), "\xC7\x8E"},
      {"an escape of three bytes", "x" + escape(0x201E) + "y", "x\xE2\x80\x9Ey"},
      {"an escape of four bytes", escape(0x1F600), "\xF0\x9F\x98\x80"},
      {"kept bytes are the bytes themselves",
       escape(KEPT_BYTE_BASE + 0x80) + escape(KEPT_BYTE_BASE + 0xE8) +
           escape(KEPT_BYTE_BASE + 0xFF),
       "\x80\xE8\xFF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.bytes, written(c.codes, ExternalForm::AsRead));
    EXPECT_EQ(c.bytes + "\n", written(c.codes, ExternalForm::Line));
  }
  EXPECT_EQ("a b\xC7\x8E", written("a\tb" + escape(0x1CE), ExternalForm::WhiteSpaceBlank));
}

TEST_F(ExternalTextTest, EveryNationalLetterIsWrittenAsItsCodePoint) {
  start_up(CodePage::Utf8);
  for (const NationalLetter& letter : NATIONAL_LETTERS) {
    SCOPED_TRACE(static_cast<int>(letter.internal));
    const std::string bytes =
        written(std::string(1, static_cast<char>(letter.internal)), ExternalForm::AsRead);
    ASSERT_EQ(2u, bytes.size());
    const uint32_t code_point =
        ((static_cast<uint8_t>(bytes[0]) & 0x1Fu) << 6) | (static_cast<uint8_t>(bytes[1]) & 0x3Fu);
    EXPECT_EQ(g_run->chars.code_point_of[letter.internal], code_point);
  }
}

TEST_F(ExternalTextTest, WhatIsReadIsWrittenBackByteForByte) {
  start_up(CodePage::Utf8);
  std::string every_kind = "plain \xC4\x8D\xC5\x99 \xCE\xA9\xD0\x96 \xE2\x80\x93 \xF0\x9F\x98\x80 ";
  for (int byte = 0x80; byte <= 0xFF; ++byte) every_kind += static_cast<char>(byte);
  every_kind += " \xE2\x82 \xED\xA0\x80 end";
  write_file("in.txt", every_kind + "\n");
  TextFile file;
  ASSERT_TRUE(open_file_for_reading(file, "in.txt"));
  ASSERT_TRUE(read_line(file));
  close_file(file);
  const LineBuffer& line = g_run->line;
  const std::string codes(reinterpret_cast<const char*>(line.buffer.data()), line.line_length);
  EXPECT_EQ(every_kind, written(codes, ExternalForm::AsRead));
}

TEST_F(ExternalTextTest, OneCharacterForAMessage) {
  start_up(CodePage::Utf8);
  const std::string omega = escape(0x3A9);
  EXPECT_STREQ("\xCE\xA9", external_char_at(reinterpret_cast<const uint8_t*>(omega.data())).text);
  const uint8_t c_caron = 163;
  EXPECT_STREQ("\xC4\x8D", external_char_at(&c_caron).text);
  const uint8_t brace = '{';
  EXPECT_STREQ("{", external_char_at(&brace).text);
  restart();
  start_up(CodePage::Iso8859_2);
  EXPECT_STREQ("\xE8", external_char_at(&c_caron).text);
}

TEST_F(ExternalTextTest, AnEightBitRunWritesOneByteACode) {
  start_up(CodePage::Kamenicky);
  // S caron is 155 in Kamenicky; 128 is a code of its own there, not the lead of an escape.
  EXPECT_EQ("\x9B\x80\x81  ", written("\x92\x80\x81\t\x01", ExternalForm::WhiteSpaceBlank));
  EXPECT_EQ(std::string("\x9B\x80\x81\t \n"), written("\x92\x80\x81\t\x01", ExternalForm::Line));
}

}  // namespace
}  // namespace varnok
