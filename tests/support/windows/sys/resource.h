// The limits of a process, which Windows does not have: every call fails, and the tests that set a
// limit skip on Windows.
#pragma once

#include <cerrno>

using rlim_t = unsigned long long;
struct rlimit {
  rlim_t rlim_cur;
  rlim_t rlim_max;
};
#define RLIMIT_NOFILE 7
#define RLIMIT_FSIZE 1

inline int getrlimit(int, rlimit*) {
  errno = ENOSYS;
  return -1;
}
inline int setrlimit(int, const rlimit*) {
  errno = ENOSYS;
  return -1;
}
