#include "files/platform_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "frame/run.h"
#include "text/characters.h"
#include "text/external_text.h"
#include "text/utf8.h"

namespace varnok {

namespace {
constexpr int SYSTEM_NAME_SIZE = 4096;
}  // namespace

void to_system_name(char* destination, int size, const char* name) {
  int from = 0;
  const char first = name[0];
  if (((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z')) && name[1] == ':')
    from = 2;
  // A UTF-8 run names its files in UTF-8, as they are written on the disk; an 8-bit run hands the
  // internal codes over as they are.
  const bool utf8 = g_run != nullptr && g_run->chars.code_page == CodePage::Utf8;
  int to = 0;
  while (name[from] != '\0' && to < size - 1) {
    const uint8_t* at = reinterpret_cast<const uint8_t*>(name + from);
    // An escape cut short by the shortening of a name is handed over byte by byte.
    const int codes = utf8 ? char_length_at(at) : 1;
    bool whole = true;
    for (int k = 1; k < codes; ++k) whole = whole && name[from + k] != '\0';
    if (!utf8 || at[0] < 128 || !whole) {
      destination[to++] = name[from] == '\\' ? '/' : name[from];
      ++from;
      continue;
    }
    const ExternalChar external = external_char_at(at);
    const int length = static_cast<int>(std::strlen(external.text));
    if (to + length > size - 1) break;
    std::memcpy(destination + to, external.text, static_cast<size_t>(length));
    to += length;
    from += codes;
  }
  destination[to] = '\0';
}

std::string from_system_name(const char* name) {
  if (g_run == nullptr || g_run->chars.code_page != CodePage::Utf8) return name;
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(name);
  const size_t length = std::strlen(name);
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

bool path_exists(const char* name) {
  char system_name[SYSTEM_NAME_SIZE];
  to_system_name(system_name, SYSTEM_NAME_SIZE, name);
  struct stat info;
  return stat(system_name, &info) == 0;
}

bool open_file_for_reading(TextFile& file, const char* name) {
  char system_name[SYSTEM_NAME_SIZE];
  to_system_name(system_name, SYSTEM_NAME_SIZE, name);
  FILE* stream = std::fopen(system_name, "rb");
  if (stream == nullptr) return false;
  struct stat info;
  if (fstat(fileno(stream), &info) != 0 || S_ISDIR(info.st_mode)) {
    std::fclose(stream);
    return false;
  }
  // The file is read in blocks of our own; a buffer of the stream would only copy them once more.
  std::setvbuf(stream, nullptr, _IONBF, 0);
  file.stream = stream;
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

bool open_file_for_writing(TextFile& file, const char* name) {
  char system_name[SYSTEM_NAME_SIZE];
  to_system_name(system_name, SYSTEM_NAME_SIZE, name);
  FILE* stream = std::fopen(system_name, "wb");
  if (stream == nullptr) return false;
  file.stream = stream;
  return true;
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

bool real_directory_path(char* destination, int size, const char* directory) {
  char system_name[SYSTEM_NAME_SIZE];
  to_system_name(system_name, SYSTEM_NAME_SIZE, directory);
  char resolved[PATH_MAX];
  if (realpath(system_name, resolved) == nullptr) return false;
  struct stat info;
  if (stat(resolved, &info) != 0 || !S_ISDIR(info.st_mode)) return false;
  const std::string internal = from_system_name(resolved);
  if (internal.size() + 1 > static_cast<size_t>(size)) return false;
  std::memcpy(destination, internal.c_str(), internal.size() + 1);
  return true;
}

bool running_program_path(std::string& path) {
  char buffer[SYSTEM_NAME_SIZE];
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
  if (length <= 0 || length >= static_cast<ssize_t>(sizeof buffer)) return false;
  path.assign(buffer, static_cast<size_t>(length));
  return true;
}

bool same_open_file(const TextFile& a, const TextFile& b) {
  if (a.stream == nullptr || b.stream == nullptr) return false;
  struct stat a_info;
  struct stat b_info;
  if (fstat(fileno(a.stream), &a_info) != 0 || fstat(fileno(b.stream), &b_info) != 0) return false;
  return a_info.st_dev == b_info.st_dev && a_info.st_ino == b_info.st_ino;
}

}  // namespace varnok
