#include "builtins/tex_accents.h"

#include <cstring>

#include "builtins/builtin_chars.h"
#include "builtins/case_conversion.h"
#include "engine/literal_stack.h"
#include "frame/run.h"
#include "text/characters.h"
#include "text/unicode_data.h"

namespace varnok {

namespace {

bool is_ascii_letter(uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Whether a letter (in the sense of control-sequence names) stands at p, before end.
bool letter_before_end(const uint8_t* text, int p, int end) {
  return p < end && lex_class_at(text + p) == LexClass::Letter;
}

int skip_blanks(const uint8_t* text, int p, int end) {
  while (p < end && is_white_space(text[p])) ++p;
  return p;
}

// The combining mark of the accent control symbol \c.
uint32_t symbol_accent_mark(uint8_t c) {
  switch (c) {
    case '\'':
      return 0x0301;  // acute
    case '`':
      return 0x0300;  // grave
    case '^':
      return 0x0302;  // circumflex
    case '"':
      return 0x0308;  // diaeresis
    case '~':
      return 0x0303;  // tilde
    case '=':
      return 0x0304;  // macron
    case '.':
      return 0x0307;  // dot above
    default:
      return 0;
  }
}

// The combining mark of the accent control word \c, a name of one letter.
uint32_t word_accent_mark(uint8_t c) {
  switch (c) {
    case 'u':
      return 0x0306;  // breve
    case 'v':
      return 0x030C;  // caron
    case 'H':
      return 0x030B;  // double acute
    case 'r':
      return 0x030A;  // ring above
    case 'c':
      return 0x0327;  // cedilla
    case 'k':
      return 0x0328;  // ogonek
    default:
      return 0;
  }
}

// The letter an accent stands over, at p: an ASCII letter, or the control word \i or \j together
// with the blanks after it. Gives the base letter and moves p past it; 0 when none is there.
uint8_t read_base_letter(const uint8_t* text, int& p, int end) {
  if (p >= end) return 0;
  const uint8_t c = text[p];
  if (is_ascii_letter(c)) {
    ++p;
    return c;
  }
  if (c != '\\' || p + 1 >= end) return 0;
  const uint8_t name = text[p + 1];
  if ((name != 'i' && name != 'j') || letter_before_end(text, p + 2, end)) return 0;
  p = skip_blanks(text, p + 2, end);
  return name;
}

uint8_t* scratch() { return g_run->line.scratch_buffer.data(); }

// The text of the scratch buffer as purify$ walks it: read from a position, written over from its
// start. What is written never passes what is read, but a letter that becomes an escape is longer
// than a command of three or four characters: the unread rest of the text then moves up.
struct PurifyWalk {
  int length = 0;  // the codes of the text, read and unread
  int w = 0;       // the end of what is written
};

// Writes the letter at walk.w for the command read up to end; gives the position where reading
// goes on, moved up with the rest of the text when the letter needs the room. The scratch buffer
// may move.
int put_letter(PurifyWalk& walk, int end, const AccentedLetter& letter) {
  uint8_t codes[ESCAPE_LENGTH];
  const int count = write_accented_letter(letter, codes);
  const int needed_shift = walk.w + count - end;
  if (needed_shift > 0) {
    // Room for every later command too, when the capacity allows: each grows by at most two
    // codes per three, so the rest moves once, not once per letter.
    const int unread = walk.length - end;
    const int64_t worst = static_cast<int64_t>(needed_shift) + (2 * int64_t{unread} + 2) / 3;
    const int64_t room = g_run->capacities.scratch_capacity - int64_t{walk.length};
    const int shift = static_cast<int>(worst <= room ? worst : needed_shift);
    const int64_t needed = static_cast<int64_t>(walk.length) + shift;
    if (needed > static_cast<int64_t>(g_run->line.scratch_buffer.size())) {
      reserve_scratch_room(needed);
    }
    uint8_t* text = scratch();
    std::memmove(text + end + shift, text + end, static_cast<size_t>(walk.length - end));
    walk.length += shift;
    end += shift;
  }
  std::memcpy(scratch() + walk.w, codes, static_cast<size_t>(count));
  walk.w += count;
  return end;
}

// Copies the codes text[from .. to) to walk.w.
void put_codes(PurifyWalk& walk, uint8_t* text, int from, int to) {
  while (from < to) text[walk.w++] = text[from++];
}

// The end of the control-sequence name that starts at p: the run of letters there.
template <bool E>
int name_end(const uint8_t* text, int p, int end) {
  while (p < end && letter_at<E>(text + p)) p = step<E>(text, p, end);
  return p;
}

// Purifies the special character whose "{" is at open (the level is 1 there): the designed walk
// over its control sequences, with each accent command read as its letter. Gives the position
// after the special character.
template <bool E>
int purify_special_char(PurifyWalk& walk, int open, int32_t& brace_level) {
  int p = open + 1;  // at a backslash
  // The backslash at p is the second one of the control symbol "\\" and starts no command of its
  // own, so it starts no accent either.
  bool symbol_backslash = false;
  while (brace_level > 0 && p < walk.length) {
    uint8_t* text = scratch();
    const std::optional<AccentedLetter> letter =
        symbol_backslash ? std::nullopt : match_tex_accent(text, p, walk.length);
    if (letter) {
      p = put_letter(walk, letter->end, *letter);
      text = scratch();
      symbol_backslash = false;
    } else {
      const int start = p + 1;
      p = name_end<E>(text, start, walk.length);
      const std::optional<SpecialChar> name = find_special_char(text, start, p - start);
      if (name) {
        text[walk.w++] = text[start];
        const SpecialChar n = *name;
        if (n == SpecialChar::oe || n == SpecialChar::OE || n == SpecialChar::ae ||
            n == SpecialChar::AE || n == SpecialChar::ss) {
          text[walk.w++] = text[start + 1];
        }
      }
      symbol_backslash = !symbol_backslash && p == start && p < walk.length && text[p] == '\\';
    }
    while (p < walk.length && brace_level > 0 && text[p] != '\\') {
      const uint8_t c = text[p];
      const LexClass c_class = class_at<E>(text + p);
      const int next = step_cluster<E>(text, p, walk.length);
      if (c_class == LexClass::Letter || c_class == LexClass::Digit) {
        put_codes(walk, text, p, next);
      } else if (c == '}') {
        --brace_level;
      } else if (c == '{') {
        ++brace_level;
      }
      p = next;
    }
  }
  return p;
}

template <bool E>
void purify_text(PurifyWalk& walk) {
  int32_t brace_level = 0;
  int i = 0;
  while (i < walk.length) {
    uint8_t* text = scratch();
    const uint8_t c = text[i];
    if (c == '\\') {
      if (const std::optional<AccentedLetter> letter = match_tex_accent(text, i, walk.length)) {
        i = put_letter(walk, letter->end, *letter);
      } else {
        // The backslash is dropped; so is the second one of "\\", which starts no accent.
        i += i + 1 < walk.length && text[i + 1] == '\\' ? 2 : 1;
      }
      continue;
    }
    const LexClass c_class = class_at<E>(text + i);
    const int next = step_cluster<E>(text, i, walk.length);
    if (c_class == LexClass::WhiteSpace || c_class == LexClass::Separator) {
      text[walk.w++] = ' ';
    } else if (c_class == LexClass::Letter || c_class == LexClass::Digit) {
      put_codes(walk, text, i, next);
    } else if (c == '{') {
      ++brace_level;
      if (brace_level == 1 && i + 1 < walk.length && text[i + 1] == '\\') {
        i = purify_special_char<E>(walk, i, brace_level);
        continue;
      }
    } else if (c == '}') {
      if (brace_level > 0) --brace_level;
    }
    i = next;  // anything else, an escape included, is dropped
  }
}

}  // namespace

std::optional<AccentedLetter> match_tex_accent(const uint8_t* text, int start, int length) {
  int p = start + 1;
  if (text[start] != '\\' || p >= length) return std::nullopt;
  uint32_t mark = symbol_accent_mark(text[p]);
  if (mark == 0) {
    if (letter_before_end(text, p + 1, length)) return std::nullopt;  // a longer name
    mark = word_accent_mark(text[p]);
    if (mark == 0) return std::nullopt;
  }
  p = skip_blanks(text, p + 1, length);
  AccentedLetter letter;
  if (p < length && text[p] == '{') {
    p = skip_blanks(text, p + 1, length);
    letter.base = read_base_letter(text, p, length);
    p = skip_blanks(text, p, length);
    if (letter.base == 0 || p >= length || text[p] != '}') return std::nullopt;
    ++p;
  } else {
    letter.base = read_base_letter(text, p, length);
    if (letter.base == 0) return std::nullopt;
  }
  letter.end = p;
  letter.code_point = unicode_compose_pair(letter.base, mark);
  return letter;
}

int write_accented_letter(const AccentedLetter& letter, uint8_t* out) {
  const uint8_t national = national_code_of(letter.code_point);
  if (national != 0) {
    out[0] = national;
    return 1;
  }
  if (letter.code_point != 0 && run_has_escapes()) return encode_code_point(letter.code_point, out);
  out[0] = letter.base;
  return 1;
}

void purify_with_tex_accents() {
  PurifyWalk walk;
  walk.length = g_run->line.scratch_length;
  if (run_has_escapes()) {
    purify_text<true>(walk);
  } else {
    purify_text<false>(walk);
  }
  g_run->line.scratch_length = static_cast<int32_t>(walk.w);
}

}  // namespace varnok
