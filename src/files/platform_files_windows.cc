// The layer over Windows: every name reaches the system through its UTF-16 calls, converted from
// the UTF-8 of a system name; a drive letter is a drive, and "C:\...", "C:/..." and
// "\\server\share\..." are absolute names.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "files/platform_files.h"
#include "frame/run.h"
#include "text/characters.h"
#include "text/external_text.h"
#include "text/utf8.h"

namespace varnok {

namespace {

constexpr int SYSTEM_NAME_SIZE = 4096;
constexpr wchar_t REPLACEMENT = 0xFFFD;

bool is_drive_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool utf8_run() { return g_run != nullptr && g_run->chars.code_page == CodePage::Utf8; }

// UTF-16 from UTF-8; a byte that is not UTF-8 (only a name typed at the prompt has one) becomes
// the replacement character, which no name on the disk holds.
std::wstring wide_from_utf8(const char* text, size_t length) {
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(text);
  std::wstring wide;
  for (size_t i = 0; i < length;) {
    const Utf8Char c = take_utf8_char(bytes + i, length - i, true);
    i += static_cast<size_t>(c.bytes);
    uint32_t value = c.value >= KEPT_BYTE_BASE ? REPLACEMENT : c.value;
    if (value >= 0x10000) {
      value -= 0x10000;
      wide += static_cast<wchar_t>(0xD800 + (value >> 10));
      wide += static_cast<wchar_t>(0xDC00 + (value & 0x3FF));
    } else {
      wide += static_cast<wchar_t>(value);
    }
  }
  return wide;
}
std::wstring wide_from_utf8(const std::string& text) {
  return wide_from_utf8(text.data(), text.size());
}

// UTF-8 from UTF-16; a surrogate without its pair becomes the replacement character.
std::string utf8_from_wide(const wchar_t* wide, size_t length) {
  std::string text;
  for (size_t i = 0; i < length; ++i) {
    uint32_t value = static_cast<uint16_t>(wide[i]);
    if (value >= 0xD800 && value <= 0xDBFF && i + 1 < length &&
        static_cast<uint16_t>(wide[i + 1]) >= 0xDC00 &&
        static_cast<uint16_t>(wide[i + 1]) <= 0xDFFF) {
      value = 0x10000 + ((value - 0xD800) << 10) + (static_cast<uint16_t>(wide[i + 1]) - 0xDC00);
      ++i;
    } else if (value >= 0xD800 && value <= 0xDFFF) {
      value = REPLACEMENT;
    }
    uint8_t bytes[UTF8_MAX_BYTES];
    text.append(reinterpret_cast<const char*>(bytes),
                static_cast<size_t>(encode_utf8(value, bytes)));
  }
  return text;
}
std::string utf8_from_wide(const std::wstring& wide) {
  return utf8_from_wide(wide.data(), wide.size());
}

// The UTF-16 name of a name the run holds.
std::wstring wide_name(const char* name) {
  std::vector<char> system_name(std::strlen(name) * UTF8_MAX_BYTES + 1);
  to_system_name(system_name.data(), static_cast<int>(system_name.size()), name);
  return wide_from_utf8(system_name.data(), std::strlen(system_name.data()));
}

// The code point an internal code of an 8-bit run stands for: ASCII and the national letters by
// the character set's tables, any other code as the Latin-1 character of its value.
uint32_t code_point_of_code(uint8_t code) {
  if (code < 128 || g_run == nullptr) return code;
  const uint32_t code_point = g_run->chars.code_point_of[code];
  return code_point != 0 ? code_point : code;
}

// The internal code of a code point in an 8-bit run, the reverse of code_point_of_code; false
// when the character set has none.
bool code_of_code_point(uint32_t code_point, uint8_t& code) {
  if (code_point < 128) {
    code = static_cast<uint8_t>(code_point);
    return true;
  }
  if (g_run == nullptr) return false;
  const CharTables& t = g_run->chars;
  if (code_point < NATIONAL_CODE_POINT_LIMIT && t.national_of_code_point[code_point] != 0) {
    code = t.national_of_code_point[code_point];
    return true;
  }
  if (code_point <= 0xFF && t.code_point_of[code_point] == 0) {
    code = static_cast<uint8_t>(code_point);
    return true;
  }
  return false;
}

// The run's form of a system name; false when a character of it has no code in an 8-bit run's
// character set (it is then given as "?").
bool held_name(const char* name, size_t length, std::string& held) {
  if (utf8_run() || g_run == nullptr) {
    held = from_system_name(name, length);
    return true;
  }
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(name);
  held.clear();
  bool whole = true;
  for (size_t i = 0; i < length;) {
    const Utf8Char c = take_utf8_char(bytes + i, length - i, true);
    i += static_cast<size_t>(c.bytes);
    uint8_t code = 0;
    if (c.value >= KEPT_BYTE_BASE) {
      code = static_cast<uint8_t>(c.value - KEPT_BYTE_BASE);
    } else if (!code_of_code_point(c.value, code)) {
      code = '?';
      whole = false;
    }
    held += static_cast<char>(code);
  }
  return whole;
}

// Whether the last part of a UTF-16 name, up to its first dot (blanks before the dot do not count,
// as Windows drops them), is a device of the system.
bool is_device_part(const std::wstring& name) {
  size_t start = name.find_last_of(L"/\\:");
  start = start == std::wstring::npos ? 0 : start + 1;
  size_t end = name.find(L'.', start);
  if (end == std::wstring::npos) end = name.size();
  while (end > start && name[end - 1] == L' ') --end;
  std::wstring part = name.substr(start, end - start);
  for (wchar_t& c : part) {
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
  }
  for (const wchar_t* device : {L"AUX", L"CON", L"NUL", L"PRN"}) {
    if (part == device) return true;
  }
  return part.size() == 4 && (part.compare(0, 3, L"COM") == 0 || part.compare(0, 3, L"LPT") == 0) &&
         part[3] >= L'1' && part[3] <= L'9';
}

DWORD attributes_of(const char* name) {
  const std::wstring wide = wide_name(name);
  if (is_device_part(wide)) return INVALID_FILE_ATTRIBUTES;
  return GetFileAttributesW(wide.c_str());
}

HANDLE handle_of(FILE* stream) { return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream))); }

}  // namespace

