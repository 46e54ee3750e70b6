#include "fuzz_run.h"

#include <dirent.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/execute.h"
#include "files/platform_files.h"
#include "frame/driver.h"
#include "frame/process_end.h"
#include "frame/run.h"
#include "store/entry_string_store.h"

namespace varnok {

const char FIXED_STYLE[] =
    R"(% Reads every field of every entry and writes it, through the built-ins a style applies to
% fields, with the names formatted one by one and the entries sorted.
entry { address author booktitle chapter edition editor howpublished institution journal key
        month note number organization pages publisher school series title type volume year
        a b c }
      { count }
      { label }
integers { n }
strings { s }
macro {jan} {"January"}
macro {feb} {"February"}
function {not} { { #0 } { #1 } if$ }
function {show}
{ duplicate$ missing$
    { pop$ "-" }
    { duplicate$ "t" change.case$ pop$
      duplicate$ "u" change.case$ pop$
      duplicate$ purify$ pop$
      duplicate$ width$ pop$
      duplicate$ text.length$ 'count :=
      duplicate$ #3 text.prefix$ pop$
      add.period$ }
  if$
  write$ newline$ }
function {names}
{ duplicate$ missing$
    { pop$ }
    { 's :=
      #1 'n :=
      { n s num.names$ > not }
      { s n "{ff~}{vv~}{ll}{, jj}" format.name$ write$ newline$
        s n "{f.~}{vv }{ll}{, jj}" format.name$ write$ newline$
        n #1 + 'n := }
      while$ }
  if$ }
function {presort}
{ author missing$
    { title missing$ { cite$ } { title } if$ }
    { author #1 "{vv{ } }{ll{ }}{  ff{ }}{  jj{ }}" format.name$ }
  if$
  purify$ "l" change.case$ #1 entry.max$ substring$ 'sort.key$ :=
  cite$ #1 #3 substring$ 'label := }
function {output}
{ "\bibitem[" label * "]{" * cite$ * "}" * write$ newline$
  type$ write$ newline$
  author names
  editor names
  address show author show booktitle show chapter show edition show editor show
  howpublished show institution show journal show key show month show note show number show
  organization show pages show publisher show school show series show title show type show
  volume show year show a show b show c show crossref show
  count int.to.str$ write$ newline$ }
function {default.type} { output }
function {article} { output }
function {book} { output }
function {begin} { preamble$ write$ newline$ }
function {tally} { n #1 + 'n := }
function {end} { n int.to.str$ " entries" * write$ newline$ }
function {restart} { #0 'n := }
read
execute {begin}
iterate {presort}
sort
iterate {call.type$}
execute {restart}
reverse {tally}
execute {end}
)";

const char FIXED_DATABASE[] =
    R"(The text outside items is a comment.
@preamble{ "\providecommand{\noop}[1]{}" }
@string{ jr = "Journal of Results" }
@comment{ this is not read }
@article{a,
  author = "Jan Nov{\'a}k and {\v{C}}apek, Karel and von Neumann, Jr., John",
  title = "On the {Theory} of Things: a Study",
  journal = jr, year = 1999, month = jan, pages = "1--10", crossref = "b" }
@book{b, editor = {Eva Dvo{\v{r}}{\'a}kov{\'a} and others}, title = {Collected {W}orks},
  publisher = "Academia", year = "2001", volume = 2 # " and " # "3" }
@misc(c, note = "chata " # jr, key = "{\ss}tra{\ss}e", title = "{\AE}sop and {\o}l")
@inproceedings{d, author = "A. B. C{\'e} and Tom {de la} Cruz", booktitle = "Proc.",
  crossref = "b" }
)";

namespace {

// How every run stopped by an internal inconsistency ends; the line about the database file being
// read may stand between. Input may echo these texts, but never as the end of a run that stopped.
constexpr char CONFUSION_END[] = "---this can't happen\n*Please notify the Quillon maintainer*\n";
constexpr char FATAL_SUMMARY[] = "(That was a fatal error)\n";
constexpr char ABORTED_LINE[] = "Aborted at line ";

bool ends_with(const std::string& text, size_t end, const std::string& tail) {
  return end >= tail.size() && text.compare(end - tail.size(), tail.size(), tail) == 0;
}

bool ended_in_confusion(const std::string& terminal, int exit_code) {
  if (exit_code != 3 || !ends_with(terminal, terminal.size(), FATAL_SUMMARY)) return false;
  size_t end = terminal.size() - std::strlen(FATAL_SUMMARY);
  if (end > 0) {
    const size_t line_start = terminal.rfind('\n', end - 2);
    const size_t start = line_start == std::string::npos ? 0 : line_start + 1;
    if (terminal.compare(start, std::strlen(ABORTED_LINE), ABORTED_LINE) == 0) end = start;
  }
  return ends_with(terminal, end, CONFUSION_END);
}

std::string& private_directory() {
  static std::string directory;  // the harness's own; the program keeps its state in g_run
  return directory;
}

void remove_private_directory() {
  std::error_code ignored;
  if (!private_directory().empty()) std::filesystem::remove_all(private_directory(), ignored);
}

void enter_private_directory(const char* vmpages) {
  if (!private_directory().empty()) return;
  const char* base = std::getenv("TMPDIR");
  std::string pattern =
      std::string(base != nullptr && base[0] != '\0' ? base : "/tmp") + "/varnok-fuzz-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr || chdir(pattern.c_str()) != 0) {
    std::perror("varnok fuzz: cannot make a private directory");
    std::abort();
  }
  private_directory() = pattern;
  std::atexit(remove_private_directory);
  for (const char* name : {"BIBINPUT", "TEXINPUT", "VANTODRV"}) unsetenv(name);
  setenv("TMP", pattern.c_str(), 1);
  if (vmpages != nullptr) {
    setenv("VMPAGES", vmpages, 1);
  } else {
    unsetenv("VMPAGES");
  }
}

// Removes every file the last run read or left (the store's temporary file after its own fatal
// ends included), so that no input sees another's files.
void empty_private_directory() {
  DIR* directory = opendir(".");
  if (directory == nullptr) std::abort();
  std::vector<std::string> names;
  while (const dirent* entry = readdir(directory)) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
      names.emplace_back(entry->d_name);
    }
  }
  closedir(directory);
  std::error_code ignored;
  for (const std::string& name : names) std::filesystem::remove_all(name, ignored);
}

void write_input_file(const FuzzFile& file) {
  FILE* out = std::fopen(file.name.c_str(), "wb");
  if (out == nullptr) std::abort();
  if (!file.bytes.empty()) std::fwrite(file.bytes.data(), 1, file.bytes.size(), out);
  std::fclose(out);
}

FILE* null_input() {
  static FILE* input = std::fopen("/dev/null", "rb");  // the prompt reads its end at once
  return input;
}

}  // namespace

std::vector<std::string> split_at_nul(const uint8_t* data, size_t size, size_t max_parts) {
  std::vector<std::string> parts(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0 && parts.size() < max_parts) {
      parts.emplace_back();
    } else {
      parts.back().push_back(static_cast<char>(data[i]));
    }
  }
  return parts;
}

TerminalTail::TerminalTail() {
  const cookie_io_functions_t functions = {nullptr, &TerminalTail::keep, nullptr, nullptr};
  stream_ = fopencookie(this, "w", functions);
  if (stream_ == nullptr) std::abort();
  std::setvbuf(stream_, nullptr, _IOFBF, TAIL_SIZE);
}

TerminalTail::~TerminalTail() { std::fclose(stream_); }

ssize_t TerminalTail::keep(void* cookie, const char* data, size_t size) {
  TerminalTail& terminal = *static_cast<TerminalTail*>(cookie);
  terminal.tail_.append(data, size);
  if (terminal.tail_.size() > 2 * TAIL_SIZE) {
    terminal.tail_.erase(0, terminal.tail_.size() - TAIL_SIZE);
  }
  terminal.written_ += size;
  ExecutionState& execution = g_run->execution;
  if (terminal.written_ > OUTPUT_BUDGET && execution.step_limit > execution.steps) {
    execution.step_limit = execution.steps;
  }
  return static_cast<ssize_t>(size);
}

std::string TerminalTail::text() {
  std::fflush(stream_);
  return tail_;
}

void release_run() {
  if (g_run == nullptr) return;
  FrameState& frame = g_run->frame;
  for (TextFile* file : {&frame.log_file, &frame.bbl_file, &frame.style_file}) close_file(*file);
  for (TextFile& file : frame.aux_files) close_file(file);
  for (TextFile& file : frame.database_files) close_file(file);
  release_entry_string_store_memory();
}

void check_run_end(const std::string& terminal, int exit_code) {
  if (ended_in_confusion(terminal, exit_code)) {
    std::fprintf(stderr, "varnok fuzz: the run reported an internal inconsistency:\n%s\n",
                 terminal.c_str());
    std::abort();
  }
  if (exit_code < 0 || exit_code > 3) {
    std::fprintf(stderr, "varnok fuzz: the run ended with exit code %d:\n%s\n", exit_code,
                 terminal.c_str());
    std::abort();
  }
}

void run_program_on(const std::vector<FuzzFile>& files, const char* vmpages, int64_t step_limit,
                    bool large_tables) {
  enter_private_directory(vmpages);
  empty_private_directory();
  for (const FuzzFile& file : files) write_input_file(file);

  release_run();
  start_fresh_run();
  TerminalTail terminal;
  g_run->frame.terminal = terminal.stream();
  g_run->frame.input = null_input();
  g_run->store.error_stream = terminal.stream();
  g_run->execution.step_limit = step_limit;

  char program[] = "varnok";
  char large_option[] = "--large-tables";
  char utf8_option[] = "--utf8";
  char modern_option[] = "--modern";
  char name[] = "t";
  char* argv[] = {program, nullptr, nullptr, nullptr, nullptr};
  int argc = 1;
  if (large_tables) argv[argc++] = large_option;
  if (MODERN) {
    argv[argc++] = modern_option;
  } else if (UTF8) {
    argv[argc++] = utf8_option;
  }
  argv[argc++] = name;
  int exit_code = -1;
  try {
    run_program(argc, argv);
  } catch (const ProcessEnd& end) {
    exit_code = end.exit_code;
  }
  const bool stopped = g_run->execution.steps > g_run->execution.step_limit;
  release_run();
  check_run_end(terminal.text(), stopped ? 0 : exit_code);
}

}  // namespace varnok
