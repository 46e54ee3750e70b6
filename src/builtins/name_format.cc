#include "builtins/name_format.h"

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "builtins/builtin_chars.h"
#include "builtins/builtins_messages.h"
#include "builtins/case_conversion.h"
#include "engine/literal_stack.h"
#include "frame/messages.h"
#include "frame/run.h"
#include "text/char_sets.h"
#include "text/line_input.h"
#include "text/unicode_data.h"

namespace varnok {

namespace {

StrId id_of(const Literal& x) { return static_cast<StrId>(x.value); }
LineBuffer& line() { return g_run->line; }
uint8_t* scratch() { return line().scratch_buffer.data(); }

bool is_separator(uint8_t c) { return lex_class_of(c) == LexClass::Separator; }

// How the character at p counts in the test for von particles.
template <bool E>
NameLetterCase letter_case_at(const std::array<NameLetterCase, 256>& cases, const uint8_t* p) {
  const NameLetterCase letter_case = cases[p[0]];
  if (!E || letter_case != NameLetterCase::ByUnicode) return letter_case;
  const uint32_t value = escape_value(p);
  if (value >= KEPT_BYTE_BASE) return NameLetterCase::PassedOver;
  if (unicode_is_upper(value)) return NameLetterCase::Capital;
  if (unicode_is_lower(value)) return NameLetterCase::Small;
  return NameLetterCase::PassedOver;
}

// Tokens [start, end) of the name.
struct PartRange {
  int start = 0;
  int end = 0;
  bool empty() const { return start >= end; }
};

struct NameParts {
  PartRange first;
  PartRange von;
  PartRange last;
  PartRange jr;
};

// Room for the words of a name: a name has at most as many tokens, and as many characters in
// them, as it has characters. A name of up to SCRATCH_CAPACITY characters (every name of a designed
// run) uses the fixed tables; a longer one, only possible under large tables, tables of its own
// length. Only the characters and tokens written are ever read, so the fixed tables are left
// uncleared: clearing them on every call of "format.name$" cost more than formatting the name.
struct NameRoom {
  std::array<uint8_t, SCRATCH_CAPACITY> short_text;
  std::array<NameToken, SCRATCH_CAPACITY> short_tokens;
  std::vector<uint8_t> long_text;
  std::vector<NameToken> long_tokens;
};

// The chosen name broken into its words, which lie end to end in token_text.
struct SplitName {
  uint8_t* token_text = nullptr;  // room for as many characters as the name has
  int text_length = 0;
  NameToken* tokens = nullptr;  // room for as many tokens as the name has characters
  int token_count = 0;
  int comma_count = 0;
  std::array<int, 2> comma_position{};  // the number of tokens before each comma
};

// Points the name's tables at room for a name of length characters.
void make_name_room(NameRoom& room, int length, SplitName& name) {
  if (length <= SCRATCH_CAPACITY) {
    name.token_text = room.short_text.data();
    name.tokens = room.short_tokens.data();
    return;
  }
  room.long_text.resize(static_cast<size_t>(length));
  room.long_tokens.resize(static_cast<size_t>(length));
  name.token_text = room.long_text.data();
  name.tokens = room.long_tokens.data();
}

// The characters that decide where a name of a list ends: the braces, and the first letter of
// "and"; every other character is passed over without a look.
constexpr std::array<bool, 256> make_name_list_stops() {
  std::array<bool, 256> stops{};
  stops['{'] = true;
  stops['}'] = true;
  stops['a'] = true;
  stops['A'] = true;
  return stops;
}
constexpr std::array<bool, 256> NAME_LIST_STOPS = make_name_list_stops();

// The first position from i on of a character that decides where a name ends, or length. Every
// name of every list passes through here, three times an entry in a usual style, so where the
// processor allows it sixteen characters are compared at once; the characters after length, up to
// the end of the buffer, are read but never taken.
int find_name_list_stop(const uint8_t* text, int i, int length, int buffer_size) {
#if defined(__SSE2__)
  constexpr int CHUNK = 16;
  const __m128i open = _mm_set1_epi8('{');
  const __m128i close = _mm_set1_epi8('}');
  const __m128i small_a = _mm_set1_epi8('a');
  const __m128i case_bit = _mm_set1_epi8(0x20);  // 'A' with this bit set is 'a'
  while (i < length && i <= buffer_size - CHUNK) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
    const __m128i hits =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, open), _mm_cmpeq_epi8(chunk, close)),
                     _mm_cmpeq_epi8(_mm_or_si128(chunk, case_bit), small_a));
    const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
    if (mask != 0) {
      i += __builtin_ctz(mask);
      return i < length ? i : length;
    }
    i += CHUNK;
  }
  if (i > length) i = length;
