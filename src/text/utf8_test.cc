/*
 * Checks the UTF-8 decoder and encoder against tables of byte sequences and code points. The
 * decoding table covers well-formed characters, malformed ones and ones cut short, and compares
 * both the value and the number of bytes taken. The encoding table compares the bytes written,
 * then passes them back through the decoder, so the two directions must agree.
 */
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "text/characters.h"

namespace varnok {
namespace {

// Gives only the value expected for a byte that is not UTF-8; the count of 1 stands in each case.
constexpr uint32_t kept(uint8_t byte) { return KEPT_BYTE_BASE + byte; }

TEST(Utf8Test, TakesEveryKindOfCharacterAndKeepsEveryByteThatIsNotUtf8) {
  struct Case {
    const char* name;
    std::string bytes;
    bool complete;  // nothing follows the bytes
    uint32_t value;
    // A malformed sequence takes 1, so decoding can resume at the very next byte; 0 means that
    // more bytes are needed.
    int taken;
  };
  // Some literals are split because a hex escape swallows every hex digit after it: the A would
  // become part of the escape. The strings end at the first zero byte, so a case with one would
  // need an explicit length. As a worked value, E2 82 AC starts with 2, becomes 0x82 after the
  // second byte and 0x20AC after the third. E0 80 is refused even when incomplete, because 80 lies
  // below the A0 that must follow E0.
  const Case cases[] = {
      {"ASCII", "a", true, 0x61, 1},
      {"two bytes", "\xC3\xA9", true, 0xE9, 2},
      {"the first of two bytes", "\xC2\x80", true, 0x80, 2},
      {"the last of two bytes", "\xDF\xBF", true, 0x7FF, 2},
      {"three bytes", "\xE2\x82\xAC", true, 0x20AC, 3},
      {"the first of three bytes", "\xE0\xA0\x80", true, 0x800, 3},
      {"just below the surrogates", "\xED\x9F\xBF", true, 0xD7FF, 3},
      {"just above the surrogates", "\xEE\x80\x80", true, 0xE000, 3},
      {"four bytes", "\xF0\x9F\x98\x80", true, 0x1F600, 4},
      {"the last code point", "\xF4\x8F\xBF\xBF", true, 0x10FFFF, 4},
      {"only the first character is taken", "\xC3\xA9\xC3\xA9", true, 0xE9, 2},
      {"a continuation byte alone", "\x80x", true, kept(0x80), 1},
      {"the last continuation byte alone", "\xBF", true, kept(0xBF), 1},
      {"overlong two bytes from C0", "\xC0\x80", true, kept(0xC0), 1},
      {"overlong two bytes from C1", "\xC1\xBF", true, kept(0xC1), 1},
      {"overlong three bytes", "\xE0\x9F\xBF", true, kept(0xE0), 1},
      {"overlong four bytes", "\xF0\x8F\xBF\xBF", true, kept(0xF0), 1},
      {"the first surrogate", "\xED\xA0\x80", true, kept(0xED), 1},
      {"the last surrogate", "\xED\xBF\xBF", true, kept(0xED), 1},
      {"past U+10FFFF from F4", "\xF4\x90\x80\x80", true, kept(0xF4), 1},
      {"past U+10FFFF from F5", "\xF5\x80\x80\x80", true, kept(0xF5), 1},
      {"the byte FF", "\xFF", true, kept(0xFF), 1},
      {"two bytes cut by ASCII",
       "\xC3"
       "A",
       true, kept(0xC3), 1},
      {"three bytes cut by ASCII after two",
       "\xE2\x82"
       "A",
       true, kept(0xE2), 1},
      {"four bytes cut by a lead after three", "\xF0\x9F\x98\xC3", true, kept(0xF0), 1},
      {"two bytes cut by the end", "\xC3", true, kept(0xC3), 1},
      {"four bytes cut by the end after three", "\xF0\x9F\x98", true, kept(0xF0), 1},
      {"two bytes that may go on", "\xC3", false, 0, 0},
      {"four bytes that may go on after three", "\xF0\x9F\x98", false, 0, 0},
      {"a bad second byte does not wait for more", "\xE0\x80", false, kept(0xE0), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto* bytes = reinterpret_cast<const uint8_t*>(c.bytes.data());
    // The size counts trailing bytes too, so the decoder itself must stop after one character.
    const Utf8Char taken = take_utf8_char(bytes, c.bytes.size(), c.complete);
    EXPECT_EQ(c.value, taken.value);
    EXPECT_EQ(c.taken, taken.bytes);
  }
}

TEST(Utf8Test, EncodesCodePointsOfEveryLength) {
  struct Case {
    const char* name;
    uint32_t code_point;
    std::string bytes;
  };
  // The cases sit on both sides of each change of length: 7F and 80, 7FF and 800, FFFF and 10000.
  // For 0x1CE the upper bits give C0 + 7 = C7 and the low six give 80 + 0E = 8E.
  const Case cases[] = {
      {"ASCII", 0x41, "A"},
      {"the last of one byte", 0x7F, "\x7F"},
      {"the first of two bytes", 0x80, "\xC2\x80"},
      {"a caron", 0x1CE, "\xC7\x8E"},
      {"the last of two bytes", 0x7FF, "\xDF\xBF"},
      {"the first of three bytes", 0x800, "\xE0\xA0\x80"},
      {"an en dash", 0x2013, "\xE2\x80\x93"},
      {"the last of three bytes", 0xFFFF, "\xEF\xBF\xBF"},
      {"the first of four bytes", 0x10000, "\xF0\x90\x80\x80"},
      {"the last code point", 0x10FFFF, "\xF4\x8F\xBF\xBF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The encoder is given no buffer size, so the buffer must hold the longest form.
    uint8_t out[UTF8_MAX_BYTES] = {};
    const int count = encode_utf8(c.code_point, out);
    // Building the string from count makes a wrong length fail here as well as a wrong byte.
    EXPECT_EQ(c.bytes, std::string(reinterpret_cast<const char*>(out), count));
    // With complete set, a sequence that is too short comes back as a kept byte, not as a request
    // for more.
    const Utf8Char back = take_utf8_char(out, static_cast<size_t>(count), true);
    EXPECT_EQ(c.code_point, back.value);
    EXPECT_EQ(count, back.bytes);
  }
}

}  // namespace
}  // namespace varnok
