// Runs a command and writes how long it took and how much memory it used, for bench/run.py:
//
//   varnok_bench_timer FIGURES_FILE COMMAND [ARGUMENT ...]
//
// FIGURES_FILE gets one line: wall seconds, user seconds, system seconds, peak resident kilobytes
// and the exit code of the command (or 128 + the signal that ended it). The command's own output
// goes where this program's goes. A small program of its own does this because a child of the
// benchmark script would start with the script's memory counted in its peak, and because the
// wall time is then taken around fork and wait alone.
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: varnok_bench_timer FIGURES_FILE COMMAND [ARGUMENT ...]\n");
    return 2;
  }
  timespec start{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  const pid_t child = fork();
  if (child < 0) {
    std::perror("fork");
    return 2;
  }
  if (child == 0) {
    execvp(argv[2], argv + 2);
    std::perror(argv[2]);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) < 0) {
    std::perror("wait4");
    return 2;
  }
  timespec end{};
  clock_gettime(CLOCK_MONOTONIC, &end);
  const double wall = static_cast<double>(end.tv_sec - start.tv_sec) +
                      static_cast<double>(end.tv_nsec - start.tv_nsec) / 1e9;
  auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  FILE* figures = std::fopen(argv[1], "w");
  if (figures == nullptr) {
    std::perror(argv[1]);
    return 2;
  }
  std::fprintf(figures, "%.6f %.6f %.6f %ld %d\n", wall, seconds(usage.ru_utime),
               seconds(usage.ru_stime), usage.ru_maxrss, code);
  std::fclose(figures);
  return 0;
}