#else
  (void)buffer_size;
#endif
  while (i < length && !NAME_LIST_STOPS[text[i]]) ++i;
  return i;
}

// Moves position i of the names list in the scratch buffer past the current name and the "and"
// that ends it (to the white space after the "and"), or to the end of the list.
int skip_to_next_name(StrId names, int i) {
  const uint8_t* text = scratch();
  const int length = line().scratch_length;
  const int buffer_size = static_cast<int>(line().scratch_buffer.size());
  const int first = i;
  int32_t brace_level = 0;
  while (i < length) {
    i = find_name_list_stop(text, i, length, buffer_size);
    if (i == length) break;
    const uint8_t c = text[i];
    if (c == '{') {
      ++brace_level;
      i = pass_brace_group(text, i + 1, length, brace_level);
    } else if (c == '}') {
      leave_brace_level(names, brace_level);
      ++i;
    } else {
      // An "and" ends the name when white space stands just before it on this pass: the end of a
      // brace group, a brace or the start of the pass do not count.
      const bool after_white = i > first && is_white_space(text[i - 1]);
      ++i;
      if (after_white && i + 2 < length && (text[i] == 'n' || text[i] == 'N') &&
          (text[i + 1] == 'd' || text[i + 1] == 'D') && is_white_space(text[i + 2])) {
        i += 2;
        break;
      }
    }
  }
  check_braces_closed(names, brace_level);
  return i;
}

// Breaks the name at [start, end) of the scratch buffer into tokens at white space, separators and
// commas, and notes where the commas stand.
void split_name(StrId names, int32_t n, int start, int end, SplitName& name) {
  const uint8_t* text = scratch();
  bool token_start = true;
  uint8_t separator = 0;  // the separator recorded for the next token
  auto begin_token = [&]() {
    const int32_t at = static_cast<int32_t>(name.text_length);
    name.tokens[name.token_count++] = NameToken{at, at, separator};
    // A token after an ignored third comma that directly follows a word is taken as set apart
    // by a space.
    separator = ' ';
  };
  auto add_char = [&](uint8_t c) {
    name.token_text[name.text_length++] = c;
    name.tokens[name.token_count - 1].end = static_cast<int32_t>(name.text_length);
  };
  int i = start;
  while (i < end) {
    const uint8_t c = text[i];
    if (c == ',') {
      if (name.comma_count == 2) {
        print_both(MSG_TOO_MANY_COMMAS, static_cast<long>(n));
        print_pool_string(names);
        print_both(MSG_QUOTE_MARK);
        report_execution_error();
      } else {
        name.comma_position[name.comma_count++] = name.token_count;
        separator = ',';
      }
      ++i;
      token_start = true;
    } else if (c == '{') {
      if (token_start) begin_token();
      int32_t brace_level = 0;
      do {
        if (text[i] == '{') {
          ++brace_level;
        } else if (text[i] == '}') {
          --brace_level;
        }
        add_char(text[i++]);
      } while (i < end && brace_level > 0);
      token_start = false;
    } else if (c == '}') {
      if (token_start) begin_token();
      print_both(MSG_NAME_OF, static_cast<long>(n));
      print_pool_string(names);
      print_both(MSG_NAME_NOT_BRACE_BALANCED);
      report_execution_error();
      ++i;
      token_start = false;
    } else if (is_white_space(c)) {
      if (!token_start) separator = ' ';
      ++i;
      token_start = true;
    } else if (is_separator(c)) {
      if (!token_start) separator = c;
      ++i;
      token_start = true;
    } else {
      if (token_start) begin_token();
      add_char(c);
      ++i;
      token_start = false;
    }
  }
}

