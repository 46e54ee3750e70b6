#include "files/platform_files.h"

#include <cstdio>
#include <cstring>

#include "text/characters.h"
#include "text/utf8.h"

namespace varnok {

std::string internal_from_utf8(const char* name, size_t length) {
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(name);
  std::string internal;
  uint8_t codes[ESCAPE_LENGTH];
  for (size_t i = 0; i < length;) {
    const Utf8Char c = take_utf8_char(bytes + i, length - i, true);
    const int count = encode_code_point(c.value, codes);
    internal.append(reinterpret_cast<const char*>(codes), static_cast<size_t>(count));
    i += static_cast<size_t>(c.bytes);
  }
  return internal;
}

void adopt_read_stream(TextFile& file, FILE* stream) {
  // The file is read in blocks of our own; a buffer of the stream would only copy them once more.
  std::setvbuf(stream, nullptr, _IONBF, 0);
  file.stream = stream;
  file.block_pos = 0;
  file.block_end = 0;
  file.lines_read = 0;
  file.in_bib_encoding = false;
}

bool rewind_read_file(TextFile& file) {
  if (file.stream == nullptr || std::fseek(file.stream, 0, SEEK_SET) != 0) return false;
  file.block_pos = 0;
  file.block_end = 0;
  file.lines_read = 0;
  return true;
}

uint32_t fill_read_block(TextFile& file) {
  file.block_pos = 0;
  file.block_end = 0;
  if (file.stream == nullptr) return 0;
  const size_t size = file.lent_block != nullptr ? file.lent_block_size : file.own_block.size();
  file.block_end = static_cast<uint32_t>(std::fread(read_block(file), 1, size, file.stream));
  return file.block_end;
}

uint32_t refill_read_block_keeping(TextFile& file) {
  if (file.stream == nullptr) return 0;
  uint8_t* const block = read_block(file);
  const uint32_t pending = file.block_end - file.block_pos;
  std::memmove(block, block + file.block_pos, pending);
  file.block_pos = 0;
  file.block_end = pending;
  const size_t size = file.lent_block != nullptr ? file.lent_block_size : file.own_block.size();
  const auto got =
      static_cast<uint32_t>(std::fread(block + pending, 1, size - pending, file.stream));
  file.block_end += got;
  return got;
}

void lend_read_block(TextFile& file, uint8_t* block, uint32_t size) {
  const uint32_t pending = file.block_end - file.block_pos;
  std::memmove(block, read_block(file) + file.block_pos, pending);
  file.lent_block = block;
  file.lent_block_size = size;
  file.block_pos = 0;
  file.block_end = pending;
}

void close_file(TextFile& file) {
  file.lent_block = nullptr;
  file.lent_block_size = 0;
  file.block_pos = 0;
  file.block_end = 0;
  if (file.stream == nullptr) return;
  std::fclose(file.stream);
  file.stream = nullptr;
}

bool close_output_file(TextFile& file) {
  if (file.stream == nullptr) return true;
  bool written = std::fflush(file.stream) == 0 && std::ferror(file.stream) == 0;
  if (std::fclose(file.stream) != 0) written = false;
  file.stream = nullptr;
  return written;
}

}  // namespace varnok
