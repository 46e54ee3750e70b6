#include "text/char_sets.h"

#include "frame/run.h"
#include "text/characters.h"
#include "text/line_input.h"
#include "text/unicode_data.h"

namespace varnok {

namespace {

CharTables& tables() { return g_run->chars; }

// Columns of the external codes: Kamenicky, Cp852, PcLatin2, Iso8859_2, Koi8Cs, Cp1250;
// 0 = unchanged.
constexpr int ISO_COLUMN = 3;
constexpr int CP1250_COLUMN = 5;

// The column of the code page in the table of national letters. UTF-8 has none of its own; its
// byte tables are those of ISO 8859-2, which the decoder of its lines never uses for a national
// letter.
constexpr int column_of(CodePage code_page) {
  switch (code_page) {
    case CodePage::Utf8:
      return ISO_COLUMN;
    case CodePage::Cp1250:
      return CP1250_COLUMN;
    default:
      return static_cast<int>(code_page) - 1;
  }
}
static_assert(column_of(CodePage::Iso8859_2) == ISO_COLUMN, "the columns follow the code pages");
static_assert(column_of(CodePage::Koi8Cs) == CP1250_COLUMN - 1, "Windows-1250 comes last");

}  // namespace

const std::array<NationalLetter, NATIONAL_LETTER_COUNT> NATIONAL_LETTERS = {{
    {131, {128, 172, 171, 200, 227, 200}},  // C caron
    {132, {133, 210, 210, 207, 228, 207}},  // D caron
    {133, {137, 183, 183, 204, 229, 204}},  // E caron
    {136, {138, 145, 145, 197, 235, 197}},  // L acute
    {137, {156, 149, 149, 165, 236, 188}},  // L caron
    {140, {165, 213, 213, 210, 238, 210}},  // N caron
    {143, {171, 232, 232, 192, 230, 192}},  // R acute
    {144, {158, 252, 253, 216, 242, 216}},  // R caron
    {146, {155, 230, 230, 169, 243, 138}},  // S caron
    {148, {134, 155, 155, 171, 244, 141}},  // T caron
    {151, {166, 222, 222, 217, 234, 217}},  // U ring
    {154, {146, 166, 165, 174, 250, 142}},  // Z caron
    {163, {135, 159, 159, 232, 195, 232}},  // c caron
    {164, {131, 212, 212, 239, 196, 239}},  // d caron
    {165, {136, 216, 216, 236, 197, 236}},  // e caron
    {168, {141, 146, 146, 229, 203, 229}},  // l acute
    {169, {140, 150, 150, 181, 204, 190}},  // l caron
    {172, {164, 229, 229, 242, 206, 242}},  // n caron
    {175, {170, 234, 234, 224, 198, 224}},  // r acute
    {176, {169, 253, 254, 248, 210, 248}},  // r caron
    {178, {168, 231, 231, 185, 211, 154}},  // s caron
    {180, {159, 156, 156, 187, 212, 157}},  // t caron
    {183, {150, 133, 133, 249, 202, 249}},  // u ring
    {186, {145, 167, 166, 190, 218, 158}},  // z caron
    {193, {143, 181, 181, 0, 225, 0}},      // A acute
    {196, {142, 142, 142, 0, 241, 0}},      // A umlaut
    {201, {144, 144, 144, 0, 247, 0}},      // E acute
    {205, {139, 214, 214, 0, 233, 0}},      // I acute
    {211, {149, 224, 224, 0, 239, 0}},      // O acute
    {212, {167, 226, 226, 0, 240, 0}},      // O circumflex
    {214, {153, 153, 153, 0, 0, 0}},        // O umlaut
    {218, {151, 233, 233, 0, 245, 0}},      // U acute
    {220, {154, 154, 154, 0, 0, 0}},        // U umlaut
    {221, {157, 237, 237, 0, 248, 0}},      // Y acute
    {225, {160, 160, 160, 0, 193, 0}},      // a acute
    {228, {132, 132, 132, 0, 209, 0}},      // a umlaut
    {233, {130, 130, 130, 0, 215, 0}},      // e acute
    {237, {161, 161, 161, 0, 201, 0}},      // i acute
    {243, {162, 162, 162, 0, 207, 0}},      // o acute
    {244, {147, 147, 147, 0, 208, 0}},      // o circumflex
    {246, {148, 148, 148, 0, 0, 0}},        // o umlaut
    {250, {163, 163, 163, 0, 213, 0}},      // u acute
    {252, {129, 129, 129, 0, 0, 0}},        // u umlaut
    {253, {152, 236, 236, 0, 217, 0}},      // y acute
}};

void build_character_tables(CodePage code_page) {
  CharTables& t = tables();
  const int column = column_of(code_page);

  for (int c = 0; c < 256; ++c) t.to_external[c] = static_cast<uint8_t>(c);
  t.to_external[0] = ' ';
  t.to_external[127] = ' ';
  if (code_page != CodePage::Cork) {
    for (const NationalLetter& letter : NATIONAL_LETTERS) {
      if (letter.external[column] != 0) t.to_external[letter.internal] = letter.external[column];
    }
  }
  for (int c = 1; c < 32; ++c) t.to_external[c] = (c == '\t') ? '\t' : ' ';

  t.to_internal.fill(INVALID_CODE);
  for (int j = 1; j < 127; ++j) t.to_internal[t.to_external[j]] = static_cast<uint8_t>(j);
  for (int j = 128; j < 256; ++j) t.to_internal[t.to_external[j]] = static_cast<uint8_t>(j);
  if (code_page != CodePage::Cork) {
    // Every assigned letter reads back as itself, whatever else was written to the same byte.
    for (const NationalLetter& letter : NATIONAL_LETTERS) {
      if (letter.external[column] != 0) t.to_internal[letter.external[column]] = letter.internal;
    }
  }

  for (int c = 0; c < 256; ++c) {
    LexClass lex = LexClass::Other;
    if (c == '\t' || c == ' ') {
      lex = LexClass::WhiteSpace;
    } else if (c < 32 || c == 127) {
      lex = LexClass::Control;
    } else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 128) {
      lex = LexClass::Letter;
    } else if (c >= '0' && c <= '9') {
      lex = LexClass::Digit;
    } else if (c == '-' || c == '~') {
      lex = LexClass::Separator;
    }
    t.lex_class_of[c] = lex;

    const bool excluded = c < 32 || c == ' ' || c == '"' || c == '#' || c == '%' || c == '\'' ||
                          c == '(' || c == ')' || c == ',' || c == '=' || c == '{' || c == '}';
    t.id_class_of[c] = excluded ? 0 : 1;
  }