// A von token is one whose first deciding letter is lower case. The run's rules say which letters
// decide (by design A to Z and a to z), and the special characters decide by their names; letters
// inside other brace groups do not count.
template <bool E>
bool is_von_token(const SplitName& name, int t) {
  const std::array<NameLetterCase, 256>& cases = g_run->name_rules.letter_case_of;
  const uint8_t* text = name.token_text;
  const int end = name.tokens[t].end;
  int p = name.tokens[t].start;
  int32_t brace_level = 0;
  while (p < end) {
    const uint8_t c = text[p];
    const NameLetterCase letter_case = letter_case_at<E>(cases, text + p);
    if (letter_case == NameLetterCase::Capital) return false;
    if (letter_case == NameLetterCase::Small) return true;
    if (c != '{') {
      p = step<E>(text, p, end);
      continue;
    }
    ++brace_level;
    ++p;
    if (p + 2 < end && text[p] == '\\') {
      ++p;
      const int name_start = p;
      while (p < end && letter_at<E>(text + p)) p = step<E>(text, p, end);
      const std::optional<SpecialChar> special =
          find_special_char(text, name_start, p - name_start);
      if (special) {
        const SpecialChar s = *special;
        return !(s == SpecialChar::OE || s == SpecialChar::AE || s == SpecialChar::AA ||
                 s == SpecialChar::O || s == SpecialChar::L);
      }
      while (p < end && brace_level > 0) {
        const NameLetterCase inner_case = letter_case_at<E>(cases, text + p);
        if (inner_case == NameLetterCase::Capital) return false;
        if (inner_case == NameLetterCase::Small) return true;
        if (text[p] == '}') {
          --brace_level;
        } else if (text[p] == '{') {
          ++brace_level;
        }
        p = step<E>(text, p, end);
      }
      return false;
    }
    p = pass_brace_group(text, p, end, brace_level);
  }
  return false;
}

// Where the von part that starts at token s ends, when the last part ends at token end: just after
// the last von token before the last token. Gives -1 when end is 0.
template <bool E>
int find_von_end(const SplitName& name, int s, int end) {
  int e = end - 1;
  while (e > s && !is_von_token<E>(name, e - 1)) --e;
  return e;
}

template <bool E>
NameParts find_parts(const SplitName& name) {
  const int t = name.token_count;
  NameParts parts;
  if (name.comma_count == 0) {
    parts.last.end = t;
    parts.jr = PartRange{t, t};
    int von_start = 0;
    while (von_start < t - 1 && !is_von_token<E>(name, von_start)) ++von_start;
    if (von_start < t - 1) {
      const int e = find_von_end<E>(name, von_start, t);
      parts.first = PartRange{0, von_start};
      parts.von = PartRange{von_start, e};
      parts.last.start = e;
    } else {
      // Without a von particle a hyphen joins the words of the last name; a tie does not.
      int k = t > 0 ? t - 1 : 0;
      while (k > 0 && name.tokens[k].separator_before == '-') --k;
      parts.first = PartRange{0, k};
      parts.von = PartRange{k, k};
      parts.last.start = k;
    }
    return parts;
  }
  const int c1 = name.comma_position[0];
  const int e = c1 > 0 ? find_von_end<E>(name, 0, c1) : 0;
  parts.von = PartRange{0, e};
  parts.last = PartRange{e, c1};
  if (name.comma_count == 1) {
    parts.jr = PartRange{c1, c1};
    parts.first = PartRange{c1, t};
  } else {
    const int c2 = name.comma_position[1];
    parts.jr = PartRange{c1, c2};
    parts.first = PartRange{c2, t};
  }
  return parts;
}

