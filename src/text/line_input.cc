#include "text/line_input.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "auxfile/aux_commands.h"
#include "files/platform_files.h"
#include "frame/history.h"
#include "frame/messages.h"
#include "frame/run.h"
#include "text/char_sets.h"
#include "text/characters.h"
#include "text/composed_form.h"
#include "text/not_utf8.h"
#include "text/text_messages.h"
#include "text/utf8.h"

namespace varnok {

namespace {

// The bytes of from[0 .. available) before the first line feed or carriage return; ended tells
// whether one was found, or whether the line goes on past the block.
size_t bytes_before_line_end(const uint8_t* from, size_t available, bool& ended) {
  const void* line_feed = std::memchr(from, '\n', available);
  size_t count = line_feed != nullptr
                     ? static_cast<size_t>(static_cast<const uint8_t*>(line_feed) - from)
                     : available;
  const void* carriage_return = std::memchr(from, '\r', count);
  if (carriage_return != nullptr) {
    count = static_cast<size_t>(static_cast<const uint8_t*>(carriage_return) - from);
  }
  ended = line_feed != nullptr || carriage_return != nullptr;
  return count;
}

void translate(uint8_t* to, const uint8_t* from, size_t count, const uint8_t* to_internal) {
  for (size_t i = 0; i < count; ++i) to[i] = to_internal[from[i]];
}

// The new size: twice the old one or more, never past the ceiling.
int32_t grown_size(int32_t old_size, int32_t length, int32_t ceiling) {
  int64_t size = static_cast<int64_t>(old_size) * 2;
  if (size < length) size = length;
  if (size > ceiling) size = ceiling;
  return static_cast<int32_t>(size);
}

}  // namespace

void grow_line_buffer(int32_t length) {
  LineBuffer& line = g_run->line;
  line.line_capacity = grown_size(line.line_capacity, length, g_run->capacities.buffer_size);
  line.buffer.resize(static_cast<size_t>(line.line_capacity) + 1 + LINE_BUFFER_SLACK);
}

void grow_scratch_buffer(int32_t length) {
  LineBuffer& line = g_run->line;
  const int32_t size = static_cast<int32_t>(line.scratch_buffer.size());
  line.scratch_buffer.resize(
      static_cast<size_t>(grown_size(size, length, g_run->capacities.scratch_capacity)));
}

bool read_8bit_line(TextFile& file) {
  LineBuffer& line = g_run->line;
  line.line_length = 0;
  if (file.stream == nullptr) return false;
  if (file.block_pos == file.block_end && fill_read_block(file) == 0) return false;
  const uint8_t* const to_internal = g_run->chars.to_internal.data();
  const uint8_t* const block = read_block(file);
  uint8_t* to = line.buffer.data();
  size_t length = 0;
  // Each pass takes the bytes of the line that the block holds; a line may go on in the next block.
  bool ended = false;
  do {
    const uint8_t* const from = block + file.block_pos;
    const size_t available = file.block_end - file.block_pos;
    const size_t count = bytes_before_line_end(from, available, ended);
    if (count > static_cast<size_t>(line.line_capacity) - length) {
      const size_t ceiling = static_cast<size_t>(g_run->capacities.buffer_size);
      if (count > ceiling - length) {
        // The line is full, as far as the buffer holds it now.
        const size_t full = std::min(ceiling, static_cast<size_t>(line.line_capacity));
        translate(to + length, from, full - length, to_internal);
        line.line_length = static_cast<int32_t>(full);
        report_buffer_overflow();
      }
      grow_line_buffer(static_cast<int32_t>(length + count));
      to = line.buffer.data();
    }
    translate(to + length, from, count, to_internal);
    length += count;
    file.block_pos += static_cast<uint32_t>(count);
  } while (!ended && fill_read_block(file) != 0);
  if (ended && block[file.block_pos++] == '\r') {
    // A carriage return and a line feed end one line, also when a block ends between them.
    if (file.block_pos < file.block_end || fill_read_block(file) != 0) {
      if (block[file.block_pos] == '\n') ++file.block_pos;
    }
  }
  while (length > 0 && is_white_space(to[length - 1])) --length;
  line.line_length = static_cast<int32_t>(length);
  return true;
}

namespace {

// Passes over a byte-order mark at the start of the file.
void skip_byte_order_mark(TextFile& file) {
  if (file.block_end - file.block_pos < sizeof BYTE_ORDER_MARK) refill_read_block_keeping(file);
  const uint8_t* const bytes = read_block(file) + file.block_pos;
  if (file.block_end - file.block_pos >= sizeof BYTE_ORDER_MARK &&
      std::memcmp(bytes, BYTE_ORDER_MARK, sizeof BYTE_ORDER_MARK) == 0) {
    file.block_pos += sizeof BYTE_ORDER_MARK;
  }
}

// Names the file being read as the messages name it elsewhere: the style file, the database file
// being read, or else the auxiliary file of the current level.
void print_name_of(const TextFile& file) {
  const FrameState& frame = g_run->frame;
  const std::vector<TextFile>& databases = frame.database_files;
  if (&file == &frame.style_file) {
    print_style_file_name();
  } else if (!databases.empty() && &file >= &databases.front() && &file <= &databases.back()) {
    print_database_name();
  } else {
    print_aux_name();
  }
}

// The first of up to sixteen bytes that the fast path cannot copy as it stands: a byte that is not
// printable ASCII (a control character, a line end, DEL, or any byte from 128 up). Gives 16 when
// all sixteen are printable ASCII. Reads sixteen bytes at p whatever it gives.
inline int first_uncopyable(const uint8_t* p) {
#if defined(__SSE2__)
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  // As signed bytes, everything from 128 up is below the blank, as the control characters are.
  const int mask = _mm_movemask_epi8(_mm_cmplt_epi8(bytes, _mm_set1_epi8(' '))) |
                   _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(0x7F)));
  return mask == 0 ? 16 : __builtin_ctz(static_cast<unsigned>(mask));
#else
  int n = 0;
  while (n < 16 && p[n] >= ' ' && p[n] < 0x7F) ++n;
  return n;
#endif
}

