#include "builtins/text_builtins.h"

#include <algorithm>
#include <cstring>

#include "builtins/builtin_chars.h"
#include "builtins/case_conversion.h"
#include "engine/literal_stack.h"
#include "frame/messages.h"
#include "frame/run.h"

namespace varnok {

namespace {

// The stack operations inline: the built-ins here run for most items of a body.
Literal pop() { return pop_literal(g_run->stack, g_run->pool); }
void push(int32_t value, LiteralType type) { push_literal(g_run->stack, value, type); }
void push_int(int32_t value) { push(value, LiteralType::Integer); }
void push_str(StrId s) { push(s, LiteralType::String); }
bool is_temporary(const Literal& literal) { return is_temporary_string(g_run->stack, literal); }

StringPool& pool() { return g_run->pool; }
StrId empty_string() { return g_run->names.empty_string; }
StrId id_of(const Literal& x) { return static_cast<StrId>(x.value); }

// Takes the just-released temporary string back and sets its end to the pool offset end.
void take_back_with_end(int end) {
  StringPool& p = pool();
  ++p.next_string;
  p.string_offsets[p.next_string] = static_cast<int32_t>(end);
  p.pool_used = static_cast<int32_t>(end);
}

// Appends the pool's characters at [start, start + length), those of an older string, to the
// newest string, which the caller has just taken back. The pool may grow on the way, so the
// characters are taken by position.
void extend_newest_string(int start, int length) {
  ensure_pool_room(length);
  StringPool& p = pool();
  std::memmove(p.pool_text.data() + p.pool_used, p.pool_text.data() + start,
               static_cast<size_t>(length));
  p.pool_used = static_cast<int32_t>(p.pool_used + length);
  p.string_offsets[p.next_string] = p.pool_used;
}

// Appends the pool's characters at [start, start + length) to the string being built; the caller
// has made room.
void append_pool_text(int start, int length) {
  StringPool& p = pool();
  std::memcpy(p.pool_text.data() + p.pool_used, p.pool_text.data() + start,
              static_cast<size_t>(length));
  p.pool_used = static_cast<int32_t>(p.pool_used + length);
}

void extend_with_char(uint8_t c, int count) {
  ensure_pool_room(count);
  StringPool& p = pool();
  for (int i = 0; i < count; ++i) pool_append(p, c);
  p.string_offsets[p.next_string] = p.pool_used;
}

// Walks the text characters of s as "text.length$" counts them: braces do not count, and a
// special character (a "{" at level 0 followed by a backslash, up to its matching "}") counts as
// one, and so does an escape, and a character with the marks that stay with it. Stops before a
// character once limit characters are counted. Gives the position reached, with the count and the
// brace level there.
struct TextWalk {
  int position;
  int count;
  int32_t level;
};

template <bool E>
TextWalk walk_text_of(const uint8_t* s, int length, int64_t limit) {
  TextWalk w{0, 0, 0};
  while (w.position < length && w.count < limit) {
    const uint8_t c = s[w.position];
    // A character counts with the marks that stay with it.
    w.position = c == '{' || c == '}' ? w.position + 1 : step_cluster<E>(s, w.position, length);
    if (c == '{') {
      ++w.level;
      if (w.level == 1 && w.position < length && s[w.position] == '\\') {
        w.position = pass_brace_group(s, w.position + 1, length, w.level);
        ++w.count;
      }
    } else if (c == '}') {
      if (w.level > 0) --w.level;
    } else {
      ++w.count;
    }
  }
  return w;
}

TextWalk walk_text(const uint8_t* s, int length, int64_t limit) {
  return run_has_escapes() ? walk_text_of<true>(s, length, limit)
                           : walk_text_of<false>(s, length, limit);
}

}  // namespace

void builtin_concatenate() {
  const Literal b = pop();
  const Literal a = pop();
  if (!operand_or_empty_string(b, LiteralType::String)) return;
  if (!operand_or_empty_string(a, LiteralType::String)) return;
  const bool a_temporary = is_temporary(a);
  const bool b_temporary = is_temporary(b);
  const int a_length = string_length(id_of(a));
  const int b_length = string_length(id_of(b));
  StringPool& p = pool();
  if (a_temporary && b_temporary) {
    // Their characters stand side by side: a only grows over b's.
    take_back_with_end(p.string_offsets[id_of(b) + 1]);
    push_str(id_of(a));
  } else if (a_temporary) {
    if (a_length == 0) {
      push_str(id_of(b));
      return;
    }
    take_back_newest_string();
    extend_newest_string(string_start(id_of(b)), b_length);
    push_str(id_of(a));
  } else if (b_temporary) {
    if (a_length == 0) {
      push_back_popped(b);
      return;
    }
    if (b_length == 0) {
      push_str(id_of(a));
      return;
    }
    // b was the newest string, so the pool now ends where its characters begin.
    const int b_start = p.string_offsets[id_of(b)];
    ensure_pool_room(a_length + b_length);
    std::memmove(p.pool_text.data() + b_start + a_length, p.pool_text.data() + b_start,
                 static_cast<size_t>(b_length));
    std::memcpy(p.pool_text.data() + b_start, string_chars(id_of(a)),
                static_cast<size_t>(a_length));
    p.pool_used = static_cast<int32_t>(b_start + a_length + b_length);
    push_str(commit_string());
  } else {
    if (b_length == 0) {
      push_str(id_of(a));
    } else if (a_length == 0) {
      push_str(id_of(b));
    } else {
      ensure_pool_room(a_length + b_length);
      append_pool_text(string_start(id_of(a)), a_length);
      append_pool_text(string_start(id_of(b)), b_length);
      push_str(commit_string());
    }
  }
}

void builtin_add_period() {
  const Literal s = pop();
  if (!operand_or_empty_string(s, LiteralType::String)) return;
  const int length = string_length(id_of(s));
  if (length == 0) {
    push_str(empty_string());
    return;
  }
  const uint8_t* chars = string_chars(id_of(s));
  int last = length - 1;
  while (last > 0 && chars[last] == '}') --last;
  const uint8_t c = chars[last];
  if (c == '.' || c == '?' || c == '!') {
    push_back_popped(s);
    return;
  }
  if (is_temporary(s)) {
    take_back_newest_string();
    extend_with_char('.', 1);
    push_str(id_of(s));
    return;
  }
  ensure_pool_room(length + 1);
  append_pool_text(string_start(id_of(s)), length);
  pool_append(pool(), '.');
  push_str(commit_string());
}

void builtin_substring() {
  const Literal length = pop();
  const Literal start = pop();
  const Literal s = pop();
  if (!operand_or_empty_string(length, LiteralType::Integer)) return;
  if (!operand_or_empty_string(start, LiteralType::Integer)) return;
  if (!operand_or_empty_string(s, LiteralType::String)) return;
  // Positions count characters: an escape is one, and so is a character with its marks.
  const uint8_t* chars = string_chars(id_of(s));
  const int bytes = string_length(id_of(s));
  const int64_t l = count_clusters(chars, bytes);
  const int64_t want = length.value;
  const int64_t from = start.value;
  if (want >= l && (from == 1 || from == -1)) {
    push_back_popped(s);
    return;
  }
  if (want <= 0 || from == 0 || from > l || from < -l) {
    push_str(empty_string());
    return;
  }
  const int s_start = string_start(id_of(s));
  // The piece is the m characters from character number first (from 0).
  int64_t first = 0;
  int64_t m = 0;
  if (from > 0) {
    first = from - 1;
    m = std::min(want, l - from + 1);
  } else {
    const int64_t k = -from;
    m = std::min(want, l - k + 1);
    first = l - k - m + 1;
  }
  const int begin = cluster_offset(chars, bytes, first);
  const int end = begin + cluster_offset(chars + begin, bytes - begin, m);
  if (from == 1 && is_temporary(s)) {
    take_back_with_end(s_start + end);
    push_str(id_of(s));
  } else {
    push_pool_copy(static_cast<int32_t>(s_start + begin), end - begin);
  }
}

void builtin_text_length() {
  const Literal s = pop();
  if (!operand_or_zero(s, LiteralType::String)) return;
  const int length = string_length(id_of(s));
  push_int(walk_text(string_chars(id_of(s)), length, length + 1).count);
}

void builtin_text_prefix() {
  const Literal n = pop();
  const Literal s = pop();
  if (!operand_or_empty_string(n, LiteralType::Integer)) return;
  if (!operand_or_empty_string(s, LiteralType::String)) return;
  if (n.value <= 0) {
    push_str(empty_string());
    return;
  }
  const TextWalk w = walk_text(string_chars(id_of(s)), string_length(id_of(s)), n.value);
  if (is_temporary(s)) {
    take_back_with_end(string_start(id_of(s)) + w.position);
  } else {
    ensure_pool_room(w.position);
    append_pool_text(string_start(id_of(s)), w.position);
    commit_string();
  }
  extend_with_char('}', w.level);
  push_str(static_cast<StrId>(pool().next_string - 1));
}

}  // namespace varnok