// Makes room for one more character of the result, or ends the run with the buffer overflow at
// the scratch capacity.
[[gnu::cold, gnu::noinline]] void make_result_room() {
  reserve_scratch_room(static_cast<int64_t>(line().scratch_length) + 1);
}

// Appends one character to the result in the scratch buffer. Ends the run with the buffer
// overflow when the buffer holds its capacity.
void put(uint8_t c) {
  LineBuffer& l = line();
  if (l.scratch_length >= static_cast<int32_t>(l.scratch_buffer.size())) make_result_room();
  l.scratch_buffer[l.scratch_length++] = c;
}

// True when the result from position from to position to holds at least TIE_THRESHOLD text
// characters: a special character counts one in all, every other character (braces too) one, with
// the marks that stay with it.
template <bool E>
bool has_long_text(int from, int to) {
  const uint8_t* text = scratch();
  int count = 0;
  int32_t brace_level = 0;
  int p = from;
  while (p < to && count < TIE_THRESHOLD) {
    const uint8_t c = text[p];
    p = step_cluster<E>(text, p, to);
    if (c == '{') {
      ++brace_level;
      if (brace_level == 1 && p < to && text[p] == '\\') {
        p = pass_brace_group(text, p + 1, to, brace_level);
      }
    } else if (c == '}') {
      --brace_level;
    }
    ++count;
  }
  return count >= TIE_THRESHOLD;
}

void write_full_token(const SplitName& name, int t) {
  for (int p = name.tokens[t].start; p < name.tokens[t].end; ++p) put(name.token_text[p]);
}

// The first letter of the token (an escaped one whole, and with the marks that stay with it), or
// the whole special character that comes before any letter.
template <bool E>
void write_abbreviated_token(const SplitName& name, int t) {
  const uint8_t* text = name.token_text;
  const int end = name.tokens[t].end;
  for (int p = name.tokens[t].start; p < end; p = step<E>(text, p, end)) {
    if (letter_at<E>(text + p)) {
      for (const int next = step_cluster<E>(text, p, end); p < next; ++p) put(text[p]);
      return;
    }
    if (text[p] == '{' && p + 1 < end && text[p + 1] == '\\') {
      put('{');
      put('\\');
      p += 2;
      int32_t brace_level = 1;
      while (p < end && brace_level > 0) {
        if (text[p] == '}') {
          --brace_level;
        } else if (text[p] == '{') {
          ++brace_level;
        }
        put(text[p++]);
      }
      return;
    }
  }
}

// The format string, read in place in the pool (nothing is added to the pool while the result is
// built, so the pointer stays good), and the name it is applied to.
struct FormatWalk {
  StrId format;
  const uint8_t* text;
  int length;
  const SplitName& name;
  const NameParts& parts;
};

// Passes over a nested group whose "{" is just before position p; gives the position after its
// closing "}" (or the end of the format).
int skip_nested_group(const FormatWalk& walk, int p) {
  int32_t brace_level = 1;
  return pass_brace_group(walk.text, p, walk.length, brace_level);
}

std::optional<PartRange> part_of_letter(const NameParts& parts, uint8_t letter) {
  switch (letter) {
    case 'f':
    case 'F':
      return parts.first;
    case 'v':
    case 'V':
      return parts.von;
    case 'l':
    case 'L':
      return parts.last;
    case 'j':
    case 'J':
      return parts.jr;
    default:
      return std::nullopt;
  }
}

void report_illegal_letter(const FormatWalk& walk) {
  print_both(MSG_FORMAT_STRING);
  print_pool_string(walk.format);
  print_both(MSG_ILLEGAL_LEVEL_ONE_LETTER);
  report_execution_error();
}

