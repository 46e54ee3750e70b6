#include "files/file_names.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "files/files_messages.h"
#include "files/platform_files.h"
#include "frame/messages.h"
#include "frame/run.h"
#include "text/characters.h"

namespace varnok {

namespace {

FileNames& names() { return g_run->file_names; }

bool ends_name(char c) { return c == '\0' || c == ' '; }
bool is_separator(char c) { return c == '/' || c == '\\'; }

int32_t file_name_size() { return g_run->capacities.file_name_size; }

bool long_names() { return g_run->frame.options.long_names; }

constexpr int SYSTEM_PATH_LIMIT = 4095;  // characters of a path the system reports

// Makes the buffer hold a name of length characters, length being within the file-name size.
void reserve_file_name(int32_t length) {
  if (length > file_name_capacity()) grow_file_name_buffer(length);
}

}  // namespace

int32_t file_name_capacity() { return static_cast<int32_t>(names().file_name_buffer.size()) - 2; }

void grow_file_name_buffer(int32_t length) {
  std::vector<uint8_t>& buffer = names().file_name_buffer;
  int32_t capacity = file_name_capacity() * 2;
  if (capacity < length) capacity = length;
  if (capacity > file_name_size()) capacity = file_name_size();
  // The old terminator becomes a blank position; a new one follows the last.
  buffer.back() = ' ';
  buffer.resize(static_cast<size_t>(capacity) + 2, ' ');
  buffer.back() = 0;
}

int short_name_size() {
  return g_run->capacities.large_tables || long_names() ? file_name_size() + 1 : FILE_NAME_SIZE;
}

void start_file_name(StrId s) {
  const int length = string_length(s);
  if (length > file_name_size()) {
    print_both(MSG_FILE_EQUALS);
    print_pool_string(s);
    print_both(MSG_NAME_COMMA);
    report_file_name_overflow(static_cast<unsigned>(file_name_size()));
  }
  reserve_file_name(length);
  FileNames& n = names();
  std::memcpy(n.file_name_buffer.data() + 1, string_chars(s), static_cast<size_t>(length));
  n.file_name_length = length;
}

void start_file_name_from_text(const char* name, int length) {
  reserve_file_name(length);
  FileNames& n = names();
  std::memcpy(n.file_name_buffer.data() + 1, name, static_cast<size_t>(length));
  n.file_name_length = length;
}

void append_file_extension(StrId x) {
  FileNames& n = names();
  const int length = string_length(x);
  if (n.file_name_length + length > file_name_size()) {
    const int32_t capacity = file_name_capacity();
    std::vector<char> content(static_cast<size_t>(capacity) + 1);
    std::memcpy(content.data(), n.file_name_buffer.data() + 1, static_cast<size_t>(capacity));
    content[static_cast<size_t>(capacity)] = '\0';
    print_both(MSG_FILE_WITH_EXTENSION, content.data());
    print_pool_string(x);
    print_both(MSG_NAME_COMMA);
    report_file_name_overflow(static_cast<unsigned>(file_name_size()));
  }
  reserve_file_name(n.file_name_length + length);
  std::memcpy(n.file_name_buffer.data() + 1 + n.file_name_length, string_chars(x),
              static_cast<size_t>(length));
  n.file_name_length += length;
  const int32_t capacity = file_name_capacity();
  for (int i = n.file_name_length + 1; i <= capacity; ++i) n.file_name_buffer[i] = ' ';
}

void set_file_name(const char* name, int length) {
  if (length > file_name_size()) length = file_name_size();
  reserve_file_name(length);
  FileNames& n = names();
  std::memcpy(n.file_name_buffer.data() + 1, name, static_cast<size_t>(length));
  const int32_t capacity = file_name_capacity();
  for (int i = length + 1; i <= capacity; ++i) n.file_name_buffer[i] = ' ';
  n.file_name_length = length;
}

void file_name_text(char* destination) {
  const FileNames& n = names();
  std::memcpy(destination, n.file_name_buffer.data() + 1, static_cast<size_t>(n.file_name_length));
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
  // Characters are counted, not codes: under UTF-8 an escaped character is kept or dropped whole
  // (no code of an escape is a blank, a dot or a separator).
  auto copy_part = [&](int limit, bool dot_ends) {
    int count = 0;
    while (!ends_name(source[i]) && !is_separator(source[i]) && !(dot_ends && source[i] == '.')) {
      int codes = char_length_at(reinterpret_cast<const uint8_t*>(source + i));
      for (int k = 1; k < codes; ++k) {
        if (source[i + k] == '\0') codes = k;
      }
      for (int k = 0; k < codes; ++k) {
        if (count < limit) put(source[i + k]);
      }
      ++count;
      i += codes;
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
  std::vector<char> name(static_cast<size_t>(names().file_name_length) + 1);
  file_name_text(name.data());
  if (long_names()) {
    // The name whole, blanks included: "Diplomova prace/prace.aux" is one name.
    const int length = std::min(names().file_name_length, size - 1);
    std::memcpy(destination, name.data(), static_cast<size_t>(length));
    destination[length] = '\0';
  } else {
    to_short_name(destination, size, name.data());
  }
}

bool open_for_reading(TextFile& file) {
  std::vector<char> short_name(static_cast<size_t>(short_name_size()));
  short_file_name(short_name.data(), short_name_size());
  return open_input_file(file, short_name.data());
}

bool open_for_writing(TextFile& file) {
  std::vector<char> short_name(static_cast<size_t>(short_name_size()));
  short_file_name(short_name.data(), short_name_size());
  return open_file_for_writing(file, short_name.data());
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
  std::vector<char> name(static_cast<size_t>(names().file_name_length) + 1);
  file_name_text(name.data());
  // The name as the system was given it: in a UTF-8 run, its UTF-8.
  std::vector<char> shown(static_cast<size_t>(names().file_name_length) * 4 + 1);
  to_system_name(shown.data(), static_cast<int>(shown.size()), name.data());
  print_terminal(MSG_CANNOT_OPEN_NAME, shown.data());
}

void report_folder_looked_in() {
  // The name as it was opened: a designed run cuts it at a blank and shortens it.
  std::vector<char> text(static_cast<size_t>(short_name_size()));
  short_file_name(text.data(), short_name_size());
  const std::string name = text.data();
  const size_t separator = name.find_last_of("/\\");
  std::string folder = separator == std::string::npos ? "." : name.substr(0, separator);
  if (folder.empty()) folder = name.substr(0, 1);  // the root
  const bool absolute = is_separator(name[0]) || (name.size() > 1 && name[1] == ':');
  std::vector<char> found(SYSTEM_PATH_LIMIT + 1);
  std::string shown_folder;
  if (real_directory_path(found.data(), static_cast<int>(found.size()), folder.c_str())) {
    shown_folder = found.data();
  } else if (!absolute &&
             real_directory_path(found.data(), static_cast<int>(found.size()), ".")) {
    // A folder that is not there, named from the current one.
    shown_folder = std::string(found.data()) + "/" + folder;
  } else {
    shown_folder = folder;
  }
  std::vector<char> shown(shown_folder.size() * 4 + 1);
  to_system_name(shown.data(), static_cast<int>(shown.size()), shown_folder.c_str());
  print_terminal(MSG_FOLDER_LOOKED_IN, shown.data());
}

}  // namespace varnok
