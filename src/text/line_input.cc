#include "text/line_input.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "files/platform_files.h"
#include "frame/messages.h"
#include "frame/run.h"
#include "text/char_sets.h"

namespace varnok {

namespace {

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

bool read_line(TextFile& file) {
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
    const void* line_feed = std::memchr(from, '\n', available);
    size_t count = line_feed != nullptr
                       ? static_cast<size_t>(static_cast<const uint8_t*>(line_feed) - from)
                       : available;
    const void* carriage_return = std::memchr(from, '\r', count);
    if (carriage_return != nullptr) {
      count = static_cast<size_t>(static_cast<const uint8_t*>(carriage_return) - from);
    }
    ended = line_feed != nullptr || carriage_return != nullptr;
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

bool at_end_of_file(TextFile& file) {
  if (file.stream == nullptr) return true;
  return file.block_pos == file.block_end && fill_read_block(file) == 0;
}

}  // namespace varnok