// What the first pass over a group found.
struct GroupPlan {
  int end = 0;          // the position after the group's closing "}"
  bool closed = false;  // false when the end of the format cut the group off
  bool written = true;
  PartRange part;     // the part its letter names
  bool full = false;  // the letter is doubled: full tokens
};

// The first pass over the group whose "{" is just before position p.
template <bool E>
GroupPlan plan_group(const FormatWalk& walk, int p) {
  GroupPlan plan;
  bool letter_found = false;
  while (p < walk.length) {
    const uint8_t c = walk.text[p];
    const bool letter = letter_at<E>(walk.text + p);
    p = step<E>(walk.text, p, walk.length);
    if (c == '}') {
      plan.closed = true;
      break;
    }
    if (c == '{') {
      p = skip_nested_group(walk, p);
    } else if (letter) {
      if (letter_found) {
        report_illegal_letter(walk);
        plan.written = false;
        continue;
      }
      letter_found = true;
      const std::optional<PartRange> part = part_of_letter(walk.parts, c);
      if (!part) {
        report_illegal_letter(walk);
        plan.written = false;
        continue;
      }
      plan.part = *part;
      if (plan.part.empty()) plan.written = false;
      if (p < walk.length && lower_char(walk.text[p]) == lower_char(c)) {
        plan.full = true;
        ++p;
      }
    }
  }
  plan.end = p;
  return plan;
}

// Writes the tokens of the part, joined by the group's own separator text[sep_start .. sep_end)
// or, when sep_start is negative, by the default separators.
template <bool E>
void write_part(const FormatWalk& walk, const GroupPlan& plan, int group_start, int sep_start,
                int sep_end) {
  for (int t = plan.part.start; t < plan.part.end; ++t) {
    if (plan.full) {
      write_full_token(walk.name, t);
    } else {
      write_abbreviated_token<E>(walk.name, t);
    }
    if (t + 1 == plan.part.end) break;
    if (sep_start >= 0) {
      for (int p = sep_start; p < sep_end; ++p) put(walk.text[p]);
      continue;
    }
    if (!plan.full) put('.');
    const uint8_t separator = walk.name.tokens[t + 1].separator_before;
    if (separator == '-' || separator == '~') {
      put(separator);
    } else if (t + 2 == plan.part.end || !has_long_text<E>(group_start, line().scratch_length)) {
      put('~');
    } else {
      put(' ');
    }
  }
}

// The second pass: writes the group whose "{" is just before position p.
template <bool E>
void write_group(const FormatWalk& walk, const GroupPlan& plan, int p) {
  const int group_start = line().scratch_length;
  int32_t brace_level = 1;
  while (brace_level > 0) {
    const uint8_t c = walk.text[p];
    if (brace_level == 1 && letter_at<E>(walk.text + p)) {
      p += plan.full ? 2 : 1;
      int sep_start = -1;
      int sep_end = -1;
      if (p < walk.length && walk.text[p] == '{') {
        sep_start = p + 1;
        p = skip_nested_group(walk, p + 1);
        sep_end = p - 1;
      }
      write_part<E>(walk, plan, group_start, sep_start, sep_end);
    } else if (c == '}') {
      --brace_level;
      ++p;
      if (brace_level > 0) put('}');
    } else if (c == '{') {
      ++brace_level;
      ++p;
      put('{');
    } else {
      for (const int next = step<E>(walk.text, p, walk.length); p < next; ++p) {
        put(walk.text[p]);
      }
    }
  }
  // A tie at the end of the group is kept after a short text only; a double tie becomes one.
  LineBuffer& l = line();
  const int end = l.scratch_length;
  if (end > 0 && l.scratch_buffer[end - 1] == '~') {
    if (end > 1 && l.scratch_buffer[end - 2] == '~') {
      --l.scratch_length;
    } else if (has_long_text<E>(group_start, end - 1)) {
      l.scratch_buffer[end - 1] = ' ';
    }
  }
}

