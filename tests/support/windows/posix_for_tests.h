// The few POSIX calls the unit tests make to set up their directories and environment, for the
// Windows build of the tests (included before every file of varnok_unit_tests there). What has no
// counterpart on Windows fails as POSIX says it may (symlink: ENOSYS), and the tests that need it
// skip there (SKIP_ON_WINDOWS in support/run_fixture.h).
#pragma once

#include <direct.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#ifndef PATH_MAX
#define PATH_MAX 4096
#endif

// The UTF-16 of a test's UTF-8 text.
inline std::wstring test_wide(const char* text) {
  const int count = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
  std::wstring wide(static_cast<size_t>(count > 0 ? count : 1), L'\0');
  if (count > 0) MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), count);
  wide.pop_back();
  return wide;
}

// The variables are set in UTF-16, as the program reads them. An empty value removes a variable
// on Windows; a test that sets one means an empty list, which the program reads as no list at all
// either way.
inline int setenv(const char* name, const char* value, int overwrite) {
  if (!overwrite && _wgetenv(test_wide(name).c_str()) != nullptr) return 0;
  return _wputenv_s(test_wide(name).c_str(), test_wide(value).c_str()) == 0 ? 0 : -1;
}

inline int unsetenv(const char* name) {
  return _wputenv_s(test_wide(name).c_str(), L"") == 0 ? 0 : -1;
}

// The absolute path with slashes, as the program's own absolute paths are written.
inline char* realpath(const char* path, char* resolved) {
  if (_fullpath(resolved, path, PATH_MAX) == nullptr) return nullptr;
  struct _stat64 info;
  if (_stat64(resolved, &info) != 0) return nullptr;
  for (char* p = resolved; *p != '\0'; ++p) {
    if (*p == '\\') *p = '/';
  }
  return resolved;
}

inline char* mkdtemp(char* name_template) {
  const size_t length = std::strlen(name_template);
  if (length < 6) return nullptr;
  for (int attempt = 0; attempt < 1000; ++attempt) {
    static const char LETTERS[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    unsigned value =
        GetTickCount() * 7919u + static_cast<unsigned>(attempt) * 104729u + GetCurrentProcessId();
    for (size_t i = length - 6; i < length; ++i) {
      name_template[i] = LETTERS[value % 36];
      value = value / 36 + 31 * (value % 36) + 17;
    }
    if (_mkdir(name_template) == 0) return name_template;
    if (errno != EEXIST) return nullptr;
  }
  return nullptr;
}

inline int mkdir(const char* path, int) { return _mkdir(path); }

inline int symlink(const char*, const char*) {
  errno = ENOSYS;
  return -1;
}

inline int lstat(const char* path, struct stat* info) { return stat(path, info); }

// Signals and the user of the process, for the tests that skip on Windows.
#define SIGXFSZ 25
struct sigaction {
  void (*sa_handler)(int);
};
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
inline int sigaction(int, const struct sigaction*, struct sigaction*) {
  errno = ENOSYS;
  return -1;
}
#pragma GCC diagnostic pop
inline int geteuid() { return 1; }