void to_system_name(char* destination, int size, const char* name) {
  const bool utf8 = utf8_run();
  int from = 0;
  int to = 0;
  while (name[from] != '\0' && to < size - 1) {
    const uint8_t* at = reinterpret_cast<const uint8_t*>(name + from);
    if (at[0] < 128) {
      destination[to++] = name[from++];
      continue;
    }
    uint8_t bytes[8];
    int length = 0;
    int codes = 1;
    if (utf8) {
      // An escape cut short by the shortening of a name is handed over byte by byte.
      codes = char_length_at(at);
      bool whole = true;
      for (int k = 1; k < codes; ++k) whole = whole && name[from + k] != '\0';
      if (!whole) {
        codes = 1;
        length = encode_utf8(REPLACEMENT, bytes);
      } else {
        const ExternalChar external = external_char_at(at);
        length = static_cast<int>(std::strlen(external.text));
        std::memcpy(bytes, external.text, static_cast<size_t>(length));
      }
    } else {
      length = encode_utf8(code_point_of_code(at[0]), bytes);
    }
    if (to + length > size - 1) break;
    std::memcpy(destination + to, bytes, static_cast<size_t>(length));
    to += length;
    from += codes;
  }
  destination[to] = '\0';
}

std::string from_system_name(const char* name) { return from_system_name(name, std::strlen(name)); }

std::string from_system_name(const char* name, size_t length) {
  if (g_run != nullptr && !utf8_run()) {
    std::string held;
    held_name(name, length, held);
    return held;
  }
  if (g_run == nullptr) return std::string(name, length);
  return internal_from_utf8(name, length);
}