template <bool E>
void format_name(const FormatWalk& walk) {
  line().scratch_length = 0;
  bool cut_off = false;
  int p = 0;
  while (p < walk.length) {
    const uint8_t c = walk.text[p++];
    if (c == '{') {
      const GroupPlan plan = plan_group<E>(walk, p);
      if (plan.closed && plan.written) write_group<E>(walk, plan, p);
      cut_off = !plan.closed;
      p = plan.end;
    } else if (c == '}') {
      report_unbalanced_braces(walk.format);
    } else {
      put(c);
    }
  }
  if (cut_off) report_unbalanced_braces(walk.format);
}

}  // namespace

void choose_name_rules(bool marked_capitals) {
  NameRules& rules = g_run->name_rules;
  rules = NameRules{};
  if (!marked_capitals) return;
  for (int code = 128; code < 256; ++code) {
    const auto c = static_cast<uint8_t>(code);
    if (char_length_of_code(c) != 1) {
      rules.letter_case_of[c] = NameLetterCase::ByUnicode;
    } else if (lex_class_of(c) == LexClass::Letter && lower_char(c) != c) {
      rules.letter_case_of[c] = NameLetterCase::Capital;
    } else if (lex_class_of(c) == LexClass::Letter && upper_char(c) != c) {
      rules.letter_case_of[c] = NameLetterCase::Small;
    }
  }
}

void builtin_num_names() {
  const Literal names = pop_literal();
  if (!operand_or_zero(names, LiteralType::String)) return;
  line().scratch_length = 0;
  append_to_scratch(id_of(names));
  int32_t count = 0;
  int i = 0;
  while (i < line().scratch_length) {
    i = skip_to_next_name(id_of(names), i);
    ++count;
  }
  push_integer(count);
}

void builtin_format_name() {
  const Literal format = pop_literal();
  const Literal n = pop_literal();
  const Literal names = pop_literal();
  if (!operand_or_empty_string(format, LiteralType::String)) return;
  if (!operand_or_empty_string(n, LiteralType::Integer)) return;
  if (!operand_or_empty_string(names, LiteralType::String)) return;
  const StrId list = id_of(names);
  line().scratch_length = 0;
  append_to_scratch(list);
  const int length = line().scratch_length;

  int name_start = 0;
  int name_end = 0;
  if (n.value > 0) {
    int passed = 0;
    int i = 0;
    while (passed < n.value && i < length) {
      name_start = i;
      i = skip_to_next_name(list, i);
      ++passed;
    }
    // Stopping before the end means an "and" ended the name: it ends before the white space that
    // precedes the "and".
    name_end = i < length ? i - 4 : length;
    if (passed < n.value) {
      if (n.value == 1) {
        print_both(MSG_NO_NAME);
      } else {
        print_both(MSG_TOO_FEW_NAMES, static_cast<long>(n.value));
      }
      print_pool_string(list);
      print_both(MSG_QUOTE_MARK);
      report_execution_error();
    }
  }
  while (name_end > name_start) {
    const uint8_t c = scratch()[name_end - 1];
    if (c == ',') {
      print_both(MSG_NAME_IN, static_cast<long>(n.value));
      print_pool_string(list);
      print_both(MSG_COMMA_AT_END);
      report_execution_error();
    } else if (!is_white_space(c) && !is_separator(c)) {
      break;
    }
    --name_end;
  }

  NameRoom room;
  SplitName name;
  make_name_room(room, name_end - name_start, name);
  split_name(list, n.value, name_start, name_end, name);
  const bool escapes = run_has_escapes();
  const NameParts parts = escapes ? find_parts<true>(name) : find_parts<false>(name);
  const FormatWalk walk{id_of(format), string_chars(id_of(format)), string_length(id_of(format)),
                        name, parts};
  if (escapes) {
    format_name<true>(walk);
  } else {
    format_name<false>(walk);
  }
  push_scratch_string();
}

}  // namespace varnok