inline void copy_sixteen(uint8_t* to, const uint8_t* from) {
#if defined(__SSE2__)
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to),
                   _mm_loadu_si128(reinterpret_cast<const __m128i*>(from)));
#else
  std::memcpy(to, from, 16);
#endif
}

// The internal codes of a UTF-8 line as they are taken from the bytes of the file.
struct Utf8Line {
  LineBuffer& line;
  int32_t length = 0;      // internal codes taken
  bool invalid = false;    // some byte was not UTF-8
  bool composing = false;  // some character may change the line's composed form
  bool ended = false;      // a line feed or carriage return was met (and is not taken)

  // Makes room for n more codes; ends the run with the buffer overflow when the line cannot hold
  // them.
  void make_room(int32_t n) {
    if (length + n <= line.line_capacity) return;
    if (length + n > g_run->capacities.buffer_size) {
      line.line_length = length;
      report_buffer_overflow();
    }
    grow_line_buffer(length + n);
  }

  // Takes the characters of bytes[0 .. available) up to the line's end; when complete is not set
  // the bytes may end inside a character that the next block completes. Gives the bytes taken.
  size_t take(const uint8_t* bytes, size_t available, bool complete) {
    const uint8_t* const to_internal = g_run->chars.to_internal.data();
    const uint8_t* const national_of = g_run->chars.national_of_code_point.data();
    const bool printable_as_is = g_run->chars.printable_ascii_as_is;
    // Copies are kept in locals: a store of a code may alias any member.
    uint8_t* to = line.buffer.data();
    int32_t capacity = line.line_capacity;
    int32_t taken = length;
    size_t i = 0;
    while (i < available) {
      // Most of a line is printable ASCII, which reads as itself: sixteen bytes at a time are
      // copied, and as many of them taken as come before the first other byte. The copy may write
      // into the buffer's slack past the capacity, never past its end.
      if (printable_as_is) {
        while (i + 16 <= available && taken + 16 <= capacity) {
          copy_sixteen(to + taken, bytes + i);
          const int n = first_uncopyable(bytes + i);
          i += static_cast<size_t>(n);
          taken += n;
          if (n < 16) break;
        }
        if (i == available) break;
      }
      const uint8_t b = bytes[i];
      if (b < 0x80) {
        if (b == '\n' || b == '\r') {
          ended = true;
          break;
        }
        if (taken + 1 > capacity) {
          length = taken;
          make_room(1);
          to = line.buffer.data();
          capacity = line.line_capacity;
        }
        to[taken++] = to_internal[b];
        ++i;
        continue;
      }
      // A national letter is two bytes, C4 8D for c caron: taken at once, without the general
      // decoder.
      length = taken;
      if (b >= 0xC2 && b <= 0xDF && i + 1 < available && (bytes[i + 1] & 0xC0) == 0x80) {
        const uint32_t code_point = ((b & 0x1Fu) << 6) | (bytes[i + 1] & 0x3Fu);
        const uint8_t national =
            code_point < NATIONAL_CODE_POINT_LIMIT ? national_of[code_point] : uint8_t{0};
        if (national != 0) {
          make_room(1);
          line.buffer[static_cast<size_t>(length++)] = national;
          i += 2;
        } else {
          i += take_other(bytes + i, available - i, complete);
        }
      } else {
        const size_t n = take_other(bytes + i, available - i, complete);
        if (n == 0) break;  // a character cut by the block's end
        i += n;
      }
      to = line.buffer.data();
      capacity = line.line_capacity;
      taken = length;
    }
    length = taken;
    return i;
  }

