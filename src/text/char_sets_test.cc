#include "text/char_sets.h"

#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "frame/run.h"
#include "support/run_fixture.h"
#include "text/characters.h"

namespace varnok {
namespace {

// The national letters: internal code, then the external code in Kamenicky, Cp852, PcLatin2,
// Iso8859_2, Koi8Cs and Cp1250; 0 where the letter is written unchanged.
struct Letter {
  int internal;
  int external[6];
};
const Letter kLetters[] = {
    {131, {128, 172, 171, 200, 227, 200}}, {132, {133, 210, 210, 207, 228, 207}},
    {133, {137, 183, 183, 204, 229, 204}}, {136, {138, 145, 145, 197, 235, 197}},
    {137, {156, 149, 149, 165, 236, 188}}, {140, {165, 213, 213, 210, 238, 210}},
    {143, {171, 232, 232, 192, 230, 192}}, {144, {158, 252, 253, 216, 242, 216}},
    {146, {155, 230, 230, 169, 243, 138}}, {148, {134, 155, 155, 171, 244, 141}},
    {151, {166, 222, 222, 217, 234, 217}}, {154, {146, 166, 165, 174, 250, 142}},
    {163, {135, 159, 159, 232, 195, 232}}, {164, {131, 212, 212, 239, 196, 239}},
    {165, {136, 216, 216, 236, 197, 236}}, {168, {141, 146, 146, 229, 203, 229}},
    {169, {140, 150, 150, 181, 204, 190}}, {172, {164, 229, 229, 242, 206, 242}},
    {175, {170, 234, 234, 224, 198, 224}}, {176, {169, 253, 254, 248, 210, 248}},
    {178, {168, 231, 231, 185, 211, 154}}, {180, {159, 156, 156, 187, 212, 157}},
    {183, {150, 133, 133, 249, 202, 249}}, {186, {145, 167, 166, 190, 218, 158}},
    {193, {143, 181, 181, 0, 225, 0}},     {196, {142, 142, 142, 0, 241, 0}},
    {201, {144, 144, 144, 0, 247, 0}},     {205, {139, 214, 214, 0, 233, 0}},
    {211, {149, 224, 224, 0, 239, 0}},     {212, {167, 226, 226, 0, 240, 0}},
    {214, {153, 153, 153, 0, 0, 0}},       {218, {151, 233, 233, 0, 245, 0}},
    {220, {154, 154, 154, 0, 0, 0}},       {221, {157, 237, 237, 0, 248, 0}},
    {225, {160, 160, 160, 0, 193, 0}},     {228, {132, 132, 132, 0, 209, 0}},
    {233, {130, 130, 130, 0, 215, 0}},     {237, {161, 161, 161, 0, 201, 0}},
    {243, {162, 162, 162, 0, 207, 0}},     {244, {147, 147, 147, 0, 208, 0}},
    {246, {148, 148, 148, 0, 0, 0}},       {250, {163, 163, 163, 0, 213, 0}},
    {252, {129, 129, 129, 0, 0, 0}},       {253, {152, 236, 236, 0, 217, 0}},
};

// Each code page with its column in kLetters (-1 for Cork) and the bytes 128 to 255 that have no
// internal counterpart.
struct CodePageCase {
  const char* name;
  CodePage code_page;
  int column;
  std::set<int> invalid_bytes;
};
const std::vector<CodePageCase>& code_pages() {
  static const std::vector<CodePageCase> cases = {
      {"Cork", CodePage::Cork, -1, {}},
      {"Kamenicky", CodePage::Kamenicky, 0, {172, 175, 176, 178, 180, 183, 186, 193, 196,
                                             201, 205, 211, 212, 214, 218, 220, 221, 225,
                                             228, 233, 237, 243, 244, 246, 250, 252, 253}},
      {"Cp852", CodePage::Cp852, 1, {131, 136, 137, 140, 143, 151, 164, 165, 168, 169,
                                     175, 176, 178, 180, 186, 193, 196, 201, 205, 211,
                                     218, 220, 221, 225, 228, 243, 244, 246, 250}},
      {"PcLatin2", CodePage::PcLatin2, 2, {131, 136, 137, 140, 143, 151, 164, 168, 169, 172,
                                           175, 176, 178, 180, 186, 193, 196, 201, 205, 211,
                                           218, 220, 221, 225, 228, 243, 244, 246, 250, 252}},
      {"Iso8859_2", CodePage::Iso8859_2, 3, {131, 132, 133, 136, 137, 140, 143, 144,
                                             146, 148, 151, 154, 163, 164, 168, 172,
                                             175, 176, 178, 180, 183, 186}},
      {"Koi8Cs", CodePage::Koi8Cs, 4, {131, 132, 133, 136, 137, 140, 143, 144, 146, 148,
                                       151, 154, 163, 164, 165, 168, 169, 172, 175, 176,
                                       178, 180, 183, 186, 205, 221, 237, 253}},
      // As ISO 8859-2, but 154 is the byte of s caron, and 165 and 169 (the internal codes of e
      // caron and l caron) are no longer the bytes of a letter.
      {"Cp1250", CodePage::Cp1250, 5, {131, 132, 133, 136, 137, 140, 143, 144, 146, 148, 151, 163,
                                       164, 165, 168, 169, 172, 175, 176, 178, 180, 183, 186}},
  };
  return cases;
}

class CharSetsTest : public FreshRun {
 protected:
  void build(CodePage code_page) {
    restart();
    build_character_tables(code_page);
  }
};

TEST_F(CharSetsTest, EveryAssignedLetterReadsBackAsItselfAndIsWrittenAsItsByte) {
  for (const CodePageCase& c : code_pages()) {
    SCOPED_TRACE(c.name);
    build(c.code_page);
    for (const Letter& letter : kLetters) {
      SCOPED_TRACE(letter.internal);
      const int external = c.column < 0 ? 0 : letter.external[c.column];
      if (external != 0) {
        EXPECT_EQ(external, to_external(static_cast<uint8_t>(letter.internal)));
        EXPECT_EQ(letter.internal, to_internal(static_cast<uint8_t>(external)));
      } else {
        // Written unchanged, and its own byte is in no column of this code page: reads as itself.
        EXPECT_EQ(letter.internal, to_external(static_cast<uint8_t>(letter.internal)));
        EXPECT_EQ(letter.internal, to_internal(static_cast<uint8_t>(letter.internal)));
      }
    }
  }
}

// The table a database read in another set under UTF-8 uses: every byte that reads as a national
// letter in the designed tables of that set, and no other byte.
TEST_F(CharSetsTest, TheNationalLettersByByteAreThoseTheCodePageReads) {
  std::set<int> national;
  for (const Letter& letter : kLetters) national.insert(letter.internal);
  for (const CodePageCase& c : code_pages()) {
    SCOPED_TRACE(c.name);
    build(c.code_page);
    const std::array<uint8_t, 256> letters = national_letters_by_byte(c.code_page);
    for (int b = 0; b < 256; ++b) {
      SCOPED_TRACE(b);
      const int internal = to_internal(static_cast<uint8_t>(b));
      const int expected = b >= 128 && national.count(internal) != 0 ? internal : 0;
      EXPECT_EQ(expected, letters[static_cast<size_t>(b)]);
    }
  }
  // Each letter in the set has a byte of its own (Cork: its internal code).
  EXPECT_EQ(0, national_letters_by_byte(CodePage::Cp852)[165]);
  EXPECT_EQ(154, national_letters_by_byte(CodePage::PcLatin2)[165]);
  EXPECT_EQ(214, national_letters_by_byte(CodePage::Koi8Cs)[214]);
  EXPECT_EQ(146, national_letters_by_byte(CodePage::Cork)[146]);
}

TEST_F(CharSetsTest, ExactlyTheListedUpperBytesBecomeTheInvalidCode) {
  for (const CodePageCase& c : code_pages()) {
    SCOPED_TRACE(c.name);
    build(c.code_page);
    std::set<int> invalid;
    for (int e = 128; e < 256; ++e) {
      if (to_internal(static_cast<uint8_t>(e)) == 127) invalid.insert(e);
    }
    EXPECT_EQ(c.invalid_bytes, invalid);
  }
}

TEST_F(CharSetsTest, ControlBytesBecomeTheInvalidCodeAndPrintAsBlanksWhileTheTabStays) {
  for (const CodePageCase& c : code_pages()) {
    SCOPED_TRACE(c.name);
    build(c.code_page);
    for (int e = 0; e < 32; ++e) {
      SCOPED_TRACE(e);
      if (e == 9) continue;
      EXPECT_EQ(127, to_internal(static_cast<uint8_t>(e)));
      EXPECT_EQ(' ', to_external(static_cast<uint8_t>(e)));
    }
    EXPECT_EQ(127, to_internal(127));
    EXPECT_EQ(' ', to_external(127));
    EXPECT_EQ(LexClass::Control, lex_class_of(127));
    EXPECT_EQ(9, to_internal(9));
    EXPECT_EQ(9, to_external(9));
    EXPECT_EQ(LexClass::WhiteSpace, lex_class_of(9));
    for (int e = 32; e < 127; ++e) {
      EXPECT_EQ(e, to_internal(static_cast<uint8_t>(e)));
      EXPECT_EQ(e, to_external(static_cast<uint8_t>(e)));
    }
  }
}

TEST_F(CharSetsTest, WritingBackAByteThatWasReadGivesItAgainOrABlank) {
  for (const CodePageCase& c : code_pages()) {
    SCOPED_TRACE(c.name);
    build(c.code_page);
    for (int e = 0; e < 256; ++e) {
      SCOPED_TRACE(e);
      const uint8_t internal = to_internal(static_cast<uint8_t>(e));
      EXPECT_EQ(internal == 127 ? ' ' : e, to_external(internal));
    }
  }
}

TEST_F(CharSetsTest, SingleLettersOfTheCodePages) {
  struct Case {
    const char* name;
    CodePage code_page;
    int byte;
    int internal;
    int written;  // to_external of the internal code
  };
  const Case cases[] = {
      {"Kamenicky S caron", CodePage::Kamenicky, 155, 146, 155},
      {"Iso C caron", CodePage::Iso8859_2, 200, 131, 200},
      {"Iso A acute keeps its code", CodePage::Iso8859_2, 193, 193, 193},
      {"Koi o umlaut unassigned", CodePage::Koi8Cs, 246, 246, 246},
      {"Cp852 byte 165 has no letter", CodePage::Cp852, 165, 127, ' '},
      {"PcLatin2 byte 165 is Z caron", CodePage::PcLatin2, 165, 154, 165},
      {"Cork keeps every byte", CodePage::Cork, 200, 200, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    build(c.code_page);
    EXPECT_EQ(c.internal, to_internal(static_cast<uint8_t>(c.byte)));
    EXPECT_EQ(c.written, to_external(static_cast<uint8_t>(c.internal)));
  }
}

TEST_F(CharSetsTest, KamenickySCaronChangesCaseAsSCaron) {
  build(CodePage::Kamenicky);
  const uint8_t s_caron = to_internal(155);
  EXPECT_EQ(146, s_caron);
  EXPECT_EQ(LexClass::Letter, lex_class_of(s_caron));
  EXPECT_EQ(178, lower_char(s_caron));
  EXPECT_EQ(146, upper_char(178));
  EXPECT_EQ(168, to_external(178));  // s caron in Kamenicky
}

TEST_F(CharSetsTest, IsoInternal200IsWrittenButNeverReadFromInput) {
  build(CodePage::Iso8859_2);
  EXPECT_EQ(200, to_external(200));
  for (int e = 0; e < 256; ++e) EXPECT_NE(200, to_internal(static_cast<uint8_t>(e))) << e;
}

// Every Czech and Slovak letter, with its byte in Windows-1250 and in ISO 8859-2 as the codecs of
// both character sets give them.
struct CzechSlovakLetter {
  const char* name;
  uint32_t code_point;
  int windows_1250;
  int iso_8859_2;
};
const CzechSlovakLetter kCzechSlovakLetters[] = {
    {"a acute", 0xE1, 0xE1, 0xE1},      {"A acute", 0xC1, 0xC1, 0xC1},
    {"a umlaut", 0xE4, 0xE4, 0xE4},     {"A umlaut", 0xC4, 0xC4, 0xC4},
    {"c caron", 0x10D, 0xE8, 0xE8},     {"C caron", 0x10C, 0xC8, 0xC8},
    {"d caron", 0x10F, 0xEF, 0xEF},     {"D caron", 0x10E, 0xCF, 0xCF},
    {"e acute", 0xE9, 0xE9, 0xE9},      {"E acute", 0xC9, 0xC9, 0xC9},
    {"e caron", 0x11B, 0xEC, 0xEC},     {"E caron", 0x11A, 0xCC, 0xCC},
    {"i acute", 0xED, 0xED, 0xED},      {"I acute", 0xCD, 0xCD, 0xCD},
    {"l acute", 0x13A, 0xE5, 0xE5},     {"L acute", 0x139, 0xC5, 0xC5},
    {"l caron", 0x13E, 0xBE, 0xB5},     {"L caron", 0x13D, 0xBC, 0xA5},
    {"n caron", 0x148, 0xF2, 0xF2},     {"N caron", 0x147, 0xD2, 0xD2},
    {"o acute", 0xF3, 0xF3, 0xF3},      {"O acute", 0xD3, 0xD3, 0xD3},
    {"o circumflex", 0xF4, 0xF4, 0xF4}, {"O circumflex", 0xD4, 0xD4, 0xD4},
    {"r acute", 0x155, 0xE0, 0xE0},     {"R acute", 0x154, 0xC0, 0xC0},
    {"r caron", 0x159, 0xF8, 0xF8},     {"R caron", 0x158, 0xD8, 0xD8},
    {"s caron", 0x161, 0x9A, 0xB9},     {"S caron", 0x160, 0x8A, 0xA9},
    {"t caron", 0x165, 0x9D, 0xBB},     {"T caron", 0x164, 0x8D, 0xAB},
    {"u acute", 0xFA, 0xFA, 0xFA},      {"U acute", 0xDA, 0xDA, 0xDA},
    {"u ring", 0x16F, 0xF9, 0xF9},      {"U ring", 0x16E, 0xD9, 0xD9},
    {"y acute", 0xFD, 0xFD, 0xFD},      {"Y acute", 0xDD, 0xDD, 0xDD},
    {"z caron", 0x17E, 0x9E, 0xBE},     {"Z caron", 0x17D, 0x8E, 0xAE},
};

TEST_F(CharSetsTest, EveryCzechAndSlovakLetterRoundTripsThroughWindows1250AsUnderIso) {
  for (const CzechSlovakLetter& letter : kCzechSlovakLetters) {
    SCOPED_TRACE(letter.name);
    build(CodePage::Iso8859_2);
    const uint8_t internal = to_internal(static_cast<uint8_t>(letter.iso_8859_2));
    EXPECT_EQ(letter.code_point, g_run->chars.code_point_of[internal]);
    build(CodePage::Cp1250);
    EXPECT_EQ(internal, to_internal(static_cast<uint8_t>(letter.windows_1250)));
    EXPECT_EQ(letter.windows_1250, to_external(internal));
    EXPECT_EQ(LexClass::Letter, lex_class_of(internal));
  }
}

TEST_F(CharSetsTest, Windows1250CapitalsAndSmallLettersChangeCaseIntoEachOther) {
  build(CodePage::Cp1250);
  // The table holds each small letter and then its capital.
  for (size_t k = 0; k + 1 < std::size(kCzechSlovakLetters); k += 2) {
    const CzechSlovakLetter& small = kCzechSlovakLetters[k];
    const CzechSlovakLetter& capital = kCzechSlovakLetters[k + 1];
    SCOPED_TRACE(capital.name);
    ASSERT_EQ(capital.code_point + (capital.code_point < 0x100 ? 0x20 : 1), small.code_point);
    const uint8_t big = to_internal(static_cast<uint8_t>(capital.windows_1250));
    const uint8_t little = to_internal(static_cast<uint8_t>(small.windows_1250));
    EXPECT_EQ(little, lower_char(big));
    EXPECT_EQ(big, upper_char(little));
    EXPECT_EQ(small.windows_1250, to_external(lower_char(big)));
    EXPECT_EQ(capital.windows_1250, to_external(upper_char(little)));
  }
}

TEST_F(CharSetsTest, Windows1250AndIsoDifferInTheirOwnBytes) {
  struct Case {
    const char* name;
    CodePage code_page;
    int byte;
    int internal;
    int written;  // to_external of the internal code
  };
  const Case cases[] = {
      {"S caron", CodePage::Cp1250, 0x8A, 146, 0x8A},
      {"T caron", CodePage::Cp1250, 0x8D, 148, 0x8D},
      {"Z caron", CodePage::Cp1250, 0x8E, 154, 0x8E},
      {"L caron", CodePage::Cp1250, 0xBC, 137, 0xBC},
      {"s caron", CodePage::Cp1250, 0x9A, 178, 0x9A},
      {"t caron", CodePage::Cp1250, 0x9D, 180, 0x9D},
      {"z caron", CodePage::Cp1250, 0x9E, 186, 0x9E},
      {"l caron", CodePage::Cp1250, 0xBE, 169, 0xBE},
      // The ISO bytes of those letters: the internal code of e caron and of l caron have other
      // bytes, so their own codes read as invalid; the others are no letter and keep their codes.
      {"ISO S caron, the copyright sign", CodePage::Cp1250, 0xA9, 127, ' '},
      {"ISO L caron, A ogonek", CodePage::Cp1250, 0xA5, 127, ' '},
      {"ISO T caron, a guillemet", CodePage::Cp1250, 0xAB, 0xAB, 0xAB},
      {"ISO Z caron, the registered sign", CodePage::Cp1250, 0xAE, 0xAE, 0xAE},
      {"ISO s caron, a ogonek", CodePage::Cp1250, 0xB9, 0xB9, 0xB9},
      {"ISO t caron, a guillemet", CodePage::Cp1250, 0xBB, 0xBB, 0xBB},
      {"ISO l caron, the micro sign", CodePage::Cp1250, 0xB5, 0xB5, 0xB5},
      {"ISO z caron is l caron here", CodePage::Cp1250, 0xBE, 169, 0xBE},
      // And the other way round: under ISO 8859-2 the Windows bytes are no letters.
      {"Windows S caron under ISO", CodePage::Iso8859_2, 0x8A, 0x8A, 0x8A},
      {"Windows s caron under ISO: the internal Z caron", CodePage::Iso8859_2, 0x9A, 127, ' '},
      {"Windows l caron under ISO is z caron", CodePage::Iso8859_2, 0xBE, 186, 0xBE},
      // The bytes 128 to 159 without a letter follow the rule of every set: the internal code of
      // the same value, unless a national letter has it.
      {"the euro sign", CodePage::Cp1250, 0x80, 0x80, 0x80},
      {"a low double quote: the internal D caron", CodePage::Cp1250, 0x84, 127, ' '},
      {"an ellipsis: the internal E caron", CodePage::Cp1250, 0x85, 127, ' '},
      {"S acute, no national letter: the internal N caron", CodePage::Cp1250, 0x8C, 127, ' '},
      {"Z acute, no national letter: the internal R acute", CodePage::Cp1250, 0x8F, 127, ' '},
      {"a dagger", CodePage::Cp1250, 0x86, 0x86, 0x86},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    build(c.code_page);
    EXPECT_EQ(c.internal, to_internal(static_cast<uint8_t>(c.byte)));
    EXPECT_EQ(c.written, to_external(static_cast<uint8_t>(c.internal)));
  }
}

TEST_F(CharSetsTest, LexicalClasses) {
  struct Case {
    int code;
    LexClass lex;
  };
  const Case cases[] = {
      {0, LexClass::Control},     {8, LexClass::Control},     {9, LexClass::WhiteSpace},
      {10, LexClass::Control},    {13, LexClass::Control},    {31, LexClass::Control},
      {32, LexClass::WhiteSpace}, {'!', LexClass::Other},     {'"', LexClass::Other},
      {'-', LexClass::Separator}, {'~', LexClass::Separator}, {'/', LexClass::Other},
      {'0', LexClass::Digit},     {'9', LexClass::Digit},     {':', LexClass::Other},
      {'@', LexClass::Other},     {'A', LexClass::Letter},    {'Z', LexClass::Letter},
      {'[', LexClass::Other},     {'`', LexClass::Other},     {'a', LexClass::Letter},
      {'z', LexClass::Letter},    {'{', LexClass::Other},     {'}', LexClass::Other},
      {127, LexClass::Control},   {128, LexClass::Letter},    {200, LexClass::Letter},
      {255, LexClass::Letter},
  };
  for (const CodePageCase& page : code_pages()) {
    SCOPED_TRACE(page.name);
    build(page.code_page);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.code);
      EXPECT_EQ(c.lex, lex_class_of(static_cast<uint8_t>(c.code)));
    }
    // Over the whole range: 32 control codes, 2 blanks, 52 + 128 letters, 10 digits, 2 separators
    // and the 30 remaining printable ASCII codes.
    int count[6] = {};
    for (int code = 0; code < 256; ++code) {
      ++count[static_cast<int>(lex_class_of(static_cast<uint8_t>(code)))];
    }
    EXPECT_EQ(32, count[0]);
    EXPECT_EQ(2, count[1]);
    EXPECT_EQ(180, count[2]);
    EXPECT_EQ(10, count[3]);
    EXPECT_EQ(2, count[4]);
    EXPECT_EQ(30, count[5]);
  }
}

TEST_F(CharSetsTest, IdentifierClassExcludesExactlyTheListedCodes) {
  std::set<int> excluded = {' ', '"', '#', '%', '\'', '(', ')', ',', '=', '{', '}'};
  for (int code = 0; code < 32; ++code) excluded.insert(code);
  for (const CodePageCase& page : code_pages()) {
    SCOPED_TRACE(page.name);
    build(page.code_page);
    std::set<int> not_id;
    for (int code = 0; code < 256; ++code) {
      if (!is_id_char(static_cast<uint8_t>(code))) not_id.insert(code);
    }
    EXPECT_EQ(excluded, not_id);
    for (int code : {int{'$'}, int{'.'}, int{'\\'}, int{'@'}, int{'-'}, int{'~'}, int{':'},
                     int{';'}, int{'0'}, 127, 128, 255}) {
      EXPECT_TRUE(is_id_char(static_cast<uint8_t>(code))) << code;
    }
  }
}

TEST_F(CharSetsTest, CaseMappingFollowsTheLayoutOfTheInternalCode) {
  struct Case {
    const char* name;
    int code;
    int upper;
    int lower;
  };
  const Case cases[] = {
      {"c caron", 163, 131, 163},
      {"A acute", 193, 193, 225},
      {"digit one", '1', '1', '1'},
      {"a", 'a', 'A', 'a'},
      {"Z", 'Z', 'Z', 'z'},
      {"at sign", '@', '@', '@'},
      {"left bracket", '[', '[', '['},
      {"grave", '`', '`', '`'},
      {"left brace", '{', '{', '{'},
      {"127", 127, 127, 127},
      {"128", 128, 128, 160},
      {"159", 159, 159, 191},
      {"160", 160, 128, 160},
      {"191", 191, 159, 191},
      {"192", 192, 192, 224},
      {"223", 223, 223, 255},
      {"224", 224, 192, 224},
      {"255", 255, 223, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.upper, upper_char(static_cast<uint8_t>(c.code)));
    EXPECT_EQ(c.lower, lower_char(static_cast<uint8_t>(c.code)));
  }
  for (int code = 0; code < 256; ++code) {
    SCOPED_TRACE(code);
    const bool small = (code >= 97 && code <= 122) || (code >= 160 && code <= 191) || code >= 224;
    const bool capital =
        (code >= 65 && code <= 90) || (code >= 128 && code <= 159) || (code >= 192 && code <= 223);
    EXPECT_EQ(small ? code - 32 : code, upper_char(static_cast<uint8_t>(code)));
    EXPECT_EQ(capital ? code + 32 : code, lower_char(static_cast<uint8_t>(code)));
  }
}

TEST_F(CharSetsTest, CaseRangesChangeOnlyTheGivenCharacters) {
  struct Case {
    const char* name;
    bool lower;
    int start;
    int length;
    std::string expected;
  };
  const std::string text = "AbC\x83\xa3z";
  const Case cases[] = {
      {"lower, middle", true, 1, 3, "Abc\xa3\xa3z"},
      {"lower, length 0", true, 0, 0, text},
      {"lower, negative length", true, 2, -1, text},
      {"upper, from the start", false, 0, 5, "ABC\x83\x83z"},
      {"upper, length 0", false, 5, 0, text},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string buffer = text;
    uint8_t* data = reinterpret_cast<uint8_t*>(&buffer[0]);
    if (c.lower) {
      lower_case_range(data, c.start, c.length);
    } else {
      upper_case_range(data, c.start, c.length);
    }
    EXPECT_EQ(c.expected, buffer);
  }
}

// The internal codes of a text of code points: ASCII and national letters one code, others escapes.
std::string internal(const std::u32string& text) {
  std::string codes;
  for (const char32_t c : text) {
    uint8_t out[ESCAPE_LENGTH];
    const int n = encode_code_point(static_cast<uint32_t>(c), out);
    codes.append(reinterpret_cast<const char*>(out), static_cast<size_t>(n));
  }
  return codes;
}

TEST_F(CharSetsTest, UnderUtf8EscapesFoldWithUnicodesSimpleMappingAndKeepTheirLength) {
  build(CodePage::Utf8);
  uint8_t kept_codes[ESCAPE_LENGTH];
  write_escape(KEPT_BYTE_BASE + 0xC8, kept_codes);
  const std::string kept(reinterpret_cast<const char*>(kept_codes), ESCAPE_LENGTH);
  struct Case {
    const char* name;
    std::string text;
    std::string lower;
    std::string upper;
  };
  const Case cases[] = {
      {"ASCII and national letters as in every run", internal(U"AbČř"), internal(U"abčř"),
       internal(U"ABČŘ")},
      {"Greek", internal(U"ΩΣω"), internal(U"ωσω"), internal(U"ΩΣΩ")},
      {"Cyrillic", internal(U"Жж"), internal(U"жж"), internal(U"ЖЖ")},
      {"Latin letters without an internal code", internal(U"ǍőŁ"), internal(U"ǎőł"),
       internal(U"ǍŐŁ")},
      {"y diaeresis has its capital past Latin-1", internal(U"ÿ"), internal(U"ÿ"), internal(U"Ÿ")},
      {"no case", internal(U"–„ß"), internal(U"–„ß"), internal(U"–„ß")},
      {"the Kelvin sign would become k: it stays", internal(U"\u212A"), internal(U"\u212A"),
       internal(U"\u212A")},
      {"the dotless i would become I: it stays", internal(U"\u0131"), internal(U"\u0131"),
       internal(U"\u0131")},
      {"a capital I with a dot would become i: it stays", internal(U"\u0130"), internal(U"\u0130"),
       internal(U"\u0130")},
      {"a kept byte has no case", "A" + kept, "a" + kept, "A" + kept},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string lower = c.text;
    lower_case_range(reinterpret_cast<uint8_t*>(lower.data()), 0, static_cast<int>(lower.size()));
    EXPECT_EQ(c.lower, lower);
    std::string upper = c.text;
    upper_case_range(reinterpret_cast<uint8_t*>(upper.data()), 0, static_cast<int>(upper.size()));
    EXPECT_EQ(c.upper, upper);
  }
}

TEST_F(CharSetsTest, UnderUtf8OnlyTheGivenRangeFolds) {
  build(CodePage::Utf8);
  std::string text = internal(U"ΩΩΩ");
  lower_case_range(reinterpret_cast<uint8_t*>(text.data()), ESCAPE_LENGTH, ESCAPE_LENGTH);
  EXPECT_EQ(internal(U"ΩωΩ"), text);
}

}  // namespace
}  // namespace varnok
