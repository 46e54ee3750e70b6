// End-to-end cases: every folder of tests/cases is one whole run of the program.
//
// A case folder holds the input files of the run (any files and sub-folders), copied to a fresh
// scratch directory, and these control entries, which are not copied:
//   cmd      the arguments, one per line (an empty file: no arguments)
//   env      optional VAR=VALUE lines applied to the environment; "@DIR@" in a value stands for
//            the scratch directory's absolute path
//   stdin    optional standard input (without it standard input is /dev/null)
//   why.txt  one line: the fault the case catches
//   needs    optional: "kpathsea" when the case needs a build with the TeX installation's
//            search library (it is skipped in a build without it)
//   expect/  stdout, exit (the exit code in decimal), optional stderr (absent: stderr must be
//            empty), and every file the run must leave in the scratch directory; "@KPATHSEA@" in
//            stdout stands for "yes" or "no", whether the build has that library
//   expect-large/  optional, laid out like expect/: what the run gives with "--large-tables"
//            added to its arguments, for a case whose output the option changes (a table that
//            overflowed now grows, a capacity figure is printed, an argument changes meaning)
// Every case runs twice: as Golden.Case/NAME with its arguments, compared with expect/, and as
// LargeTables.Case/NAME with "--large-tables" added after them, compared with expect-large/ when
// the case has one and with expect/ otherwise (a run that fits the designed tables must not
// change under the option).
// The program runs with the scratch directory as its current directory and with BIBINPUT,
// TEXINPUT, VANTODRV, TMP, VMPAGES, BIBINPUTS, BSTINPUTS, TEXMFCNF and TEXMFHOME removed from the
// environment before env is applied. The
// files the run creates must be exactly the files given in expect/, each byte for byte. A run
// that takes longer than 60 seconds is killed and fails. A passing case removes its scratch
// directory; a failing one keeps it and names it.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#ifndef VARNOK_BINARY
#error "VARNOK_BINARY must name the program under test"
#endif
#ifndef VARNOK_CASES_DIR
#error "VARNOK_CASES_DIR must name the folder of the cases"
#endif
#ifndef VARNOK_KPATHSEA_ABILITY
#error "VARNOK_KPATHSEA_ABILITY must say whether the program has the TeX search library"
#endif

extern char** environ;

