// The temporary file on Windows: made with CREATE_NEW, so that a file already there under the name
// is never opened; its name reaches the system in UTF-16.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

#include "store/entry_string_store.h"
#include "store/temporary_file.h"

namespace varnok {

namespace {

std::wstring wide_of(const std::string& text) {
  if (text.empty()) return L"";
  const int count =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(count > 0 ? count : 0), L'\0');
  if (count > 0) {
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), count);
  }
  return wide;
}

std::string utf8_of(const wchar_t* wide) {
  const int count = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (count <= 1) return "";
  std::string text(static_cast<size_t>(count), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), count, nullptr, nullptr);
  text.pop_back();
  return text;
}

bool is_directory(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

enum class Creation { Made, Taken, Refused };

Creation create_new(const std::string& name, HANDLE& file) {
  // Open to others as a file of the user's own is on every system.
  file = CreateFileW(wide_of(name).c_str(), GENERIC_READ | GENERIC_WRITE,
                     FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                     nullptr);
  if (file != INVALID_HANDLE_VALUE) return Creation::Made;
  const DWORD error = GetLastError();
  return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ? Creation::Taken
                                                                     : Creation::Refused;
}

}  // namespace

bool create_temporary_file(char* name, size_t size, TemporaryFileHandle& file) {
  // The places in their order: TMP alone when it names a directory; otherwise the root of the
  // current drive, and the current directory when the root takes no file.
  std::string places[2];
  int place_count = 0;
  const wchar_t* tmp = _wgetenv(L"TMP");
  const std::string tmp_name = tmp != nullptr ? utf8_of(tmp) : "";
  if (tmp != nullptr && !tmp_name.empty() && tmp_name.size() <= TEMP_DIRECTORY_LIMIT &&
      is_directory(tmp)) {
    // Joined with a slash, which Windows reads as a separator too, as on every system.
    places[place_count++] =
        tmp_name.back() == '\\' || tmp_name.back() == '/' ? tmp_name : tmp_name + "/";
  } else {
    places[place_count++] = "/";
    places[place_count++] = "";
  }
  std::string tried;
  for (int place = 0; place < place_count; ++place) {
    for (int number = 0; number <= TEMP_NAME_LAST_NUMBER; ++number) {
      tried = places[place] + "vm" + std::to_string(number);
      HANDLE handle = INVALID_HANDLE_VALUE;
      const Creation creation = create_new(tried, handle);
      if (creation == Creation::Made) {
        std::snprintf(name, size, "%s", tried.c_str());
        file = reinterpret_cast<TemporaryFileHandle>(handle);
        return true;
      }
      if (creation == Creation::Refused) break;
    }
  }
  std::snprintf(name, size, "%s", tried.c_str());
  return false;
}

bool write_temporary_file(TemporaryFileHandle file, const uint8_t* bytes, size_t count,
                          int64_t position) {
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(position & 0xFFFFFFFF);
  at.OffsetHigh = static_cast<DWORD>(position >> 32);
  DWORD written = 0;
  return WriteFile(reinterpret_cast<HANDLE>(file), bytes, static_cast<DWORD>(count), &written,
                   &at) &&
         written == count;
}

bool read_temporary_file(TemporaryFileHandle file, uint8_t* bytes, size_t count, int64_t position) {
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(position & 0xFFFFFFFF);
  at.OffsetHigh = static_cast<DWORD>(position >> 32);
  DWORD got = 0;
  return ReadFile(reinterpret_cast<HANDLE>(file), bytes, static_cast<DWORD>(count), &got, &at) &&
         got == count;
}

void close_temporary_file(TemporaryFileHandle file) { CloseHandle(reinterpret_cast<HANDLE>(file)); }

void remove_temporary_file(const char* name) { DeleteFileW(wide_of(name).c_str()); }

}  // namespace varnok