std::string internal_given_name(const char* name, size_t length) {
  return from_system_name(name, length);
}

std::vector<std::string> start_process(int argc, char** argv) {
  std::vector<std::string> arguments;
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) {
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
  }
  for (int i = 1; i < count; ++i) arguments.push_back(utf8_from_wide(wide[i], wcslen(wide[i])));
  LocalFree(wide);
  return arguments;
}

bool system_variable(const char* name, std::string& value) {
  const wchar_t* found = _wgetenv(wide_from_utf8(name, std::strlen(name)).c_str());
  if (found == nullptr) return false;
  value = utf8_from_wide(found, wcslen(found));
  return true;
}

bool is_system_separator(char c) { return c == '/' || c == '\\'; }

size_t system_root_length(const std::string& name) {
  if (name.size() >= 3 && is_drive_letter(name[0]) && name[1] == ':' &&
      is_system_separator(name[2])) {
    return 3;
  }
  if (name.size() >= 2 && is_system_separator(name[0]) && is_system_separator(name[1])) {
    // "\\server\share\": the server's name and the share's, each up to its separator.
    size_t at = 2;
    for (int part = 0; part < 2; ++part) {
      while (at < name.size() && !is_system_separator(name[at])) ++at;
      if (at < name.size()) ++at;
    }
    return at;
  }
  return 0;
}

char installation_list_separator() { return ';'; }
bool installation_lists_search_below() { return true; }

bool is_device_name(const char* name) { return is_device_part(wide_from_utf8(name, std::strlen(name))); }