  // Every run knows the code points of ASCII and of the national letters (a sort by language
  // needs them); only a UTF-8 run has escapes.
  t.code_point_of.fill(0);
  for (int c = 1; c < 128; ++c) t.code_point_of[c] = static_cast<uint32_t>(c);
  std::array<uint8_t, NATIONAL_LETTER_COUNT> iso_bytes{};
  for (int k = 0; k < NATIONAL_LETTER_COUNT; ++k) {
    const NationalLetter& letter = NATIONAL_LETTERS[k];
    const uint8_t iso = letter.external[ISO_COLUMN];  // 0: the same byte as the internal code
    iso_bytes[k] = iso != 0 ? iso : letter.internal;
  }
  std::array<uint32_t, NATIONAL_LETTER_COUNT> code_points{};
  latin2_code_points(iso_bytes.data(), NATIONAL_LETTER_COUNT, code_points.data());
  for (int k = 0; k < NATIONAL_LETTER_COUNT; ++k) {
    t.code_point_of[NATIONAL_LETTERS[k].internal] = code_points[k];
  }
  t.national_of_code_point.fill(0);
  for (const NationalLetter& letter : NATIONAL_LETTERS) {
    t.national_of_code_point[t.code_point_of[letter.internal]] = letter.internal;
  }
  t.printable_ascii_as_is = true;
  for (int c = 32; c < 127; ++c) t.printable_ascii_as_is &= t.to_internal[c] == c;
  t.char_length_of.fill(1);
  if (code_page == CodePage::Utf8) t.char_length_of[ESCAPE_LEAD] = ESCAPE_LENGTH;
  t.code_page = code_page;
  choose_line_reader(code_page);
}

uint8_t national_byte_in(CodePage code_page, const NationalLetter& letter) {
  if (code_page == CodePage::Cork) return letter.internal;
  const uint8_t external = letter.external[column_of(code_page)];
  return external != 0 ? external : letter.internal;
}

std::array<uint8_t, 256> national_letters_by_byte(CodePage code_page) {
  std::array<uint8_t, 256> letters{};
  // A letter written as its internal code gives way to one assigned to that byte, as in the
  // tables of a run.
  for (const NationalLetter& letter : NATIONAL_LETTERS) {
    if (national_byte_in(code_page, letter) == letter.internal) {
      letters[letter.internal] = letter.internal;
    }
  }
  for (const NationalLetter& letter : NATIONAL_LETTERS) {
    const uint8_t byte = national_byte_in(code_page, letter);
    if (byte != letter.internal) letters[byte] = letter.internal;
  }
  return letters;
}

uint8_t to_external(uint8_t internal_code) { return tables().to_external[internal_code]; }
uint8_t to_internal(uint8_t external_code) { return tables().to_internal[external_code]; }
LexClass lex_class_of(uint8_t internal_code) { return tables().lex_class_of[internal_code]; }
bool is_id_char(uint8_t internal_code) { return tables().id_class_of[internal_code] != 0; }

namespace {

// The case mapping of a range that holds escapes: an escaped code point takes Unicode's simple
// mapping when that is an escaped code point too, so that the range keeps its length; a mapping to
// ASCII or to a national letter (the Kelvin sign to "k", the dotless i to "I") is not made, and a
// kept byte has no case.
template <bool TO_UPPER>
void change_case_with_escapes(uint8_t* buffer, int start, int length) {
  const std::array<uint8_t, 256>& lengths = tables().char_length_of;
  const int end = start + length;
  int i = start;
  while (i < end) {
    if (lengths[buffer[i]] != ESCAPE_LENGTH || end - i < ESCAPE_LENGTH) {
      buffer[i] = TO_UPPER ? upper_char(buffer[i]) : lower_char(buffer[i]);
      ++i;
      continue;
    }
    const uint32_t value = escape_value(buffer + i);
    if (value < KEPT_BYTE_BASE) {
      const uint32_t mapped = TO_UPPER ? unicode_upper(value) : unicode_lower(value);
      if (mapped != value && mapped >= 128 && national_code_of(mapped) == 0) {
        write_escape(mapped, buffer + i);
      }
    }
    i += ESCAPE_LENGTH;
  }
}

}  // namespace

void lower_case_range(uint8_t* buffer, int start, int length) {
  if (tables().code_page == CodePage::Utf8)
    return change_case_with_escapes<false>(buffer, start, length);
  for (int i = start; i < start + length; ++i) buffer[i] = lower_char(buffer[i]);
}

void upper_case_range(uint8_t* buffer, int start, int length) {
  if (tables().code_page == CodePage::Utf8)
    return change_case_with_escapes<true>(buffer, start, length);
  for (int i = start; i < start + length; ++i) buffer[i] = upper_char(buffer[i]);
}

}  // namespace varnok
