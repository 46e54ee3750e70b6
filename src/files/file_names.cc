#include "files/file_names.h"

#include <cstring>

#include "files/files_messages.h"
#include "files/platform_files.h"
#include "frame/messages.h"
#include "frame/run.h"

namespace varnok {

namespace {

FileNames& names() { return g_run->file_names; }

bool ends_name(char c) { return c == '\0' || c == ' '; }
bool is_separator(char c) { return c == '/' || c == '\\'; }

}  // namespace

void start_file_name(StrId s) {
  const int length = string_length(s);
  if (length > FILE_NAME_SIZE) {
    print_both(MSG_FILE_EQUALS);
    print_pool_string(s);
    print_both(MSG_NAME_COMMA);
    report_file_name_overflow(FILE_NAME_SIZE);
  }
  FileNames& n = names();
  std::memcpy(n.file_name_buffer.data() + 1, string_chars(s), static_cast<size_t>(length));
  n.file_name_length = static_cast<uint8_t>(length);
}

void start_file_name_from_text(const char* name, int length) {
  FileNames& n = names();
  std::memcpy(n.file_name_buffer.data() + 1, name, static_cast<size_t>(length));
  n.file_name_length = static_cast<uint8_t>(length);
}

void append_file_extension(StrId x) {
  FileNames& n = names();
  const int length = string_length(x);
  if (n.file_name_length + length > FILE_NAME_SIZE) {
    char content[FILE_NAME_SIZE + 1];
    std::memcpy(content, n.file_name_buffer.data() + 1, FILE_NAME_SIZE);
    content[FILE_NAME_SIZE] = '\0';
    print_both(MSG_FILE_WITH_EXTENSION, content);
    print_pool_string(x);
    print_both(MSG_NAME_COMMA);
    report_file_name_overflow(FILE_NAME_SIZE);
  }
  std::memcpy(n.file_name_buffer.data() + 1 + n.file_name_length, string_chars(x),
              static_cast<size_t>(length));
  n.file_name_length = static_cast<uint8_t>(n.file_name_length + length);
  for (int i = n.file_name_length + 1; i <= FILE_NAME_SIZE; ++i) n.file_name_buffer[i] = ' ';
}

void set_file_name(const char* name, int length) {
  FileNames& n = names();
  if (length > FILE_NAME_SIZE) length = FILE_NAME_SIZE;
  std::memcpy(n.file_name_buffer.data() + 1, name, static_cast<size_t>(length));
  for (int i = length + 1; i <= FILE_NAME_SIZE; ++i) n.file_name_buffer[i] = ' ';
  n.file_name_length = static_cast<uint8_t>(length);
}

void file_name_text(char* destination) {
  const FileNames& n = names();
  std::memcpy(destination, n.file_name_buffer.data() + 1, n.file_name_length);
  destination[n.file_name_length] = '\0';
}

void to_short_name(char* destination, int size, const char* source) {
  int out = 0;
  auto put = [&](char c) {
    if (out < size - 1) destination[out++] = c;
  };
  // Copies at most limit of the characters up to the first one that stop() accepts, skipping the
  // rest, and leaves i at that character.
  int i = 0;
  auto copy_part = [&](int limit, bool dot_ends) {
    int count = 0;
    while (!ends_name(source[i]) && !is_separator(source[i]) && !(dot_ends && source[i] == '.')) {
      if (count < limit) put(source[i]);
      ++count;
      ++i;
    }
  };
  if (source[0] != '\0' && source[1] == ':') {
    put(source[0]);
    put(source[1]);
    i = 2;
  }
  while (!ends_name(source[i])) {
    copy_part(8, true);
    if (ends_name(source[i])) break;
    const char ending = source[i++];
    put(ending);
    if (ending != '.') continue;
    copy_part(3, false);
    if (ends_name(source[i])) break;
    put(source[i++]);
  }
  destination[out] = '\0';
}

void short_file_name(char* destination, int size) {
  char name[FILE_NAME_SIZE + 1];
  file_name_text(name);
  to_short_name(destination, size, name);
}

bool open_for_reading(TextFile& file) {
  char short_name[FILE_NAME_SIZE];
  short_file_name(short_name, FILE_NAME_SIZE);
  return open_input_file(file, short_name);
}

bool open_for_writing(TextFile& file) {
  char short_name[FILE_NAME_SIZE];
  short_file_name(short_name, FILE_NAME_SIZE);
  return open_file_for_writing(file, short_name);
}

bool open_input_file(TextFile& file, const char* name) {
  if (!open_file_for_reading(file, name)) return false;
  const FrameState& frame = g_run->frame;
  if (same_open_file(file, frame.log_file) || same_open_file(file, frame.bbl_file)) {
    close_file(file);
    return false;
  }
  return true;
}

void report_name_too_long(const char* name, int length) {
  print_terminal(MSG_NAME_TOO_LONG, length, name);
}

void report_cannot_open_name() {
  char name[FILE_NAME_SIZE + 1];
  file_name_text(name);
  print_terminal(MSG_CANNOT_OPEN_NAME, name);
}

}  // namespace varnok
