// The internal character code (the Cork encoding) and the external character sets. The tables
// are built once, after the command line is read, and never change: every input line is translated
// to internal codes, and every character that came from input is translated back when it is
// written. Character classes and the case mapping work on internal codes only, so they are the same
// for every code page.
#pragma once

#include <array>
#include <cstdint>

namespace varnok {

enum class CodePage : uint16_t {
  Cork = 0,  // the internal code itself
  Kamenicky = 1,
  Cp852 = 2,     // MS-DOS code page 852
  PcLatin2 = 3,  // differs from code page 852 in five letters
  Iso8859_2 = 4,
  Koi8Cs = 5,
  Utf8 = 6,    // "--utf8": characters without an internal code become escapes (text/characters.h)
  Cp1250 = 7,  // "--cp1250": Windows-1250, which differs from ISO 8859-2 in seven letters and their
               // small letters, and in 128 to 159
};

enum class LexClass : uint8_t {
  Control = 0,     // 0 to 8, 10 to 31, 127
  WhiteSpace = 1,  // tab and space
  Letter = 2,      // A to Z, a to z, and 128 to 255
  Digit = 3,       // 0 to 9
  Separator = 4,   // "-" and "~"
  Other = 5,       // every other code from 33 to 126
};

// The internal code of an external code without a counterpart; it is written out as a blank.
constexpr uint8_t INVALID_CODE = 127;

// Every national letter has a code point below this one (Latin-1 and Latin Extended-A).
constexpr uint32_t NATIONAL_CODE_POINT_LIMIT = 0x180;

struct CharTables {
  std::array<uint8_t, 256> to_external{};  // internal code -> external code
  std::array<uint8_t, 256> to_internal{};  // external code -> internal code
  std::array<LexClass, 256> lex_class_of{};
  std::array<uint8_t, 256> id_class_of{};  // 1: may stand in an identifier
  // Internal codes of the character an internal code begins: 1, or the escape's length under
  // "--utf8" (text/characters.h).
  std::array<uint8_t, 256> char_length_of = filled_with_one();
  std::array<uint32_t, 256> code_point_of{};  // of ASCII and the national letters; 0 for others
  // The national letter of each code point below NATIONAL_CODE_POINT_LIMIT (where all of them
  // lie), 0 for the code points without one.
  std::array<uint8_t, NATIONAL_CODE_POINT_LIMIT> national_of_code_point{};
  CodePage code_page = CodePage::Cork;  // the character set the tables were built for
  bool printable_ascii_as_is = false;   // every code from 32 to 126 reads as itself
  // Under "--bib-encoding", the national letter of each byte of its set, 0 for none.
  std::array<uint8_t, 256> bib_encoding_letters{};

  static constexpr std::array<uint8_t, 256> filled_with_one() {
    std::array<uint8_t, 256> ones{};
    for (uint8_t& one : ones) one = 1;
    return ones;
  }
};

// One national letter: its internal code and its external code in each 8-bit code page but Cork
// (0 means the internal code is written unchanged), in the order Kamenicky, Cp852, PcLatin2,
// Iso8859_2, Koi8Cs, Cp1250.
struct NationalLetter {
  uint8_t internal;
  std::array<uint8_t, 6> external;
};
constexpr int NATIONAL_LETTER_COUNT = 44;
extern const std::array<NationalLetter, NATIONAL_LETTER_COUNT> NATIONAL_LETTERS;

// Fills the translation tables and the character classes for the code page.
void build_character_tables(CodePage code_page);

// The byte of a national letter in an 8-bit code page (in Cork, its internal code).
uint8_t national_byte_in(CodePage code_page, const NationalLetter& letter);

// The national letters of an 8-bit code page by byte: for each byte the internal code of the
// national letter it is in that code page, 0 for a byte that is none. The tables of a run are not
// used, so any code page may be asked in any run.
std::array<uint8_t, 256> national_letters_by_byte(CodePage code_page);

uint8_t to_external(uint8_t internal_code);
uint8_t to_internal(uint8_t external_code);
LexClass lex_class_of(uint8_t internal_code);
bool is_id_char(uint8_t internal_code);
inline bool is_white_space(uint8_t c) { return c == ' ' || c == '\t'; }

// The case mapping of the internal code: capitals at 65 to 90, 128 to 159 and 192 to 223, their
// small letters 32 codes higher.
// The mapping is read from tables built at compile time, one load per character.
constexpr std::array<uint8_t, 256> make_case_table(bool to_upper) {
  std::array<uint8_t, 256> table{};
  for (int i = 0; i < 256; ++i) {
    const auto c = static_cast<uint8_t>(i);
    if (to_upper) {
      table[i] =
          ((c >= 'a' && c <= 'z') || (c >= 160 && c <= 191) || c >= 224) ? uint8_t(c - 32) : c;
    } else {
      table[i] = ((c >= 'A' && c <= 'Z') || (c >= 128 && c <= 159) || (c >= 192 && c <= 223))
                     ? uint8_t(c + 32)
                     : c;
    }
  }
  return table;
}
inline constexpr std::array<uint8_t, 256> UPPER_CASE_OF = make_case_table(true);
inline constexpr std::array<uint8_t, 256> LOWER_CASE_OF = make_case_table(false);

constexpr uint8_t upper_char(uint8_t c) { return UPPER_CASE_OF[c]; }
constexpr uint8_t lower_char(uint8_t c) { return LOWER_CASE_OF[c]; }

// Applies lower_char (upper_char) in place to length codes from start on; nothing when the length
// is 0 or negative. Under "--utf8" an escaped character takes Unicode's simple case mapping, unless
// the mapped character has an internal code of its own (it then stays as it is, so that the range
// keeps its length); a kept byte stays as it is.
void lower_case_range(uint8_t* buffer, int start, int length);
void upper_case_range(uint8_t* buffer, int start, int length);

}  // namespace varnok