namespace {

// The names in a directory of the entries that are directories, or of those that are files.
std::vector<std::string> directory_entries(const std::string& directory, bool directories) {
  std::vector<std::string> names;
  std::wstring pattern = wide_from_utf8(directory);
  if (!pattern.empty() && pattern.back() != L'\\' && pattern.back() != L'/') pattern += L'\\';
  pattern += L'*';
  WIN32_FIND_DATAW entry;
  HANDLE listing = FindFirstFileW(pattern.c_str(), &entry);
  if (listing == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring name = entry.cFileName;
    if (name == L"." || name == L"..") continue;
    if (((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) == directories) {
      names.push_back(utf8_from_wide(name));
    }
  } while (FindNextFileW(listing, &entry));
  FindClose(listing);
  return names;
}

}  // namespace

bool is_system_file(const std::string& name) {
  if (is_device_name(name.c_str())) return false;
  const DWORD attributes = GetFileAttributesW(wide_from_utf8(name).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::vector<std::string> system_subdirectories(const std::string& directory) {
  return directory_entries(directory, true);
}

bool path_exists(const char* name) { return attributes_of(name) != INVALID_FILE_ATTRIBUTES; }

bool open_file_for_reading(TextFile& file, const char* name) {
  const std::wstring wide = wide_name(name);
  // A device is no file: reading AUX or COM1 would wait for it, and NUL reads as an empty file.
  if (is_device_part(wide)) return false;
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return false;
  }
  FILE* stream = _wfopen(wide.c_str(), L"rb");
  if (stream == nullptr) return false;
  adopt_read_stream(file, stream);
  return true;
}

bool open_file_for_writing(TextFile& file, const char* name) {
  const std::wstring wide = wide_name(name);
  if (is_device_part(wide)) return false;
  FILE* stream = _wfopen(wide.c_str(), L"wb");
  if (stream == nullptr) return false;
  file.stream = stream;
  return true;
}

std::vector<std::string> system_files(const std::string& directory) {
  return directory_entries(directory, false);
}

namespace {

// The file a name leads to: a link followed to the file it points to, when the system can say.
std::wstring followed_link(const std::wstring& name) {
  const DWORD attributes = GetFileAttributesW(name.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
    return name;
  }
  HANDLE handle = CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return name;
  std::wstring final_name(SYSTEM_NAME_SIZE, L'\0');
  const DWORD length = GetFinalPathNameByHandleW(handle, final_name.data(), SYSTEM_NAME_SIZE,
                                                 FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  CloseHandle(handle);
  if (length == 0 || length >= SYSTEM_NAME_SIZE) return name;
  final_name.resize(length);
  if (final_name.compare(0, 4, L"\\\\?\\") == 0) final_name = final_name.substr(4);
  return final_name;
}

std::wstring g_new_wide;  // the new file's UTF-16 name, for the interrupt

}  // namespace

bool open_replacement_file(TextFile& file, const char* name, ReplacementFile& replacement) {
  const std::wstring wide = wide_name(name);
  replacement.new_name.clear();
  if (is_device_part(wide)) return false;
  const std::wstring target = followed_link(wide);
  replacement.target = utf8_from_wide(target);
  // The target as the designed opening for writing sees it, left untouched.
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return false;
    HANDLE probe = CreateFileW(target.c_str(), GENERIC_WRITE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe == INVALID_HANDLE_VALUE) return false;
    CloseHandle(probe);
  }
  for (unsigned count = 0; count < 1000; ++count) {
    const std::wstring candidate = target + L".new-" +
                                   std::to_wstring(GetCurrentProcessId()) + L"-" +
                                   std::to_wstring(count);
    HANDLE made = CreateFileW(candidate.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                              nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (made == INVALID_HANDLE_VALUE) {
      const DWORD error = GetLastError();
      if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
      return false;
    }
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(made), _O_WRONLY | _O_BINARY);
    FILE* stream = descriptor < 0 ? nullptr : _fdopen(descriptor, "wb");
    if (stream == nullptr) {
      if (descriptor >= 0) {
        _close(descriptor);
      } else {
        CloseHandle(made);
      }
      DeleteFileW(candidate.c_str());
      return false;
    }
    replacement.new_name = utf8_from_wide(candidate);
    g_new_wide = candidate;
    file.stream = stream;
    return true;
  }
  return false;
}

bool replaces_open_file(const ReplacementFile& replacement, const TextFile& other) {
  if (other.stream == nullptr) return false;
  HANDLE handle = CreateFileW(wide_from_utf8(replacement.target).c_str(), 0,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION target_info;
  BY_HANDLE_FILE_INFORMATION other_info;
  const bool known = GetFileInformationByHandle(handle, &target_info) &&
                     GetFileInformationByHandle(handle_of(other.stream), &other_info);
  CloseHandle(handle);
  return known && target_info.dwVolumeSerialNumber == other_info.dwVolumeSerialNumber &&
         target_info.nFileIndexHigh == other_info.nFileIndexHigh &&
         target_info.nFileIndexLow == other_info.nFileIndexLow;
}

bool put_replacement_in_place(ReplacementFile& replacement) {
  if (replacement.new_name.empty()) return false;
  const std::wstring new_wide = wide_from_utf8(replacement.new_name);
  const bool moved = MoveFileExW(new_wide.c_str(), wide_from_utf8(replacement.target).c_str(),
                                 MOVEFILE_REPLACE_EXISTING) != 0;
  if (!moved) DeleteFileW(new_wide.c_str());
  replacement.new_name.clear();
  return moved;
}

void remove_replacement_file(const ReplacementFile& replacement) {
  // A file still open is removed when it closes: the process's end closes it.
  if (!replacement.new_name.empty()) DeleteFileW(g_new_wide.c_str());
}

namespace {

void (*g_on_interrupt)() = nullptr;

BOOL WINAPI interrupted(DWORD event) {
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT || event == CTRL_CLOSE_EVENT) {
    if (g_on_interrupt != nullptr) g_on_interrupt();
  }
  return FALSE;  // then the system ends the process as it would have
}

}  // namespace

void catch_interrupts(void (*on_interrupt)()) {
  g_on_interrupt = on_interrupt;
  SetConsoleCtrlHandler(interrupted, TRUE);
}

void write_at_once(FILE* stream, const char* text) {
  if (stream == nullptr) return;
  // The handler runs in a thread of its own: the stream's lock keeps the line whole.
  std::fputs(text, stream);
  std::fflush(stream);
}

bool real_directory_path(char* destination, int size, const char* directory) {
  const std::wstring wide = wide_name(directory);
  const DWORD needed = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return false;
  std::wstring full(needed, L'\0');
  const DWORD length = GetFullPathNameW(wide.c_str(), needed, full.data(), nullptr);
  if (length == 0 || length >= needed) return false;
  full.resize(length);
  const DWORD attributes = GetFileAttributesW(full.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    return false;
  }
  std::string system_name = utf8_from_wide(full);
  std::string held;
  if (!held_name(system_name.data(), system_name.size(), held)) {
    // A folder whose name the run's character set cannot write is reached by its short name,
    // when the disk keeps one.
    std::wstring short_name(SYSTEM_NAME_SIZE, L'\0');
    const DWORD short_length = GetShortPathNameW(full.c_str(), short_name.data(), SYSTEM_NAME_SIZE);
    if (short_length == 0 || short_length >= SYSTEM_NAME_SIZE) return false;
    short_name.resize(short_length);
    system_name = utf8_from_wide(short_name);
    if (!held_name(system_name.data(), system_name.size(), held)) return false;
  }
  // Its separators are slashes, as in the paths the run forms and as TeX writes them on Windows,
  // and none ends it but the root's.
  for (char& c : held) {
    if (c == '\\') c = '/';
  }
  while (held.size() > system_root_length(held) && held.back() == '/') held.pop_back();
  if (held.size() + 1 > static_cast<size_t>(size)) return false;
  std::memcpy(destination, held.c_str(), held.size() + 1);
  return true;
}

bool running_program_path(std::string& path) {
  std::wstring buffer(SYSTEM_NAME_SIZE, L'\0');
  const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), SYSTEM_NAME_SIZE);
  if (length == 0 || length >= SYSTEM_NAME_SIZE) return false;
  buffer.resize(length);
  path = utf8_from_wide(buffer);
  return true;
}

