#include "text/char_sets.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/run_fixture.h"
#include "text/characters.h"

namespace varnok {
namespace {

// The national letters: internal code, then the external code in Kamenicky, Cp852, PcLatin2,
// Iso8859_2 and Koi8Cs; 0 where the letter is written unchanged.
struct Letter {
  int internal;
  int external[5];
};
const Letter kLetters[] = {
    {131, {128, 172, 171, 200, 227}}, {132, {133, 210, 210, 207, 228}},
    {133, {137, 183, 183, 204, 229}}, {136, {138, 145, 145, 197, 235}},
    {137, {156, 149, 149, 165, 236}}, {140, {165, 213, 213, 210, 238}},
    {143, {171, 232, 232, 192, 230}}, {144, {158, 252, 253, 216, 242}},
    {146, {155, 230, 230, 169, 243}}, {148, {134, 155, 155, 171, 244}},
    {151, {166, 222, 222, 217, 234}}, {154, {146, 166, 165, 174, 250}},
    {163, {135, 159, 159, 232, 195}}, {164, {131, 212, 212, 239, 196}},
    {165, {136, 216, 216, 236, 197}}, {168, {141, 146, 146, 229, 203}},
    {169, {140, 150, 150, 181, 204}}, {172, {164, 229, 229, 242, 206}},
    {175, {170, 234, 234, 224, 198}}, {176, {169, 253, 254, 248, 210}},
    {178, {168, 231, 231, 185, 211}}, {180, {159, 156, 156, 187, 212}},
    {183, {150, 133, 133, 249, 202}}, {186, {145, 167, 166, 190, 218}},
    {193, {143, 181, 181, 0, 225}},   {196, {142, 142, 142, 0, 241}},
    {201, {144, 144, 144, 0, 247}},   {205, {139, 214, 214, 0, 233}},
    {211, {149, 224, 224, 0, 239}},   {212, {167, 226, 226, 0, 240}},
    {214, {153, 153, 153, 0, 0}},     {218, {151, 233, 233, 0, 245}},
    {220, {154, 154, 154, 0, 0}},     {221, {157, 237, 237, 0, 248}},
    {225, {160, 160, 160, 0, 193}},   {228, {132, 132, 132, 0, 209}},
    {233, {130, 130, 130, 0, 215}},   {237, {161, 161, 161, 0, 201}},
    {243, {162, 162, 162, 0, 207}},   {244, {147, 147, 147, 0, 208}},
    {246, {148, 148, 148, 0, 0}},     {250, {163, 163, 163, 0, 213}},
    {252, {129, 129, 129, 0, 0}},     {253, {152, 236, 236, 0, 217}},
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
