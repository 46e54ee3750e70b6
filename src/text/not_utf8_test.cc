#include "text/not_utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace varnok {
namespace {

constexpr uint8_t CP1250 = 1;
constexpr uint8_t ISO = 2;
constexpr uint8_t CP852 = 4;

uint8_t guess(const std::string& bytes) {
  return sets_reading_as_letters(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

TEST(NotUtf8Test, TheSetsInWhichEveryByteIsALetter) {
  struct Case {
    const char* what;
    std::string bytes;
    uint8_t sets;
  };
  const Case cases[] = {
      {"ASCII reads alike in every set", "plain text {}", CP1250 | ISO | CP852},
      // S, T and Z caron are bytes of their own in Windows-1250 and in ISO 8859-2.
      {"Windows-1250: S, T and Z caron, capital and small", "\x8A\x8D\x8E\x9A\x9D\x9E", CP1250},
      {"ISO 8859-2: the same six letters", "\xA9\xAB\xAE\xB9\xBB\xBE", ISO},
      {"code page 852: C caron, a acute, r caron", "\xAC\xA0\xFD", CP852},
      // Letters at the same byte in Windows-1250 and ISO 8859-2 (c caron, r caron, y acute);
      // r caron is no letter in code page 852.
      {"letters both Windows sets share", "\xE8\xF8\xFD", CP1250 | ISO},
      {"one byte that is a letter nowhere", "\xE8\x80", 0},
      {"a letter that is none of the Czech and Slovak alphabets", "\xE8\xC3", 0},
      // The bytes of a UTF-8 character read as two letters in no set.
      {"UTF-8 among the bytes", "\xC3\xA1\xE8", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.sets, guess(c.bytes));
  }
}

TEST(NotUtf8Test, EveryNationalLetterOfAGuessedSetReadsAsALetterThere) {
  for (int k = 0; k < GUESSED_SET_COUNT; ++k) {
    SCOPED_TRACE(k);
    std::string bytes;
    for (const NationalLetter& letter : NATIONAL_LETTERS) {
      bytes.push_back(static_cast<char>(national_byte_in(GUESSED_SETS[k], letter)));
    }
    EXPECT_NE(0, guess(bytes) & (1u << k));
  }
}

}  // namespace
}  // namespace varnok