bool same_open_file(const TextFile& a, const TextFile& b) {
  if (a.stream == nullptr || b.stream == nullptr) return false;
  BY_HANDLE_FILE_INFORMATION a_info;
  BY_HANDLE_FILE_INFORMATION b_info;
  if (!GetFileInformationByHandle(handle_of(a.stream), &a_info) ||
      !GetFileInformationByHandle(handle_of(b.stream), &b_info)) {
    return false;
  }
  return a_info.dwVolumeSerialNumber == b_info.dwVolumeSerialNumber &&
         a_info.nFileIndexHigh == b_info.nFileIndexHigh &&
         a_info.nFileIndexLow == b_info.nFileIndexLow;
}

namespace {

// The command line of a program and its arguments, each quoted as the C run-time of Windows
// programs splits a command line again: in double quotes, a run of backslashes before a quote
// (or before the closing quote) doubled, and a quote escaped.
std::wstring quoted_command_line(const std::vector<std::wstring>& words) {
  std::wstring line;
  for (const std::wstring& word : words) {
    if (!line.empty()) line += L' ';
    line += L'"';
    size_t backslashes = 0;
    for (const wchar_t c : word) {
      if (c == L'\\') {
        ++backslashes;
        continue;
      }
      if (c == L'"') {
        line.append(backslashes * 2 + 1, L'\\');
      } else {
        line.append(backslashes, L'\\');
      }
      backslashes = 0;
      line += c;
    }
    line.append(backslashes * 2, L'\\');
    line += L'"';
  }
  return line;
}

// The program's file: the first folder of the PATH that holds PROGRAM.exe. Only a program proper
// is run, never a batch file (which only a shell runs), and the current folder is not searched
// unless the PATH names it.
bool find_on_path(const char* program, std::wstring& found) {
  const wchar_t* path = _wgetenv(L"PATH");
  if (path == nullptr) return false;
  const std::wstring file = wide_from_utf8(program, std::strlen(program)) + L".exe";
  const wchar_t* p = path;
  while (*p != L'\0') {
    const wchar_t* end = wcschr(p, L';');
    if (end == nullptr) end = p + wcslen(p);
    std::wstring directory(p, static_cast<size_t>(end - p));
    if (directory.size() >= 2 && directory.front() == L'"' && directory.back() == L'"') {
      directory = directory.substr(1, directory.size() - 2);
    }
    if (!directory.empty()) {
      if (directory.back() != L'\\' && directory.back() != L'/') directory += L'\\';
      const std::wstring candidate = directory + file;
      const DWORD attributes = GetFileAttributesW(candidate.c_str());
      if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        found = candidate;
        return true;
      }
    }
    p = *end == L';' ? end + 1 : end;
  }
  return false;
}