namespace varnok {
namespace {

namespace fs = std::filesystem;

constexpr char BINARY[] = VARNOK_BINARY;
constexpr char CASES_DIR[] = VARNOK_CASES_DIR;
constexpr int TIMEOUT_SECONDS = 60;  // a run still going after this is a hang

// Removed from the program's environment so that the machine's settings cannot leak into a case.
const char* const CLEARED_VARIABLES[] = {"BIBINPUT",  "TEXINPUT", "VANTODRV",
                                         "TMP",       "VMPAGES",  "BIBINPUTS",
                                         "BSTINPUTS", "TEXMFCNF", "TEXMFHOME"};

// Entries of a case folder that steer the run instead of being inputs of it.
const char* const CONTROL_ENTRIES[] = {"cmd",   "env",    "stdin",       "why.txt",
                                       "needs", "expect", "expect-large"};
constexpr char KPATHSEA_ABILITY[] = VARNOK_KPATHSEA_ABILITY;  // "yes" or "no"

constexpr char LARGE_TABLES[] = "--large-tables";

// Files of expect/ that describe the process rather than files it leaves behind.
const char* const STREAM_ENTRIES[] = {"stdout", "stderr", "exit"};

bool is_one_of(const std::string& name, const char* const* first, const char* const* last) {
  return std::any_of(first, last, [&name](const char* entry) { return name == entry; });
}

bool read_file(const fs::path& path, std::string* contents) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return false;
  *contents = text.str();
  return true;
}

// Case folders, sorted by name so that the listing is the same on every machine.
std::vector<std::string> list_cases() {
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(CASES_DIR, ec);
  if (ec) return names;
  for (const fs::directory_entry& entry : it) {
    std::error_code kind_ec;
    if (entry.is_directory(kind_ec)) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The lines of a control file without their line ends; a last line without one still counts,
// and a line end at the very end does not start another line.
std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// The lines of an output file, each with its line end, so that a missing last line end shows.
std::vector<std::string> split_keeping_ends(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    end = end == std::string::npos ? text.size() : end + 1;
    lines.push_back(text.substr(start, end - start));
    start = end;
  }
  return lines;
}

// Shows a line with every byte outside printable ASCII (and the backslash) escaped.
std::string escape(const std::string& text) {
  static const char HEX[] = "0123456789abcdef";
  std::string shown = "\"";
  for (char ch : text) {
    const unsigned char byte = static_cast<unsigned char>(ch);
    if (byte == '\\') {
      shown += "\\\\";
    } else if (byte == '"') {
      shown += "\\\"";
    } else if (byte == '\n') {
      shown += "\\n";
    } else if (byte == '\r') {
      shown += "\\r";
    } else if (byte == '\t') {
      shown += "\\t";
    } else if (byte >= 0x20 && byte < 0x7f) {
      shown += ch;
    } else {
      shown += "\\x";
      shown += HEX[byte >> 4];
      shown += HEX[byte & 0xf];
    }
  }
  return shown + "\"";
}

// Empty when the texts are equal; otherwise names the file, the first differing line and both
// versions of that line.
std::string describe_difference(const std::string& what, const std::string& expected,
                                const std::string& actual) {
  if (expected == actual) return "";
  const std::vector<std::string> want = split_keeping_ends(expected);
  const std::vector<std::string> got = split_keeping_ends(actual);
  size_t line = 0;
  while (line < want.size() && line < got.size() && want[line] == got[line]) ++line;
  std::ostringstream message;
  message << what << " differs at line " << line + 1 << " (expected " << expected.size()
          << " bytes, got " << actual.size() << ")\n"
          << "  expected: " << (line < want.size() ? escape(want[line]) : "<end of file>") << "\n"
          << "  actual:   " << (line < got.size() ? escape(got[line]) : "<end of file>");
  return message.str();
}

// Every file and folder below root, as paths relative to it with "/" separators.
bool list_tree(const fs::path& root, std::set<std::string>* paths, std::string* error) {
  std::error_code ec;
  fs::recursive_directory_iterator it(root, ec);
  const fs::recursive_directory_iterator end;
  while (!ec && it != end) {
    paths->insert(it->path().lexically_relative(root).generic_string());
    it.increment(ec);
  }
  if (ec) *error = "cannot list " + root.string() + ": " + ec.message();
  return !ec;
}

std::string join(const std::set<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

// Copies the inputs of a case (everything but its control entries) into the scratch directory
// and records the relative path of every file and folder copied.
bool copy_inputs(const fs::path& case_dir, const fs::path& scratch, std::set<std::string>* copied,
                 std::string* error) {
  std::error_code ec;
  fs::directory_iterator it(case_dir, ec);
  for (const fs::directory_entry& entry : it) {
    const std::string name = entry.path().filename().string();
    if (is_one_of(name, std::begin(CONTROL_ENTRIES), std::end(CONTROL_ENTRIES))) continue;
    fs::copy(entry.path(), scratch / name, fs::copy_options::recursive, ec);
    if (ec) {
      *error = "cannot copy " + entry.path().string() + ": " + ec.message();
      return false;
    }
    copied->insert(name);
    if (entry.is_directory(ec)) {
      std::set<std::string> inner;
      if (!list_tree(entry.path(), &inner, error)) return false;
      for (const std::string& path : inner) copied->insert(name + "/" + path);
    }
  }
  if (ec) *error = "cannot list " + case_dir.string() + ": " + ec.message();
  return !ec;
}

std::string replace_all(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// The program's environment: ours without the cleared variables, then the case's settings.
bool build_environment(const std::string& env_text, const std::string& scratch,
                       std::vector<std::string>* environment, std::string* error) {
  auto name_of = [](const std::string& setting) { return setting.substr(0, setting.find('=')); };
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string setting = *entry;
    const std::string name = name_of(setting);
    if (!is_one_of(name, std::begin(CLEARED_VARIABLES), std::end(CLEARED_VARIABLES)))
      environment->push_back(setting);
  }
  for (const std::string& line : split_lines(env_text)) {
    if (line.empty()) continue;
    const size_t equals = line.find('=');
    if (equals == std::string::npos || equals == 0) {
      *error = "env line is not VAR=VALUE: " + escape(line);
      return false;
    }
    const std::string name = line.substr(0, equals);
    environment->erase(std::remove_if(environment->begin(), environment->end(),
                                      [&](const std::string& s) { return name_of(s) == name; }),
                       environment->end());
    environment->push_back(name + "=" + replace_all(line.substr(equals + 1), "@DIR@", scratch));
  }
  return true;
}

std::vector<char*> as_c_array(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

struct RunResult {
  std::string failure;  // empty when the program ran and ended by itself with an exit code
  int exit_code = -1;
  std::string out;  // everything written to standard output
  std::string err;  // everything written to standard error
};

// Runs the program in the scratch directory and collects its streams and exit code.
RunResult run_program(const std::string& scratch, std::vector<std::string> args,
                      std::vector<std::string> environment, const std::string& stdin_path) {
  RunResult result;
  args.insert(args.begin(), BINARY);
  std::vector<char*> argv = as_c_array(args);
  std::vector<char*> envp = as_c_array(environment);

  const int in_fd = open(stdin_path.c_str(), O_RDONLY | O_CLOEXEC);
  if (in_fd < 0) {
    result.failure = "cannot open " + stdin_path + ": " + std::strerror(errno);
    return result;
  }
  int out_pipe[2];
  int err_pipe[2];
  if (pipe2(out_pipe, O_CLOEXEC) != 0) {
    result.failure = std::string("cannot make a pipe: ") + std::strerror(errno);
    close(in_fd);
    return result;
  }
  if (pipe2(err_pipe, O_CLOEXEC) != 0) {
    result.failure = std::string("cannot make a pipe: ") + std::strerror(errno);
    for (int fd : {in_fd, out_pipe[0], out_pipe[1]}) close(fd);
    return result;
  }
  const pid_t pid = fork();
  if (pid < 0) {
    result.failure = std::string("cannot fork: ") + std::strerror(errno);
    for (int fd : {in_fd, out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]}) close(fd);
    return result;
  }
  if (pid == 0) {
    // Only async-signal-safe calls between fork and exec.
    dup2(in_fd, 0);
    dup2(out_pipe[1], 1);
    dup2(err_pipe[1], 2);
    static const char CHDIR_FAILED[] = "golden runner: cannot enter the scratch directory\n";
    static const char EXEC_FAILED[] = "golden runner: cannot start the program\n";
    if (chdir(scratch.c_str()) != 0) {
      ssize_t ignored = write(2, CHDIR_FAILED, sizeof CHDIR_FAILED - 1);
      (void)ignored;
      _exit(126);
    }
    execve(BINARY, argv.data(), envp.data());
    ssize_t ignored = write(2, EXEC_FAILED, sizeof EXEC_FAILED - 1);
    (void)ignored;
    _exit(127);
  }
  close(in_fd);
  close(out_pipe[1]);
  close(err_pipe[1]);

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(TIMEOUT_SECONDS);
  auto remaining_ms = [&deadline]() {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<long long>(0, left.count()));
  };
  pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  bool timed_out = false;
  while (fds[0].fd >= 0 || fds[1].fd >= 0) {
    const int wait_ms = remaining_ms();
    if (wait_ms == 0) {
      timed_out = true;
      break;
    }
    const int ready = poll(fds, 2, wait_ms);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) {
      result.failure = std::string("poll failed: ") + std::strerror(errno);
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char chunk[4096];
      const ssize_t got = read(fds[i].fd, chunk, sizeof chunk);
      if (got > 0) {
        sinks[i]->append(chunk, static_cast<size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        close(fds[i].fd);
        fds[i].fd = -1;
      }
    }
  }
  for (pollfd& fd : fds)
    if (fd.fd >= 0) close(fd.fd);

  int status = 0;
  pid_t waited = 0;
  while (!timed_out && result.failure.empty()) {
    waited = waitpid(pid, &status, WNOHANG);
    if (waited == pid || (waited < 0 && errno != EINTR)) break;
    if (remaining_ms() == 0) {
      timed_out = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (waited != pid) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    if (timed_out) {
      result.failure = "the program did not end within " + std::to_string(TIMEOUT_SECONDS) +
                       " seconds and was killed";
    } else if (result.failure.empty()) {
      result.failure = std::string("waitpid failed: ") + std::strerror(errno);
    }
    return result;
  }
  if (WIFEXITED(status)) {
    result.exit_code = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.failure = "the program was killed by signal " + std::to_string(WTERMSIG(status)) + " (" +
                     strsignal(WTERMSIG(status)) + ")";
  } else {
    result.failure = "the program ended in an unknown way";
  }
  return result;
}

// A fresh directory of our own under the system's temporary directory, by its real path.
bool make_scratch_dir(const std::string& case_name, fs::path* scratch, std::string* error) {
  std::error_code ec;
  fs::path temp = fs::temp_directory_path(ec);
  if (ec) temp = "/tmp";  // TMPDIR or TMP names no directory
  std::string name_template = (temp / ("varnok_" + case_name + "_XXXXXX")).string();
  if (mkdtemp(name_template.data()) == nullptr) {
    *error = "mkdtemp failed: " + std::string(std::strerror(errno));
    return false;
  }
  *scratch = fs::canonical(name_template, ec);
  if (ec) *error = "cannot resolve " + name_template + ": " + ec.message();
  return !ec;
}

// Runs one case, with "--large-tables" added to its arguments when large_tables is set, and
// checks everything the run leaves against the case's expectations for that run.
void check_case(const std::string& case_name, bool large_tables) {
  const fs::path case_dir = fs::path(CASES_DIR) / case_name;
  std::error_code ec;
  const fs::path expect_dir = large_tables && fs::is_directory(case_dir / "expect-large", ec)
                                  ? case_dir / "expect-large"
                                  : case_dir / "expect";

  std::string cmd_text, env_text, why_text, expected_out, expected_err, exit_text, needs_text;
  if (read_file(case_dir / "needs", &needs_text)) {
    for (const std::string& need : split_lines(needs_text)) {
      ASSERT_EQ("kpathsea", need) << "needs names an unknown part of the build";
      if (std::string(KPATHSEA_ABILITY) != "yes") {
        GTEST_SKIP() << "the case needs the TeX installation's search library, and this build "
                        "has none";
      }
    }
  }
  ASSERT_TRUE(read_file(case_dir / "cmd", &cmd_text)) << "the case has no readable cmd file";
  ASSERT_TRUE(read_file(case_dir / "why.txt", &why_text)) << "the case has no why.txt";
  EXPECT_EQ(1u, split_lines(why_text).size()) << "why.txt must hold one line";
  std::vector<std::string> args = split_lines(cmd_text);
  if (large_tables) args.push_back(LARGE_TABLES);
  SCOPED_TRACE("expectations: " + expect_dir.string());
  ASSERT_TRUE(read_file(expect_dir / "stdout", &expected_out)) << "no stdout in " << expect_dir;
  expected_out = replace_all(expected_out, "@KPATHSEA@", KPATHSEA_ABILITY);
  ASSERT_TRUE(read_file(expect_dir / "exit", &exit_text)) << "no exit in " << expect_dir;
  if (fs::exists(case_dir / "env", ec)) {
    ASSERT_TRUE(read_file(case_dir / "env", &env_text)) << "unreadable env";
  }
  if (fs::exists(expect_dir / "stderr", ec)) {
    ASSERT_TRUE(read_file(expect_dir / "stderr", &expected_err)) << "unreadable expect/stderr";
  }
  const std::string exit_digits = exit_text.substr(0, exit_text.find_last_not_of(" \r\n") + 1);
  ASSERT_TRUE(!exit_digits.empty() && exit_digits.size() <= 3 &&
              std::all_of(exit_digits.begin(), exit_digits.end(),
                          [](char ch) { return ch >= '0' && ch <= '9'; }))
      << "expect/exit is not a decimal exit code: " << escape(exit_text);
  const int expected_exit = std::stoi(exit_digits);
  const std::string stdin_path =
      fs::exists(case_dir / "stdin", ec) ? (case_dir / "stdin").string() : "/dev/null";

  fs::path scratch;
  std::string error;
  ASSERT_TRUE(make_scratch_dir(case_name + (large_tables ? "_large" : ""), &scratch, &error))
      << error;
  SCOPED_TRACE("scratch directory, kept when the case fails: " + scratch.string());
  std::set<std::string> copied;
  ASSERT_TRUE(copy_inputs(case_dir, scratch, &copied, &error)) << error;
  std::vector<std::string> environment;
  ASSERT_TRUE(build_environment(env_text, scratch.string(), &environment, &error)) << error;

  const RunResult run = run_program(scratch.string(), args, environment, stdin_path);
  ASSERT_EQ("", run.failure);

  auto expect_same = [](const std::string& what, const std::string& want, const std::string& got) {
    const std::string difference = describe_difference(what, want, got);
    if (!difference.empty()) ADD_FAILURE() << difference;
  };
  expect_same("stdout", expected_out, run.out);
  expect_same("stderr", expected_err, run.err);
  EXPECT_EQ(expected_exit, run.exit_code) << "exit code";

  // The files the run must leave: everything in expect/ but the stream entries.
  std::set<std::string> expected_files;
  std::set<std::string> expected_paths;
  std::set<std::string> in_expect;
  ASSERT_TRUE(list_tree(expect_dir, &in_expect, &error)) << error;
  for (const std::string& path : in_expect) {
    const std::string top = path.substr(0, path.find('/'));
    if (is_one_of(top, std::begin(STREAM_ENTRIES), std::end(STREAM_ENTRIES))) continue;
    expected_paths.insert(path);
    if (fs::is_regular_file(expect_dir / path, ec)) expected_files.insert(path);
  }
  for (const std::string& path : expected_files) {
    std::string want, got;
    ASSERT_TRUE(read_file(expect_dir / path, &want)) << "unreadable expect/" << path;
    if (!fs::is_regular_file(scratch / path, ec) || !read_file(scratch / path, &got)) {
      ADD_FAILURE() << "the run left no file " << path;
      continue;
    }
    expect_same(path, want, got);
  }

  // Nothing else may appear, and no input may vanish. A file of expect/ that was also an input
  // only has its contents checked.
  std::set<std::string> after;
  ASSERT_TRUE(list_tree(scratch, &after, &error)) << error;
  std::set<std::string> created, unexpected, removed;
  std::set_difference(after.begin(), after.end(), copied.begin(), copied.end(),
                      std::inserter(created, created.end()));
  std::set_difference(created.begin(), created.end(), expected_paths.begin(), expected_paths.end(),
                      std::inserter(unexpected, unexpected.end()));
  std::set_difference(copied.begin(), copied.end(), after.begin(), after.end(),
                      std::inserter(removed, removed.end()));
  EXPECT_TRUE(unexpected.empty()) << "the run created files not in expect/: " << join(unexpected);
  EXPECT_TRUE(removed.empty()) << "the run removed input files: " << join(removed);

  if (!::testing::Test::HasFailure()) fs::remove_all(scratch, ec);
}

class Golden : public ::testing::TestWithParam<std::string> {};

TEST_P(Golden, Case) { check_case(GetParam(), false); }

class LargeTables : public ::testing::TestWithParam<std::string> {};

TEST_P(LargeTables, Case) { check_case(GetParam(), true); }

std::string case_name_of(const ::testing::TestParamInfo<std::string>& param_info) {
  return param_info.param;
}

INSTANTIATE_TEST_SUITE_P(Cases, Golden, ::testing::ValuesIn(list_cases()), case_name_of);
INSTANTIATE_TEST_SUITE_P(Cases, LargeTables, ::testing::ValuesIn(list_cases()), case_name_of);

TEST(GoldenCases, FolderHoldsCases) {
  EXPECT_FALSE(list_cases().empty()) << "no case folders in " << CASES_DIR;
}

// The contents of every regular file below dir, by relative path.
bool read_tree(const fs::path& dir, std::map<std::string, std::string>* files, std::string* error) {
  std::set<std::string> paths;
  if (!list_tree(dir, &paths, error)) return false;
  std::error_code ec;
  for (const std::string& path : paths) {
    if (!fs::is_regular_file(dir / path, ec)) continue;
    if (!read_file(dir / path, &(*files)[path])) {
      *error = "cannot read " + (dir / path).string();
      return false;
    }
  }
  return true;
}

// expect-large/ is only for runs that the option changes: one that repeats expect/ would hide
// a change of a run that fits the designed tables.
TEST(GoldenCases, ExpectLargeOnlyWhereTheOptionChangesTheRun) {
  for (const std::string& case_name : list_cases()) {
    const fs::path case_dir = fs::path(CASES_DIR) / case_name;
    std::error_code ec;
    if (!fs::is_directory(case_dir / "expect-large", ec)) continue;
    SCOPED_TRACE(case_name);
    std::map<std::string, std::string> designed, large;
    std::string error;
    ASSERT_TRUE(read_tree(case_dir / "expect", &designed, &error)) << error;
    ASSERT_TRUE(read_tree(case_dir / "expect-large", &large, &error)) << error;
    EXPECT_NE(designed, large) << "expect-large/ repeats expect/";
    EXPECT_EQ(1u, large.count("stdout")) << "expect-large/ has no stdout";
    EXPECT_EQ(1u, large.count("exit")) << "expect-large/ has no exit";
  }
}

}  // namespace
}  // namespace varnok
