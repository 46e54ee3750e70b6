#include "text/composed_form.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/run_fixture.h"
#include "text/char_sets.h"
#include "text/characters.h"
#include "text/unicode_data.h"

namespace varnok {
namespace {

class ComposedFormTest : public FreshRun {
 protected:
  void SetUp() override {
    FreshRun::SetUp();
    start_up(CodePage::Utf8);
  }
};

constexpr uint32_t KEPT_FF = KEPT_BYTE_BASE + 0xFF;

// The internal codes of a text given by its code points (kept bytes as KEPT_BYTE_BASE plus the
// byte).
std::string codes(const std::vector<uint32_t>& text) {
  std::string result;
  for (const uint32_t c : text) {
    uint8_t out[ESCAPE_LENGTH];
    int n = 1;
    if (c >= KEPT_BYTE_BASE) {
      write_escape(c, out);
      n = ESCAPE_LENGTH;
    } else {
      n = encode_code_point(c, out);
    }
    result.append(reinterpret_cast<const char*>(out), static_cast<size_t>(n));
  }
  return result;
}

// The composed form of the codes, or the codes themselves when compose_codes finds them composed.
std::string composed(const std::string& text) {
  std::vector<uint8_t> out;
  if (!compose_codes(reinterpret_cast<const uint8_t*>(text.data()),
                     static_cast<int32_t>(text.size()), out)) {
    return text;
  }
  return std::string(out.begin(), out.end());
}

TEST_F(ComposedFormTest, DecomposedLettersBecomeComposedOnes) {
  struct Case {
    const char* name;
    std::vector<uint32_t> text;
    std::string expected;  // internal codes
  };
  const Case cases[] = {
      {"C and a caron is the national letter", {'C', 0x30C}, "\x83"},
      {"small letters with caron and ring",
       {'c', 0x30C, 'e', 0x30C, 'r', 0x30C, 'u', 0x30A},
       "\xA3\xA5\xB0\xB7"},
      {"a letter with acute in a word",
       {'K', 'a', 0x301, 'c', 0x30C, 'a'},
       "K\xE1\xA3"
       "a"},
      {"a letter without an internal code is its escape", {'a', 0x30C}, codes({0x1CE})},
      {"A and a ring is the escape of A ring", {'A', 0x30A}, codes({0xC5})},
      {"the Angstrom sign is A ring", {0x212B}, codes({0xC5})},
      {"marks in either order around a mark that composes with nothing",
       {'C', 0x323, 0x30C},
       "\x83" + codes({0x323})},
      {"C caron and a dot below", {'C', 0x30C, 0x323}, "\x83" + codes({0x323})},
      {"two marks that compose in turn", {'C', 0x327, 0x301}, codes({0x1E08})},
      {"marks are put in order, then composed", {'a', 0x301, 0x323}, codes({0x1EA1, 0x301})},
      {"Hangul in three steps", {0x1100, 0x1161, 0x11A8}, codes({0xAC01})},
      {"text around the pieces stays",
       {'x', ' ', 'S', 0x30C, 'q', 0x301, ' ', 'Z', 0x30C, '!'},
       "x \x92" + codes({'q', 0x301}) + " \x9A!"},
      {"escapes before a piece stay", {0x3A9, 0x2013, 'n', 0x30C}, codes({0x3A9, 0x2013}) + "\xAC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, composed(codes(c.text)));
  }
}

TEST_F(ComposedFormTest, TextThatIsComposedStaysAsItIs) {
  const std::vector<uint32_t> cases[] = {
      {'q', 0x301},           // a mark that composes with nothing
      {0x10C, 0x323},         // C caron and a mark it does not take
      {0x30C, 'a'},           // a mark at the start has no base
      {'C', KEPT_FF, 0x30C},  // a kept byte stops the composition
      {KEPT_FF, 0x301},       // nor does a mark after one
      {0x10C, 'a', 0x3A9, 0x201E, 0x201C, 0x2014},
  };
  for (const std::vector<uint32_t>& text : cases) {
    const std::string before = codes(text);
    std::vector<uint8_t> out;
    EXPECT_FALSE(compose_codes(reinterpret_cast<const uint8_t*>(before.data()),
                               static_cast<int32_t>(before.size()), out))
        << before.size();
  }
}

TEST_F(ComposedFormTest, OnlyCharactersFromU0300OnMayCompose) {
  // The reader asks the library nothing below U+0300: no such character joins a letter before it
  // or changes when composed.
  const uint32_t bases[] = {'a', 'C', 'u', 0x10C, 0x3A9};
  for (uint32_t c = 1; c < FIRST_COMPOSING_CODE_POINT; ++c) {
    EXPECT_FALSE(may_compose(c)) << c;
    for (const uint32_t base : bases) {
      const uint32_t text[] = {base, c};
      std::vector<uint32_t> out;
      unicode_compose(text, 2, out);
      EXPECT_EQ((std::vector<uint32_t>{base, c}), out) << base << " " << c;
    }
  }
  const uint32_t composing[] = {0x300, 0x301, 0x30C, 0x323, 0x1161, 0x11A8, 0x212B};
  for (const uint32_t c : composing) EXPECT_TRUE(may_compose(c)) << c;
  const uint32_t inert[] = {0x3A9, 0x2013, 0x201E, 0x1F600, 0x1100, KEPT_FF};
  for (const uint32_t c : inert) EXPECT_FALSE(may_compose(c)) << c;
}

TEST_F(ComposedFormTest, PiecesComposeAsTheWholeTextBetweenKeptBytes) {
  // Random texts of letters, marks in every order, Hangul, singletons and kept bytes: composing
  // the pieces gives what composing each stretch between kept bytes whole gives.
  const uint32_t palette[] = {'a',    'C',    'u',     ' ',     '{',    0x10C,  0x3A9,
                              0x391,  0x300,  0x301,   0x30A,   0x30C,  0x323,  0x327,
                              0x345,  0x344,  0x1100,  0x1161,  0x11A8, 0xAC00, 0x212B,
                              0x2013, 0x0F73, 0x1D15E, 0x1D165, KEPT_FF};
  uint32_t seed = 12345;
  for (int round = 0; round < 3000; ++round) {
    std::vector<uint32_t> text;
    const int length = 1 + round % 12;
    for (int i = 0; i < length; ++i) {
      seed = seed * 1103515245 + 12345;
      text.push_back(palette[(seed >> 16) % std::size(palette)]);
    }
    std::vector<uint32_t> expected;
    std::vector<uint32_t> stretch;
    std::vector<uint32_t> composed_stretch;
    for (size_t i = 0; i <= text.size(); ++i) {
      if (i == text.size() || text[i] >= KEPT_BYTE_BASE) {
        unicode_compose(stretch.data(), static_cast<int>(stretch.size()), composed_stretch);
        expected.insert(expected.end(), composed_stretch.begin(), composed_stretch.end());
        if (i < text.size()) expected.push_back(text[i]);
        stretch.clear();
      } else {
        stretch.push_back(text[i]);
      }
    }
    SCOPED_TRACE(testing::PrintToString(text));
    ASSERT_EQ(codes(expected), composed(codes(text)));
  }
}

TEST_F(ComposedFormTest, TheTableOfTheRunAnswersAsTheLibrary) {
  // Asked in every block of the first plane, once to fill it and once from it; and beyond it.
  for (int round = 0; round < 2; ++round) {
    for (uint32_t c = 0; c < 0x10000; ++c) ASSERT_EQ(unicode_may_compose(c), may_compose(c)) << c;
  }
  EXPECT_TRUE(may_compose(0x1D15E));  // a musical note that decomposes and never composes again
  EXPECT_FALSE(may_compose(0x1D15D));
}

}  // namespace
}  // namespace varnok
