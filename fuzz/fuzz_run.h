// What the fuzz targets share. Each input is one run of its own: a fresh Run, the input files
// written afresh into a private directory, the terminal in memory, and the run ended by the
// ProcessEnd it throws. The harness, not the program, decides what counts as a fault: a run that
// reports an internal inconsistency ("this can't happen"), or that ends with an exit code the
// program never gives, aborts the process so that the fuzzer keeps the input. Crashes, sanitizer
// reports and leaks are found by the sanitizers themselves.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace varnok {

// One input file of a run: its name in the private directory and its bytes.
struct FuzzFile {
  std::string name;
  std::string bytes;
};

// A style of our own that reads every field of every entry and writes it, passing the values
// through the built-ins a style applies to fields; and a small database that uses every kind of
// item and value. The targets that do not fuzz these files use them.
extern const char FIXED_STYLE[];
extern const char FIXED_DATABASE[];

// The input cut at each NUL byte into at most max_parts parts; the last part keeps the rest.
std::vector<std::string> split_at_nul(const uint8_t* data, size_t size, size_t max_parts);

// A stream for the terminal of a run that keeps only the last TAIL_SIZE bytes written to it: the
// checks of the run's end need no more, and a run that prints megabytes stays fast. Once more than
// OUTPUT_BUDGET bytes are written, the run's step limit is lowered so that its next executed
// function stops it: a style that repeats long warnings in a loop (every unmatched "}" of a string
// is a warning that shows the whole string) is stopped like one that loops for ever.
class TerminalTail {
 public:
  static constexpr size_t TAIL_SIZE = 65536;
  static constexpr size_t OUTPUT_BUDGET = 8 << 20;
  TerminalTail();
  ~TerminalTail();
  TerminalTail(const TerminalTail&) = delete;
  TerminalTail& operator=(const TerminalTail&) = delete;
  FILE* stream() const { return stream_; }
  // The last bytes written so far.
  std::string text();

 private:
  static ssize_t keep(void* cookie, const char* data, size_t size);
  std::string tail_;
  size_t written_ = 0;  // bytes, in all
  FILE* stream_ = nullptr;
};

// The step limit of a target that does not bound the steps of its runs: the steps are counted all
// the same, so that the output budget can stop a run.
constexpr int64_t UNBOUNDED_STEPS = INT64_MAX;

// True in the variant of each target that runs under "--large-tables" (built with
// FUZZ_LARGE_TABLES defined as 1): every table then grows up to its ceiling, and a hostile input
// must reach a ceiling before it reaches the fuzzer's memory limit.
#ifndef FUZZ_LARGE_TABLES
#define FUZZ_LARGE_TABLES 0
#endif
constexpr bool LARGE_TABLES = FUZZ_LARGE_TABLES != 0;

// True in the variant of each target that runs under "--utf8" (built with FUZZ_UTF8 defined as 1):
// every input is then read as UTF-8, and bytes that are not are kept as escapes.
#ifndef FUZZ_UTF8
#define FUZZ_UTF8 0
#endif

// True in the variant of each target that runs under "--modern" (built with FUZZ_MODERN defined as
// 1): large tables, UTF-8 read in its composed form, long names, marked capitals, TeX accents in
// purify$, whole words in the bibliography's lines and warnings that pass, all at once.
#ifndef FUZZ_MODERN
#define FUZZ_MODERN 0
#endif
constexpr bool MODERN = FUZZ_MODERN != 0;
constexpr bool UTF8 = FUZZ_UTF8 != 0 || MODERN;

// Goes into the private directory (made on the first call under TMPDIR or /tmp, with TMP naming it
// and VMPAGES set to vmpages), empties it, writes the files there and runs "varnok t" to its end
// ("varnok --large-tables t" when large_tables is set; "--utf8" before the name in the UTF-8
// variant, "--modern" in the modern one), with the step limit set. Closes whatever
// the run left open. Aborts on a fault.
void run_program_on(const std::vector<FuzzFile>& files, const char* vmpages, int64_t step_limit,
                    bool large_tables);

// Aborts when the run ended in a way that is a fault: it stopped at an internal inconsistency, or
// its exit code is none of the program's own (0 to 3). A run stopped by the step limit is given
// as exit code 0.
void check_run_end(const std::string& terminal, int exit_code);

// Frees what a run thrown away still holds: its files and the store's buffers.
void release_run();

}  // namespace varnok
