#include "files/platform_files.h"

#include <cstring>

namespace varnok {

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