// The program's output as a system name: UTF-8 as it is, anything else read in the ANSI code
// page (an older program writes its names so).
std::string output_as_utf8(const std::string& bytes) {
  const uint8_t* p = reinterpret_cast<const uint8_t*>(bytes.data());
  bool utf8 = true;
  for (size_t i = 0; i < bytes.size() && utf8;) {
    const Utf8Char c = take_utf8_char(p + i, bytes.size() - i, true);
    utf8 = c.value < KEPT_BYTE_BASE;
    i += static_cast<size_t>(c.bytes);
  }
  if (utf8) return bytes;
  const int count =
      MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  if (count <= 0) return "";
  std::wstring wide(static_cast<size_t>(count), L'\0');
  MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(), count);
  return utf8_from_wide(wide);
}

}  // namespace

bool run_found_program(const char* program, const std::vector<std::string>& arguments,
                       std::string& output) {
  std::wstring file;
  if (!find_on_path(program, file)) return false;
  std::vector<std::wstring> words{wide_from_utf8(program, std::strlen(program))};
  for (const std::string& argument : arguments) words.push_back(wide_from_utf8(argument));
  std::wstring command_line = quoted_command_line(words);

  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE read_end = nullptr;
  HANDLE write_end = nullptr;
  if (!CreatePipe(&read_end, &write_end, &inherited, 0)) return false;
  SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
  HANDLE nothing =
      CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  &inherited, OPEN_EXISTING, 0, nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nothing;
  startup.hStdOutput = write_end;
  startup.hStdError = nothing;
  PROCESS_INFORMATION process{};
  const BOOL started = CreateProcessW(file.c_str(), command_line.data(), nullptr, nullptr, TRUE,
                                      CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process);
  CloseHandle(write_end);
  if (nothing != INVALID_HANDLE_VALUE) CloseHandle(nothing);
  if (!started) {
    CloseHandle(read_end);
    return false;
  }
  std::string bytes;
  char chunk[4096];
  DWORD got = 0;
  while (ReadFile(read_end, chunk, sizeof chunk, &got, nullptr) && got > 0) {
    bytes.append(chunk, got);
  }
  CloseHandle(read_end);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD exit_code = 1;
  const BOOL known = GetExitCodeProcess(process.hProcess, &exit_code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  output = output_as_utf8(bytes);
  return known && exit_code == 0;
}

void prepare_terminal(bool utf8) {
  // Lines end with a line feed alone, as on every system; the run's bytes go out untouched.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  if (!utf8 || g_run == nullptr) return;
  // Only a console has a code page (0 without one); output to a file or a pipe is bytes.
  const UINT code_page = GetConsoleOutputCP();
  if (code_page != 0 && code_page != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) {
    g_run->frame.console_code_page = code_page;
  }
}

void restore_terminal() {
  if (g_run == nullptr || g_run->frame.console_code_page == 0) return;
  std::fflush(stdout);
  std::fflush(stderr);
  SetConsoleOutputCP(g_run->frame.console_code_page);
  g_run->frame.console_code_page = 0;
}

}  // namespace varnok