  // Takes the character at bytes[0] that is neither ASCII nor a national letter in two bytes;
  // gives its bytes, 0 when the block ends inside it and may go on in the next one.
  size_t take_other(const uint8_t* bytes, size_t available, bool complete) {
    const Utf8Char c = take_utf8_char(bytes, available, complete);
    if (c.bytes == 0) return 0;
    if (c.value >= KEPT_BYTE_BASE) invalid = true;
    if (may_compose(line.composing, c.value)) composing = true;
    const uint8_t national = national_code_of(c.value);
    if (national != 0) {
      make_room(1);
      line.buffer[static_cast<size_t>(length++)] = national;
    } else {
      make_room(ESCAPE_LENGTH);
      write_escape(c.value, line.buffer.data() + length);
      length += ESCAPE_LENGTH;
    }
    return static_cast<size_t>(c.bytes);
  }
};

// Puts the line taken in Unicode's composed form, where a character of it may change that.
[[gnu::cold, gnu::noinline]] void compose_line(Utf8Line& taken) {
  LineBuffer& line = taken.line;
  std::vector<uint8_t>& composed = line.composed_codes;
  if (!compose_codes(line.buffer.data(), taken.length, composed)) return;
  // The composed form is mostly shorter; a character that decomposes into more stays longer.
  const auto n = static_cast<int32_t>(composed.size());
  if (n > taken.length) taken.make_room(n - taken.length);
  std::copy(composed.begin(), composed.end(), line.buffer.begin());
  taken.length = n;
}

// Ends a line taken under UTF-8: its composed form, its trailing white space removed, and the
// warning for bytes that are not UTF-8, which are noted with the file.
void end_utf8_line(TextFile& file, Utf8Line& taken) {
  LineBuffer& line = taken.line;
  ++file.lines_read;
  if (taken.invalid) note_line_not_utf8(file, line.buffer.data(), taken.length);
  if (taken.composing) compose_line(taken);
  const uint8_t* const to = line.buffer.data();
  int32_t length = taken.length;
  while (length > 0 && is_white_space(to[length - 1])) --length;
  line.line_length = length;
  if (taken.invalid) {
    print_both(MSG_INVALID_UTF8);
    print_both(MSG_INVALID_UTF8_LINE_OF_FILE, static_cast<long>(file.lines_read));
    print_name_of(file);
    note_warning();
  }
}

