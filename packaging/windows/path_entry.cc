// The installer's helper for the user's PATH: appends one folder to the value Path of
// HKEY_CURRENT_USER\Environment, or takes exactly that entry away again, and tells the running
// programs that the environment changed. The value is read and written whole, in wide strings of
// any length, so a PATH longer than the installer's own strings is never cut; its type (REG_SZ or
// REG_EXPAND_SZ) stays as it was.
//
//   path_entry add FOLDER      append FOLDER, unless it is an entry already
//   path_entry remove FOLDER   take away the last entry that is FOLDER, and one separator with it
//   path_entry remove-created FOLDER
//                              the same, and then delete the value when nothing is left in it
//                              (for a value the installer created)
//
// Entries are compared without regard to case and to a trailing backslash or slash, as they are
// and with their %VARIABLES% expanded. What add appends, remove takes away byte for byte: FOLDER
// is appended after a ";" (to an empty value alone; to a value that ends in ";" with a ";" after
// it), and remove takes the entry with the ";" after it, or else the one before it.
//
// Exit codes: 0 done (added, or removed), 2 added to a value that did not exist (it was created),
// 3 nothing to do (add: already an entry; remove: no such entry or no value), 1 an error (nothing
// changed).
#include <windows.h>

#include <string>
#include <vector>

namespace {

constexpr wchar_t kKey[] = L"Environment";
constexpr wchar_t kValue[] = L"Path";
// Windows holds no environment variable longer than this; a longer Path would be of no use.
constexpr size_t kLongestVariable = 32767;

enum Exit { kDone = 0, kError = 1, kCreated = 2, kNothingToDo = 3 };

struct PathValue {
  bool exists = false;
  DWORD type = REG_EXPAND_SZ;
  std::wstring text;
};

bool read_path(HKEY key, PathValue& value) {
  DWORD type = 0;
  DWORD bytes = 0;
  LSTATUS status = RegQueryValueExW(key, kValue, nullptr, &type, nullptr, &bytes);
  if (status == ERROR_FILE_NOT_FOUND) return true;
  // The value may grow between the two calls: ask again until it fits.
  std::vector<wchar_t> buffer;
  while (status == ERROR_SUCCESS || status == ERROR_MORE_DATA) {
    buffer.assign(bytes / sizeof(wchar_t) + 2, L'\0');
    DWORD size = static_cast<DWORD>((buffer.size() - 1) * sizeof(wchar_t));
    status = RegQueryValueExW(key, kValue, nullptr, &type,
                              reinterpret_cast<BYTE*>(buffer.data()), &size);
    if (status == ERROR_SUCCESS) {
      if (type != REG_SZ && type != REG_EXPAND_SZ) return false;  // not a list of folders
      size_t length = size / sizeof(wchar_t);
      while (length > 0 && buffer[length - 1] == L'\0') --length;  // its terminator(s)
      value.exists = true;
      value.type = type;
      value.text.assign(buffer.data(), length);
      return true;
    }
    if (status == ERROR_MORE_DATA) bytes = size;
  }
  return false;
}

bool write_path(HKEY key, const PathValue& value) {
  const DWORD bytes = static_cast<DWORD>((value.text.size() + 1) * sizeof(wchar_t));
  return RegSetValueExW(key, kValue, 0, value.type,
                        reinterpret_cast<const BYTE*>(value.text.c_str()), bytes) == ERROR_SUCCESS;
}

std::wstring expanded(const std::wstring& text) {
  const DWORD size = ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
  if (size == 0) return text;
  std::wstring result(size, L'\0');
  const DWORD written = ExpandEnvironmentStringsW(text.c_str(), result.data(), size);
  if (written == 0 || written > size) return text;
  result.resize(written - 1);
  return result;
}

// A folder as it is compared: its blanks around and its trailing separators dropped, in
// upper case (the file system's case rule).
std::wstring comparable(const std::wstring& folder) {
  size_t begin = 0;
  size_t end = folder.size();
  while (begin < end && folder[begin] == L' ') ++begin;
  while (end > begin && folder[end - 1] == L' ') --end;
  while (end > begin + 1 && (folder[end - 1] == L'\\' || folder[end - 1] == L'/')) --end;
  std::wstring result = folder.substr(begin, end - begin);
  if (!result.empty()) {
    CharUpperBuffW(result.data(), static_cast<DWORD>(result.size()));
  }
  return result;
}

bool same_folder(const std::wstring& entry, const std::wstring& folder) {
  const std::wstring wanted = comparable(folder);
  if (wanted.empty()) return false;
  return comparable(entry) == wanted || comparable(expanded(entry)) == wanted;
}

struct Entry {
  size_t begin;
  size_t end;  // one past its last character
};

std::vector<Entry> entries_of(const std::wstring& text) {
  std::vector<Entry> entries;
  size_t begin = 0;
  while (true) {
    const size_t end = text.find(L';', begin);
    entries.push_back({begin, end == std::wstring::npos ? text.size() : end});
    if (end == std::wstring::npos) return entries;
    begin = end + 1;
  }
}

void announce_change() {
  DWORD_PTR result = 0;
  SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0,
                      reinterpret_cast<LPARAM>(L"Environment"), SMTO_ABORTIFHUNG, 5000, &result);
}

int add(HKEY key, const std::wstring& folder) {
  PathValue value;
  if (!read_path(key, value)) return kError;
  for (const Entry& entry : entries_of(value.text)) {
    if (same_folder(value.text.substr(entry.begin, entry.end - entry.begin), folder)) {
      return kNothingToDo;
    }
  }
  const bool created = !value.exists;
  if (value.text.empty()) {
    value.text = folder;
  } else if (value.text.back() == L';') {
    value.text += folder + L";";
  } else {
    value.text += L";" + folder;
  }
  if (value.text.size() > kLongestVariable) return kError;
  if (!write_path(key, value)) return kError;
  announce_change();
  return created ? kCreated : kDone;
}

int remove(HKEY key, const std::wstring& folder, bool delete_when_empty) {
  PathValue value;
  if (!read_path(key, value)) return kError;
  if (!value.exists) return kNothingToDo;
  const std::vector<Entry> entries = entries_of(value.text);
  for (size_t i = entries.size(); i-- > 0;) {
    const Entry& entry = entries[i];
    if (!same_folder(value.text.substr(entry.begin, entry.end - entry.begin), folder)) continue;
    size_t begin = entry.begin;
    size_t end = entry.end;
    if (end < value.text.size()) {
      ++end;  // the ";" after it
    } else if (begin > 0) {
      --begin;  // the ";" before it
    }
    value.text.erase(begin, end - begin);
    if (delete_when_empty && value.text.empty()) {
      if (RegDeleteValueW(key, kValue) != ERROR_SUCCESS) return kError;
    } else if (!write_path(key, value)) {
      return kError;
    }
    announce_change();
    return kDone;
  }
  return kNothingToDo;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) return kError;
  const std::wstring command = argv[1];
  const std::wstring folder = argv[2];
  if (folder.empty() || folder.find(L';') != std::wstring::npos) return kError;
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                      nullptr, &key, nullptr) != ERROR_SUCCESS) {
    return kError;
  }
  int code = kError;
  if (command == L"add") {
    code = add(key, folder);
  } else if (command == L"remove") {
    code = remove(key, folder, false);
  } else if (command == L"remove-created") {
    code = remove(key, folder, true);
  }
  RegCloseKey(key);
  return code;
}
