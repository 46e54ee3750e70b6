#include "builtins/case_conversion.h"

#include <array>

#include "builtins/builtin_chars.h"
#include "builtins/builtins_messages.h"
#include "builtins/tex_accents.h"
#include "engine/literal_stack.h"
#include "frame/messages.h"
#include "frame/run.h"
#include "text/char_sets.h"
#include "text/line_input.h"
#include "text/symbol_table.h"
#include "text/unicode_data.h"

namespace varnok {

namespace {

// glyph_width_table: the width of each internal code, the same for every code page (the space is
// 278, the capital M 917). The accented letters of the internal code have the width of their base
// letter; codes without an entry are 0.
// clang-format off
constexpr std::array<int32_t, 256> glyph_width_table = {{
    // 0x00 to 0x1F: control codes
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 0x20
    278, 278, 500, 833, 500, 833, 778, 278, 389, 389, 500, 778, 278, 333, 278, 500,
    // 0x30
    500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 278, 278, 278, 778, 472, 472,
    // 0x40
    778, 750, 708, 722, 764, 681, 653, 785, 750, 361, 514, 778, 625, 917, 750, 778,
    // 0x50
    681, 778, 736, 556, 722, 750, 750, 1028, 750, 750, 611, 278, 500, 278, 500, 278,
    // 0x60
    278, 500, 556, 444, 556, 444, 306, 500, 556, 278, 306, 528, 278, 833, 556, 500,
    // 0x70
    556, 528, 392, 394, 389, 556, 528, 722, 528, 528, 444, 500, 1000, 500, 500, 0,
    // 0x80: capitals with caron, ring or acute
    0, 0, 0, 722, 764, 681, 0, 0, 625, 625, 0, 0, 750, 0, 0, 736,
    // 0x90
    736, 0, 556, 0, 722, 0, 0, 750, 0, 0, 611, 0, 0, 0, 0, 0,
    // 0xA0: their small letters
    0, 0, 0, 444, 556, 444, 0, 0, 278, 278, 0, 0, 556, 0, 0, 392,
    // 0xB0
    392, 0, 394, 0, 389, 0, 0, 556, 0, 0, 444, 0, 0, 0, 0, 0,
    // 0xC0: capitals with acute, circumflex or umlaut
    0, 750, 0, 0, 750, 0, 0, 0, 0, 681, 0, 0, 0, 361, 0, 0,
    // 0xD0
    0, 0, 0, 778, 778, 0, 778, 0, 0, 0, 750, 0, 750, 750, 0, 0,
    // 0xE0: their small letters
    0, 500, 0, 0, 500, 0, 0, 0, 0, 444, 0, 0, 0, 278, 0, 0,
    // 0xF0
    0, 0, 0, 500, 500, 0, 500, 0, 0, 0, 556, 0, 556, 528, 0, 0,
}};
// clang-format on
static_assert(glyph_width_table.size() == 256, "one width per internal code");

StrId empty_string() { return g_run->names.empty_string; }
StrId id_of(const Literal& x) { return static_cast<StrId>(x.value); }
LineBuffer& line() { return g_run->line; }

// The end of the control-sequence name that starts at position start: the run of letters there.
template <bool E>
int name_end(const uint8_t* text, int start, int length) {
  int p = start;
  while (p < length && letter_at<E>(text + p)) p = step<E>(text, p, length);
  return p;
}

// The width of the character at p: its table entry, or for an escape that of its base letter when
// it decomposes into one with a width, and that of "m" otherwise.
template <bool E>
int32_t width_at(const uint8_t* p) {
  if (!E || char_length_of_code(p[0]) == 1) return glyph_width_table[p[0]];
  const uint32_t value = escape_value(p);
  const uint32_t base = value < KEPT_BYTE_BASE ? unicode_base(value) : 0;
  uint8_t code = 0;
  if (base > 0 && base < 128) {
    code = static_cast<uint8_t>(base);
  } else if (base != 0) {
    code = national_code_of(base);
  }
  const int32_t width = code != 0 ? glyph_width_table[code] : 0;
  return width != 0 ? width : glyph_width_table['m'];
}

CaseKind case_kind_of(StrId kind) {
  if (string_length(kind) != 1) return CaseKind::Invalid;
  switch (string_chars(kind)[0]) {
    case 't':
    case 'T':
      return CaseKind::Title;
    case 'l':
    case 'L':
      return CaseKind::Lower;
    case 'u':
    case 'U':
      return CaseKind::Upper;
    default:
      return CaseKind::Invalid;
  }
}

// Converts the characters of text[start .. end) as the kind asks; gives the new end, which moves
// up when an escape becomes an internal code.
template <bool E>
int convert_range(uint8_t* text, int& length, int start, int end, CaseKind kind) {
  if (kind == CaseKind::Title || kind == CaseKind::Lower) {
    return convert_case_in<E>(text, length, start, end, false);
  }
  if (kind == CaseKind::Upper) return convert_case_in<E>(text, length, start, end, true);
  return end;
}

// Changes the control sequence at text[start .. end) of a special character as the kind asks.
// Upper case drops the backslash of "i", "j" and "ss" and the white space after them, so the text
// closes up; gives the position after the name, which then moved, and shortens the length.
int convert_control_sequence(uint8_t* text, int& length, int start, int end, CaseKind kind) {
  const std::optional<SpecialChar> name = find_special_char(text, start, end - start);
  if (!name) return end;
  const SpecialChar n = *name;
  if (kind == CaseKind::Title || kind == CaseKind::Lower) {
    if (n == SpecialChar::OE || n == SpecialChar::AE || n == SpecialChar::AA ||
        n == SpecialChar::O || n == SpecialChar::L) {
      lower_case_range(text, start, end - start);
    }
    return end;
  }
  if (kind != CaseKind::Upper) return end;
  if (n == SpecialChar::oe || n == SpecialChar::ae || n == SpecialChar::aa || n == SpecialChar::o ||
      n == SpecialChar::l) {
    upper_case_range(text, start, end - start);
    return end;
  }
  if (n != SpecialChar::i && n != SpecialChar::j && n != SpecialChar::ss) return end;
  upper_case_range(text, start, end - start);
  for (int p = start; p < end; ++p) text[p - 1] = text[p];
  const int new_end = end - 1;
  int rest = end;
  while (rest < length && is_white_space(text[rest])) ++rest;
  const int removed = rest - new_end;
  for (int p = rest; p < length; ++p) text[p - removed] = text[p];
  length -= removed;
  return new_end;
}

// Converts the special character whose "{" is at position open (the level is 1 there). Gives the
// position after it.
template <bool E>
int convert_special_char(uint8_t* text, int& length, int open, CaseKind kind,
                         int32_t& brace_level) {
  int p = open + 1;  // at the backslash
  while (brace_level > 0 && p < length) {
    ++p;
    p = convert_control_sequence(text, length, p, name_end<E>(text, p, length), kind);
    const int passed = p;
    while (p < length && brace_level > 0 && text[p] != '\\') {
      if (text[p] == '}') {
        --brace_level;
      } else if (text[p] == '{') {
        ++brace_level;
      }
      p = step<E>(text, p, length);
    }
    p = convert_range<E>(text, length, passed, p, kind);
  }
  return p;
}

// Writes the letters a special character stands for over the buffer at w. Gives the position of
// its last character.
template <bool E>
int purify_special_char(uint8_t* text, int length, int open, int& w, int32_t& brace_level) {
  int p = open + 1;
  while (brace_level > 0 && p < length) {
    ++p;
    const int start = p;
    p = name_end<E>(text, start, length);
    const std::optional<SpecialChar> name = find_special_char(text, start, p - start);
    if (name) {
      text[w++] = text[start];
      const SpecialChar n = *name;
      if (n == SpecialChar::oe || n == SpecialChar::OE || n == SpecialChar::ae ||
          n == SpecialChar::AE || n == SpecialChar::ss) {
        text[w++] = text[start + 1];
      }
    }
    while (p < length && brace_level > 0 && text[p] != '\\') {
      const uint8_t c = text[p];
      const LexClass c_class = class_at<E>(text + p);
      const int next = step_cluster<E>(text, p, length);  // with the marks that stay with it
      if (c_class == LexClass::Letter || c_class == LexClass::Digit) {
        while (p < next) text[w++] = text[p++];
      } else if (c == '}') {
        --brace_level;
      } else if (c == '{') {
        ++brace_level;
      }
      p = next;
    }
  }
  return p - 1;
}

int32_t special_char_width(SpecialChar name, uint8_t first_letter) {
  switch (name) {
    case SpecialChar::ss:
      return 500;
    case SpecialChar::oe:
      return 778;
    case SpecialChar::OE:
      return 1014;
    case SpecialChar::ae:
      return 722;
    case SpecialChar::AE:
      return 903;
    default:
      return glyph_width_table[first_letter];
  }
}

// Adds the width of the special character whose "{" is at position open. Gives the position of
// its last character.
template <bool E>
int add_special_char_width(const uint8_t* text, int length, int open, int32_t& width,
                           int32_t& brace_level) {
  int p = open + 1;
  while (brace_level > 0 && p < length) {
    ++p;
    const int start = p;
    p = name_end<E>(text, start, length);
    if (p < length && p == start) {
      p = step<E>(text, p, length);  // a control symbol such as an accent has no width
    } else {
      const std::optional<SpecialChar> name = find_special_char(text, start, p - start);
      if (name) width += special_char_width(*name, text[start]);
    }
    while (p < length && is_white_space(text[p])) ++p;
    while (p < length && brace_level > 0 && text[p] != '\\') {
      if (text[p] == '}') {
        --brace_level;
      } else if (text[p] == '{') {
        ++brace_level;
      } else {
        width += width_at<E>(text + p);
      }
      p = step<E>(text, p, length);
    }
  }
  return p - 1;
}

// Pops a string operand; false (with the mismatch reported) when it is not a string.
bool pop_string(Literal& s) {
  s = pop_literal();
  if (s.type == LiteralType::String) return true;
  report_type_mismatch(s, LiteralType::String);
  return false;
}

void copy_to_scratch(StrId s) {
  line().scratch_length = 0;
  append_to_scratch(s);
}

// The walks of the three built-ins over the text in the scratch buffer, for a run with escapes
// (E) or without.
template <bool E>
void change_case_text(StrId s, CaseKind case_kind) {
  uint8_t* text = line().scratch_buffer.data();
  int length = line().scratch_length;
  int32_t brace_level = 0;
  bool after_colon = false;
  int i = 0;
  while (i < length) {
    const uint8_t c = text[i];
    // In title mode the first character, and the first one after a colon and white space, keep
    // their case; so does a special character standing there.
    const bool keeps_case = i == 0 || (after_colon && is_white_space(text[i - 1]));
    if (c == '{') {
      ++brace_level;
      after_colon = false;
      if (brace_level == 1 && i + 3 < length && text[i + 1] == '\\' &&
          (case_kind != CaseKind::Title || !keeps_case)) {
        i = convert_special_char<E>(text, length, i, case_kind, brace_level);
        continue;
      }
      ++i;
    } else if (c == '}') {
      leave_brace_level(s, brace_level);
      after_colon = false;
      ++i;
    } else if (brace_level == 0) {
      // An escape changes its case as one character; it is neither a colon nor white space.
      switch (case_kind) {
        case CaseKind::Title:
          i = keeps_case ? step<E>(text, i, length) : convert_case_at<E>(text, length, i, false);
          if (c == ':') {
            after_colon = true;
          } else if (!is_white_space(c)) {
            after_colon = false;
          }
          break;
        case CaseKind::Lower:
          i = convert_case_at<E>(text, length, i, false);
          break;
        case CaseKind::Upper:
          i = convert_case_at<E>(text, length, i, true);
          break;
        case CaseKind::Invalid:
          i = step<E>(text, i, length);
          break;
      }
    } else {
      i = step<E>(text, i, length);
    }
  }
  line().scratch_length = static_cast<int32_t>(length);
  check_braces_closed(s, brace_level);
}

template <bool E>
void purify_text() {
  uint8_t* text = line().scratch_buffer.data();
  const int length = line().scratch_length;
  int32_t brace_level = 0;
  int w = 0;
  for (int i = 0; i < length; ++i) {
    const uint8_t c = text[i];
    const LexClass c_class = class_at<E>(text + i);
    if (c_class == LexClass::WhiteSpace || c_class == LexClass::Separator) {
      text[w++] = ' ';
      i = step_cluster<E>(text, i, length) - 1;  // the marks of a separator go with it
    } else if (c_class == LexClass::Letter || c_class == LexClass::Digit) {
      if constexpr (E) {
        // An escaped letter or digit is kept whole, and a letter or digit with its marks.
        const int next = step_cluster<E>(text, i, length);
        while (i < next) text[w++] = text[i++];
        --i;
      } else {
        text[w++] = c;
      }
    } else if (E && c != '{' && c != '}') {
      i = step_cluster<E>(text, i, length) - 1;  // any other character is dropped with its marks
    } else if (c == '{') {
      ++brace_level;
      if (brace_level == 1 && i + 1 < length && text[i + 1] == '\\') {
        i = purify_special_char<E>(text, length, i, w, brace_level);
      }
    } else if (c == '}') {
      if (brace_level > 0) --brace_level;
    }
  }
  line().scratch_length = static_cast<int32_t>(w);
}

template <bool E>
int32_t width_of_text(StrId s) {
  const uint8_t* text = line().scratch_buffer.data();
  const int length = line().scratch_length;
  int32_t width = 0;
  int32_t brace_level = 0;
  for (int i = 0; i < length; ++i) {
    const uint8_t c = text[i];
    if (c == '{') {
      ++brace_level;
      if (brace_level == 1 && i + 1 < length && text[i + 1] == '\\') {
        i = add_special_char_width<E>(text, length, i, width, brace_level);
      } else {
        width += glyph_width_table['{'];
      }
    } else if (c == '}') {
      leave_brace_level(s, brace_level);
      width += glyph_width_table['}'];
    } else {
      width += width_at<E>(text + i);
      i = step_cluster<E>(text, i, length) - 1;  // the marks that stay with it add nothing
    }
  }
  check_braces_closed(s, brace_level);
  return width;
}

}  // namespace

std::optional<SpecialChar> find_special_char(const uint8_t* text, int start, int length) {
  const SymbolLoc loc = lookup_symbol(text, start, length, SymbolClass::ControlSequence, false);
  if (!symbol_found()) return std::nullopt;
  return static_cast<SpecialChar>(symbol_info(loc));
}

int pass_brace_group(const uint8_t* text, int p, int end, int32_t& level) {
  while (p < end && level > 0) {
    if (text[p] == '}') {
      --level;
    } else if (text[p] == '{') {
      ++level;
    }
    ++p;
  }
  return p;
}

void leave_brace_level(StrId s, int32_t& brace_level) {
  if (brace_level == 0) {
    report_unbalanced_braces(s);
  } else {
    --brace_level;
  }
}

void check_braces_closed(StrId s, int32_t brace_level) {
  if (brace_level > 0) report_unbalanced_braces(s);
}

void report_unbalanced_braces(StrId s) {
  print_both(MSG_UNBALANCED_WARNING);
  print_pool_string(s);
  print_both(MSG_NOT_BRACE_BALANCED_STRING);
  report_execution_warning();
}

void builtin_change_case() {
  const Literal kind = pop_literal();
  const Literal s = pop_literal();
  if (!operand_or_empty_string(kind, LiteralType::String)) return;
  if (!operand_or_empty_string(s, LiteralType::String)) return;
  const CaseKind case_kind = case_kind_of(id_of(kind));
  if (case_kind == CaseKind::Invalid) {
    print_pool_string(id_of(kind));
    print_both(MSG_ILLEGAL_CASE_CONVERSION);
    report_execution_error();
  }
  copy_to_scratch(id_of(s));
  if (run_has_escapes()) {
    change_case_text<true>(id_of(s), case_kind);
  } else {
    change_case_text<false>(id_of(s), case_kind);
  }
  push_scratch_string();
}

void builtin_purify() {
  Literal s{};
  if (!pop_string(s)) {
    push_string(empty_string());
    return;
  }
  copy_to_scratch(id_of(s));
  if (g_run->frame.options.tex_accents) {
    purify_with_tex_accents();
  } else if (run_has_escapes()) {
    purify_text<true>();
  } else {
    purify_text<false>();
  }
  push_scratch_string();
}

void builtin_width() {
  Literal s{};
  if (!pop_string(s)) {
    push_integer(0);
    return;
  }
  copy_to_scratch(id_of(s));
  push_integer(run_has_escapes() ? width_of_text<true>(id_of(s)) : width_of_text<false>(id_of(s)));
}

}  // namespace varnok