// Reads a line of a database that is read in the 8-bit set of "--bib-encoding": ASCII and each
// national letter of the set become their internal codes, and every other byte is kept as one that
// is not UTF-8 is. No such line needs composing.
bool read_bib_encoding_line(TextFile& file) {
  Utf8Line taken{g_run->line};
  const uint8_t* const to_internal = g_run->chars.to_internal.data();
  const uint8_t* const letters = g_run->chars.bib_encoding_letters.data();
  do {
    const uint8_t* const block = read_block(file);
    uint32_t i = file.block_pos;
    for (; i < file.block_end; ++i) {
      const uint8_t b = block[i];
      if (b == '\n' || b == '\r') {
        taken.ended = true;
        break;
      }
      const uint8_t code = b < 0x80 ? to_internal[b] : letters[b];
      if (code != 0) {
        taken.make_room(1);
        taken.line.buffer[static_cast<size_t>(taken.length++)] = code;
      } else {
        taken.make_room(ESCAPE_LENGTH);
        write_escape(KEPT_BYTE_BASE + b, taken.line.buffer.data() + taken.length);
        taken.length += ESCAPE_LENGTH;
        taken.invalid = true;
      }
    }
    file.block_pos = i;
  } while (!taken.ended && fill_read_block(file) != 0);
  if (taken.ended && read_block(file)[file.block_pos++] == '\r') {
    if (file.block_pos < file.block_end || fill_read_block(file) != 0) {
      if (read_block(file)[file.block_pos] == '\n') ++file.block_pos;
    }
  }
  end_utf8_line(file, taken);
  return true;
}

bool read_utf8_line(TextFile& file) {
  LineBuffer& line = g_run->line;
  line.line_length = 0;
  if (file.stream == nullptr) return false;
  if (file.block_pos == file.block_end && fill_read_block(file) == 0) return false;
  if (file.lines_read == 0) {
    skip_byte_order_mark(file);
    if (file.block_pos == file.block_end && fill_read_block(file) == 0) return false;
  }
  if (file.in_bib_encoding) return read_bib_encoding_line(file);
  Utf8Line taken{line};
  while (true) {
    const uint8_t* const from = read_block(file) + file.block_pos;
    const size_t available = file.block_end - file.block_pos;
    file.block_pos += static_cast<uint32_t>(taken.take(from, available, false));
    if (taken.ended) break;
    // The line goes on in the next block; the bytes of a character the block cut move along.
    if (refill_read_block_keeping(file) == 0) {
      // The file ends inside the last line, which has no line end: a character cut short there is
      // not UTF-8.
      taken.take(read_block(file) + file.block_pos, file.block_end - file.block_pos, true);
      file.block_pos = file.block_end;
      break;
    }
  }
  if (taken.ended) {
    const uint8_t* const block = read_block(file);
    if (block[file.block_pos++] == '\r') {
      if (file.block_pos < file.block_end || fill_read_block(file) != 0) {
        if (read_block(file)[file.block_pos] == '\n') ++file.block_pos;
      }
    }
  }
  end_utf8_line(file, taken);
  return true;
}

}  // namespace

void choose_line_reader(CodePage code_page) {
  g_run->line.line_reader = code_page == CodePage::Utf8 ? read_utf8_line : read_8bit_line;
}

bool read_line(TextFile& file) { return g_run->line.line_reader(file); }

bool at_end_of_file(TextFile& file) {
  if (file.stream == nullptr) return true;
  return file.block_pos == file.block_end && fill_read_block(file) == 0;
}

bool read_whole_file_as_utf8(TextFile& file) {
  if (file.stream == nullptr) return true;
  fill_read_block(file);
  while (true) {
    const uint8_t* const bytes = read_block(file);
    uint32_t i = file.block_pos;
    while (i < file.block_end) {
      if (bytes[i] < 0x80) {
        ++i;
        continue;
      }
      const Utf8Char c = take_utf8_char(bytes + i, file.block_end - i, false);
      if (c.bytes == 0) break;  // a character that the next block may complete
      if (c.value >= KEPT_BYTE_BASE) return false;
      i += static_cast<uint32_t>(c.bytes);
    }
    file.block_pos = i;
    // At the end of the file a character cut short is not UTF-8.
    if (refill_read_block_keeping(file) == 0) return file.block_pos == file.block_end;
  }
}

}  // namespace varnok
