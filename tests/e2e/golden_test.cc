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
//            stdout stands for "yes" or "no", whether the build has that library; "@DIR@" in
//            stdout and the files for the scratch directory's real path, "@INSTALLED_STYLES@"
//            for the end of the line that names where a style was looked for under long names:
//            the folder of the styles that come with the program and their names
//   expect-large/  optional, laid out like expect/: what the run gives with "--large-tables"
//            added to its arguments, for a case whose output the option changes (a table that
//            overflowed now grows, a capacity figure is printed, an argument changes meaning)
//   expect-utf8/  optional, laid out like expect/ and written in UTF-8: what the converted run
//            (below) gives, for a case whose output UTF-8 changes for a shared character
//   expect-warnings-ok/  optional, laid out like expect/: what the run gives with "--warnings-ok"
//            added, for a case whose run the option changes beyond its exit code (a long option
//            makes an unknown switch an error)
//   expect-windows/  optional, laid out like expect/: what the Windows program gives instead of
//            expect/, in every run that would compare with expect/, for a case whose run must
//            differ there (the harness then runs varnok.exe through its launcher, Wine)
// Every case runs four times: as Golden.Case/NAME with its arguments, compared with expect/; as
// LargeTables.Case/NAME with "--large-tables" added after them, compared with expect-large/ when
// the case has one and with expect/ otherwise (a run that fits the designed tables must not
// change under the option); and as Utf8.Case/NAME, the same document in UTF-8: every input file
// converted from the case's character set (its last character-set switch, "--cp1250" among them;
// none means Cork) to UTF-8, that switch replaced by "--utf8" (added at the end when there is
// none), compared with expect-utf8/ when the case has one and otherwise with expect/ converted the
// same way. ASCII and
// the national letters are the characters every character set shares, and under "--utf8" they
// must behave exactly as under the 8-bit sets; so a case takes part only when its inputs and
// expected files hold no other byte (a byte that is the character set's own, not a national
// letter, has no counterpart to convert to), its arguments, environment, standard input and file
// names are ASCII, and it is not in the list UTF8_EXCLUDED; the others are skipped with the
// reason. A case whose arguments already hold "--utf8" is a UTF-8 case of its own and only runs
// as Golden and LargeTables. Last, as WarningsOk.Case/NAME with "--warnings-ok" added after its
// arguments: compared with expect-warnings-ok/ when the case has one, and otherwise with expect/
// but for the exit code, which is 0 where expect/ says 1 (a run whose worst message is a warning)
// and the same as expect/ for every other code. The three runs that add a long option to a case
// without one are runs under a long option, which never wait at the terminal and never cost the
// user a bibliography: their expectations are worked out from the chosen ones as
// derive_long_option_run says, and a case whose expectations show the name prompt is skipped there.
// The program runs with the scratch directory as its current directory and with BIBINPUT,
// TEXINPUT, VANTODRV, TMP, VMPAGES, BIBINPUTS, BSTINPUTS, TEXMFCNF and TEXMFHOME removed from the
// environment before env is applied. The
// files the run creates must be exactly the files given in expect/, each byte for byte. A run
// that takes longer than 60 seconds is killed and fails. A passing case removes its scratch
// directory; a failing one keeps it and names it. Built with VARNOK_LAUNCHER, the harness runs
// the program through that launcher (Wine, for the Windows program): the launcher gets the
// program's path and then its arguments.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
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

#include "e2e/warning_places.h"

#ifndef VARNOK_BINARY
#error "VARNOK_BINARY must name the program under test"
#endif
#ifndef VARNOK_CASES_DIR
#error "VARNOK_CASES_DIR must name the folder of the cases"
#endif
#ifndef VARNOK_KPATHSEA_ABILITY
#error "VARNOK_KPATHSEA_ABILITY must say whether the program has the TeX search library"
#endif
#ifndef VARNOK_LAUNCHER
#define VARNOK_LAUNCHER ""  // the program runs by itself
#endif

extern char** environ;

namespace varnok {
namespace {

namespace fs = std::filesystem;

constexpr char BINARY[] = VARNOK_BINARY;
constexpr char LAUNCHER[] = VARNOK_LAUNCHER;
// The Windows program runs through its launcher, and a case's expect-windows/ is its expect/.
constexpr bool WINDOWS_PROGRAM = LAUNCHER[0] != '\0';
constexpr char CASES_DIR[] = VARNOK_CASES_DIR;
constexpr int TIMEOUT_SECONDS = 60;  // a run still going after this is a hang

// Removed from the program's environment so that the machine's settings cannot leak into a case.
const char* const CLEARED_VARIABLES[] = {"BIBINPUT",  "TEXINPUT", "VANTODRV",
                                         "TMP",       "VMPAGES",  "BIBINPUTS",
                                         "BSTINPUTS", "TEXMFCNF", "TEXMFHOME"};

// Entries of a case folder that steer the run instead of being inputs of it.
const char* const CONTROL_ENTRIES[] = {"cmd",           "env",         "stdin",
                                       "why.txt",       "needs",       "expect",
                                       "expect-large",  "expect-utf8", "expect-warnings-ok",
                                       "expect-windows"};
constexpr char KPATHSEA_ABILITY[] = VARNOK_KPATHSEA_ABILITY;  // "yes" or "no"

constexpr char LARGE_TABLES[] = "--large-tables";
constexpr char UTF8[] = "--utf8";
constexpr char WARNINGS_OK[] = "--warnings-ok";

// Cases that qualify for the UTF-8 run by their bytes but whose run UTF-8 changes in a way that
// is not a conversion (and that no expect-utf8/ describes), with the reason. The shared characters
// whose built-ins differ (chr.to.int$ and int.to.chr$ take code points) have expect-utf8/ where
// they matter (style_execution_errors: 200 is a code point, not an error).
struct Exclusion {
  const char* case_name;
  const char* reason;
};
const std::vector<Exclusion> UTF8_EXCLUDED = {
    {"usage_no_arguments",
     "its point is a command line without arguments; with --utf8 it has one and asks for a name"},
};

// Cases without a run under "--warnings-ok", with the reason.
const std::vector<Exclusion> WARNINGS_OK_EXCLUDED = {
    {"usage_no_arguments",
     "its point is a command line without arguments; with the option it has one and asks for a "
     "name"},
};

// The national letters: the Unicode code point of each, its internal code (which is also its
// byte in Cork) and its byte in Kamenicky, MS-DOS 852, PC Latin 2, ISO 8859-2, KOI 8 CS and
// Windows-1250.
struct SharedLetter {
  uint32_t code_point;
  std::array<uint8_t, 7> bytes;  // Cork, Kamenicky, Cp852, PcLatin2, Iso8859_2, Koi8Cs, Cp1250
};
const SharedLetter SHARED_LETTERS[] = {
    {0x010C, {131, 128, 172, 171, 200, 227, 200}},  // C caron
    {0x010E, {132, 133, 210, 210, 207, 228, 207}},  // D caron
    {0x011A, {133, 137, 183, 183, 204, 229, 204}},  // E caron
    {0x0139, {136, 138, 145, 145, 197, 235, 197}},  // L acute
    {0x013D, {137, 156, 149, 149, 165, 236, 188}},  // L caron
    {0x0147, {140, 165, 213, 213, 210, 238, 210}},  // N caron
    {0x0154, {143, 171, 232, 232, 192, 230, 192}},  // R acute
    {0x0158, {144, 158, 252, 253, 216, 242, 216}},  // R caron
    {0x0160, {146, 155, 230, 230, 169, 243, 138}},  // S caron
    {0x0164, {148, 134, 155, 155, 171, 244, 141}},  // T caron
    {0x016E, {151, 166, 222, 222, 217, 234, 217}},  // U ring
    {0x017D, {154, 146, 166, 165, 174, 250, 142}},  // Z caron
    {0x010D, {163, 135, 159, 159, 232, 195, 232}},  // c caron
    {0x010F, {164, 131, 212, 212, 239, 196, 239}},  // d caron
    {0x011B, {165, 136, 216, 216, 236, 197, 236}},  // e caron
    {0x013A, {168, 141, 146, 146, 229, 203, 229}},  // l acute
    {0x013E, {169, 140, 150, 150, 181, 204, 190}},  // l caron
    {0x0148, {172, 164, 229, 229, 242, 206, 242}},  // n caron
    {0x0155, {175, 170, 234, 234, 224, 198, 224}},  // r acute
    {0x0159, {176, 169, 253, 254, 248, 210, 248}},  // r caron
    {0x0161, {178, 168, 231, 231, 185, 211, 154}},  // s caron
    {0x0165, {180, 159, 156, 156, 187, 212, 157}},  // t caron
    {0x016F, {183, 150, 133, 133, 249, 202, 249}},  // u ring
    {0x017E, {186, 145, 167, 166, 190, 218, 158}},  // z caron
    {0x00C1, {193, 143, 181, 181, 193, 225, 193}},  // A acute
    {0x00C4, {196, 142, 142, 142, 196, 241, 196}},  // A umlaut
    {0x00C9, {201, 144, 144, 144, 201, 247, 201}},  // E acute
    {0x00CD, {205, 139, 214, 214, 205, 233, 205}},  // I acute
    {0x00D3, {211, 149, 224, 224, 211, 239, 211}},  // O acute
    {0x00D4, {212, 167, 226, 226, 212, 240, 212}},  // O circumflex
    {0x00D6, {214, 153, 153, 153, 214, 214, 214}},  // O umlaut
    {0x00DA, {218, 151, 233, 233, 218, 245, 218}},  // U acute
    {0x00DC, {220, 154, 154, 154, 220, 220, 220}},  // U umlaut
    {0x00DD, {221, 157, 237, 237, 221, 248, 221}},  // Y acute
    {0x00E1, {225, 160, 160, 160, 225, 193, 225}},  // a acute
    {0x00E4, {228, 132, 132, 132, 228, 209, 228}},  // a umlaut
    {0x00E9, {233, 130, 130, 130, 233, 215, 233}},  // e acute
    {0x00ED, {237, 161, 161, 161, 237, 201, 237}},  // i acute
    {0x00F3, {243, 162, 162, 162, 243, 207, 243}},  // o acute
    {0x00F4, {244, 147, 147, 147, 244, 208, 244}},  // o circumflex
    {0x00F6, {246, 148, 148, 148, 246, 246, 246}},  // o umlaut
    {0x00FA, {250, 163, 163, 163, 250, 213, 250}},  // u acute
    {0x00FC, {252, 129, 129, 129, 252, 252, 252}},  // u umlaut
    {0x00FD, {253, 152, 236, 236, 253, 217, 253}},  // y acute
};
static_assert(sizeof SHARED_LETTERS / sizeof SHARED_LETTERS[0] == 44, "44 national letters");

// The character sets in the order of SharedLetter::bytes.
enum CharSet { CORK = 0, KAMENICKY, CP852, PC_LATIN2, ISO8859_2, KOI8_CS, CP1250 };

constexpr char CP1250_OPTION[] = "--cp1250";

// The 8-bit character set an argument selects, or -1 when it selects none: a designed switch ("-"
// or "/", then the letter of the set, in either case; "p" followed by "v" is the drive switch), or
// the long option of Windows-1250.
int char_set_of_argument(const std::string& arg) {
  if (arg == CP1250_OPTION) return CP1250;
  if (arg.size() < 2 || (arg[0] != '-' && arg[0] != '/') || arg[1] == '-') return -1;
  switch (arg[1]) {
    case 'c':
    case 'C':
      return CORK;
    case 'k':
    case 'K':
      return KAMENICKY;
    case '8':
      return CP852;
    case 'i':
    case 'I':
      return ISO8859_2;
    case 'o':
    case 'O':
      return KOI8_CS;
    case 'p':
    case 'P':
      return arg.size() > 2 && (arg[2] == 'v' || arg[2] == 'V') ? -1 : PC_LATIN2;
    default:
      return -1;
  }
}

void append_utf8(uint32_t code_point, std::string* out) {
  if (code_point < 0x80) {
    *out += static_cast<char>(code_point);
  } else if (code_point < 0x800) {
    *out += static_cast<char>(0xC0 | (code_point >> 6));
    *out += static_cast<char>(0x80 | (code_point & 0x3F));
  } else {
    *out += static_cast<char>(0xE0 | (code_point >> 12));
    *out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    *out += static_cast<char>(0x80 | (code_point & 0x3F));
  }
}

// Converts text from the character set to UTF-8; false (and the first byte that has no
// counterpart) when a byte is neither ASCII nor a national letter of the set.
bool to_utf8(const std::string& text, int char_set, std::string* converted, int* bad_byte) {
  std::array<uint32_t, 256> code_point_of{};
  for (const SharedLetter& letter : SHARED_LETTERS) {
    code_point_of[letter.bytes[char_set]] = letter.code_point;
  }
  converted->clear();
  for (char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x80) {
      *converted += ch;
    } else if (code_point_of[byte] != 0) {
      append_utf8(code_point_of[byte], converted);
    } else {
      *bad_byte = byte;
      return false;
    }
  }
  return true;
}

bool is_ascii(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
}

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
  if (WINDOWS_PROGRAM) args.insert(args.begin(), LAUNCHER);
  const char* const started = WINDOWS_PROGRAM ? LAUNCHER : BINARY;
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
    execve(started, argv.data(), envp.data());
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

// The three runs of a case.
enum class Variant { Designed, LargeTables, Utf8, WarningsOk };

const char* const CHAR_SET_NAMES[] = {"Cork",       "Kamenicky", "MS-DOS 852",  "PC Latin 2",
                                      "ISO 8859-2", "KOI 8 CS",  "Windows-1250"};

// How the UTF-8 run of a case differs from its designed run: the arguments, the character set
// its files are converted from, and where its expectations are.
struct Utf8Plan {
  std::vector<std::string> args;
  int char_set = CORK;
  bool convert_expectations = true;  // false: expect-utf8/, already in UTF-8
};

// Works out the UTF-8 run of a case; an empty result when the case takes part, otherwise the
// reason why it does not.
std::string plan_utf8_run(const fs::path& case_dir, const std::vector<std::string>& designed_args,
                          Utf8Plan* plan) {
  const std::string case_name = case_dir.filename().string();
  for (const Exclusion& exclusion : UTF8_EXCLUDED) {
    if (case_name == exclusion.case_name) return exclusion.reason;
  }
  int last_switch = -1;
  for (const std::string& arg : designed_args) {
    const int char_set = char_set_of_argument(arg);
    if (char_set >= 0) {
      plan->char_set = char_set;
      last_switch = static_cast<int>(plan->args.size());
    } else {
      plan->args.push_back(arg);
    }
  }
  plan->args.insert(last_switch < 0 ? plan->args.end() : plan->args.begin() + last_switch, UTF8);
  for (const std::string& arg : designed_args) {
    if (!is_ascii(arg)) return "an argument is not ASCII";
  }
  std::error_code ec;
  plan->convert_expectations = !fs::is_directory(case_dir / "expect-utf8", ec);
  std::string text;
  for (const char* control : {"env", "stdin"}) {
    if (read_file(case_dir / control, &text) && !is_ascii(text))
      return std::string(control) + " is not ASCII";
  }
  std::set<std::string> paths;
  std::string error;
  if (!list_tree(case_dir, &paths, &error)) return error;
  for (const std::string& path : paths) {
    if (!is_ascii(path)) return "the file name " + path + " is not ASCII";
    const std::string top = path.substr(0, path.find('/'));
    const bool input = !is_one_of(top, std::begin(CONTROL_ENTRIES), std::end(CONTROL_ENTRIES));
    const bool expectation = top == "expect" && plan->convert_expectations;
    if (!(input || expectation) || !fs::is_regular_file(case_dir / path, ec)) continue;
    if (!read_file(case_dir / path, &text)) return "cannot read " + path;
    std::string converted;
    int bad_byte = 0;
    if (!to_utf8(text, plan->char_set, &converted, &bad_byte)) {
      std::ostringstream reason;
      reason << path << " holds the byte " << bad_byte << ", which is no national letter in "
             << CHAR_SET_NAMES[plan->char_set];
      return reason.str();
    }
  }
  return "";
}

// True when a run of these arguments reads its files in UTF-8: the last character-set switch is
// "--utf8", or "--modern", which holds it.
bool reads_utf8(const std::vector<std::string>& args) {
  bool utf8 = false;
  for (const std::string& arg : args) {
    if (arg == UTF8 || arg == "--modern") utf8 = true;
    if (char_set_of_argument(arg) >= 0) utf8 = false;
  }
  return utf8;
}

// Every warning in the logs the run left is one that editors find with its place, unless it has
// none (warning_places.h).
void expect_warnings_with_their_places(const fs::path& scratch, const std::set<std::string>& paths) {
  std::string styles, text;
  for (const std::string& path : paths) {
    if (fs::path(path).extension() == ".bst" && read_file(scratch / path, &text)) styles += text;
  }
  for (const std::string& path : paths) {
    if (fs::path(path).extension() != ".blg" || !read_file(scratch / path, &text)) continue;
    for (const std::string& warning : varnok_e2e::warnings_without_their_place(text, styles)) {
      ADD_FAILURE() << path << ": editors find no place for the warning " << escape(warning);
    }
  }
}

// A run that adds a long option to a designed case never waits at the terminal and never costs
// the user a bibliography. Its expectations are worked out from expect/ by these rules:
//  - after the designed report of a style file that cannot be opened (up to its "I'm skipping"
//    line), one line names the places it was looked for in and the styles that come with varnok
//    (the files NAME.bst in the folder styles beside the program, sorted);
//  - a run that stops before its style has run to its end (exit code 3, or a log without "The
//    style file: ") leaves no NAME.bbl, where none was before, and its terminal and its log end
//    with the line that says NAME.bbl was not replaced.
// A case that reads a name at the prompt, or that sets where styles are looked for, has no such
// run unless it has expectations of its own for it.
constexpr char SKIPPING_LINE[] = "I'm skipping whatever remains of this command\n";
constexpr char STYLE_NOT_OPENED[] = "I couldn't open style file ";
constexpr char STYLE_OPENED[] = "The style file: ";

// The styles that come with the program: share/varnok beside the folder of the program, or for
// the program of a build tree the folder styles beside it; empty when neither is there.
std::string installed_style_folder() {
  const fs::path program = fs::path(BINARY).parent_path();
  for (const fs::path& folder :
       {program.parent_path() / "share" / "varnok", program / "styles"}) {
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return fs::canonical(folder, ec).string();
  }
  return "";
}

// A folder of this machine as the program names it: the Windows program sees the root of Linux
// as the drive Z:, with backslashes where the program keeps the system's own form.
std::string system_form(const std::string& folder) {
  if (!WINDOWS_PROGRAM) return folder;
  return "Z:" + folder;
}

std::string installed_style_list() {
  std::vector<std::string> names;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(installed_style_folder(), ec)) {
    if (entry.path().extension() == ".bst") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : " ") + name;
  return list;
}

// The end of the line that says where a style was looked for: under long names the folder of the
// styles that come with the program, then their names.
std::string installed_styles_tail(bool long_names) {
  const std::string folder = installed_style_folder();
  if (folder.empty()) return "; no styles that come with varnok were found";
  return long_names ? ", in " + system_form(folder) + "; the styles that come with varnok: " +
                          installed_style_list()
                    : "; the styles that come with varnok, found under --long-names or --modern: " +
                          installed_style_list();
}

std::string with_style_places(std::string text) {
  const std::string places = "The style file was looked for as named, in the current folder, in "
                             "\\vanto\\texinput" + installed_styles_tail(false) + "\n";
  for (size_t at = text.find(STYLE_NOT_OPENED); at != std::string::npos;
       at = text.find(STYLE_NOT_OPENED, at + 1)) {
    const size_t skipping = text.find(SKIPPING_LINE, at);
    if (skipping == std::string::npos) break;
    text.insert(skipping + std::strlen(SKIPPING_LINE), places);
  }
  return text;
}

void derive_long_option_run(int exit_code, std::string* out,
                            std::map<std::string, std::string>* files,
                            std::set<std::string>* paths) {
  *out = with_style_places(*out);
  std::vector<std::string> bibliographies;
  for (auto& [path, contents] : *files) {
    if (fs::path(path).extension() == ".blg") contents = with_style_places(contents);
    if (fs::path(path).extension() == ".bbl") bibliographies.push_back(path);
  }
  if (bibliographies.size() != 1) return;
  const std::string bbl = bibliographies[0];
  const std::string blg = bbl.substr(0, bbl.size() - 4) + ".blg";
  if (files->count(blg) == 0) return;
  if (exit_code != 3 && (*files)[blg].find(STYLE_OPENED) != std::string::npos) return;
  const std::string line = bbl + " was not replaced: this run did not finish a bibliography\n";
  files->erase(bbl);
  paths->erase(bbl);
  *out += line;
  (*files)[blg] += line;
}

// Runs one case in one of its variants and checks everything the run leaves against the case's
// expectations for that variant.
void check_case(const std::string& case_name, Variant variant) {
  const fs::path case_dir = fs::path(CASES_DIR) / case_name;
  std::error_code ec;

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
  const bool utf8_case = std::find(args.begin(), args.end(), UTF8) != args.end();
  const bool case_has_long_option = std::any_of(
      args.begin(), args.end(), [](const std::string& arg) { return arg.rfind("--", 0) == 0; });

  fs::path expect_dir = case_dir / "expect";
  std::error_code windows_ec;
  if (WINDOWS_PROGRAM && fs::is_directory(case_dir / "expect-windows", windows_ec)) {
    expect_dir = case_dir / "expect-windows";
  }
  int convert_from = -1;  // the character set the inputs are converted from
  bool convert_expectations = false;
  bool warnings_pass = false;  // a warnings-only exit code of expect/ is 0 in this run
  if (variant == Variant::LargeTables) {
    if (fs::is_directory(case_dir / "expect-large", ec)) expect_dir = case_dir / "expect-large";
    args.push_back(LARGE_TABLES);
  } else if (variant == Variant::Utf8) {
    if (utf8_case) GTEST_SKIP() << "a UTF-8 case of its own";
    Utf8Plan plan;
    const std::string reason = plan_utf8_run(case_dir, args, &plan);
    if (!reason.empty()) GTEST_SKIP() << "not a document of shared characters: " << reason;
    args = plan.args;
    convert_from = plan.char_set;
    convert_expectations = plan.convert_expectations;
    if (!convert_expectations) expect_dir = case_dir / "expect-utf8";
  } else if (variant == Variant::WarningsOk) {
    for (const Exclusion& exclusion : WARNINGS_OK_EXCLUDED) {
      if (case_name == exclusion.case_name) GTEST_SKIP() << exclusion.reason;
    }
    if (fs::is_directory(case_dir / "expect-warnings-ok", ec)) {
      expect_dir = case_dir / "expect-warnings-ok";
    } else {
      warnings_pass = true;
    }
    args.push_back(WARNINGS_OK);
  }
  // A designed case run with a long option added, compared with what expect/ works out to.
  const bool derived = variant != Variant::Designed && !case_has_long_option;
  if (derived) {
    std::string env_settings;
    read_file(case_dir / "env", &env_settings);
    std::string designed_out;
    read_file(expect_dir / "stdout", &designed_out);
    if (designed_out.find("Please type input file name (no extension)--") != std::string::npos) {
      GTEST_SKIP() << "its point is the name prompt, which a run with a long option never shows";
    }
    if (env_settings.find("TEXINPUT=") != std::string::npos ||
        env_settings.find("VANTODRV=") != std::string::npos) {
      GTEST_SKIP() << "it sets where styles are looked for";
    }
  }
  // Text of an expectation, converted for the UTF-8 run (the plan has made sure it converts).
  auto as_expected = [&](std::string text) {
    std::string converted;
    int bad_byte = 0;
    if (!convert_expectations) return text;
    to_utf8(text, convert_from, &converted, &bad_byte);
    return converted;
  };

  SCOPED_TRACE("expectations: " + expect_dir.string());
  ASSERT_TRUE(read_file(expect_dir / "stdout", &expected_out)) << "no stdout in " << expect_dir;
  expected_out = as_expected(replace_all(expected_out, "@KPATHSEA@", KPATHSEA_ABILITY));
  ASSERT_TRUE(read_file(expect_dir / "exit", &exit_text)) << "no exit in " << expect_dir;
  if (fs::exists(case_dir / "env", ec)) {
    ASSERT_TRUE(read_file(case_dir / "env", &env_text)) << "unreadable env";
  }
  if (fs::exists(expect_dir / "stderr", ec)) {
    ASSERT_TRUE(read_file(expect_dir / "stderr", &expected_err)) << "unreadable expect/stderr";
    expected_err = as_expected(expected_err);
  }
  const std::string exit_digits = exit_text.substr(0, exit_text.find_last_not_of(" \r\n") + 1);
  ASSERT_TRUE(!exit_digits.empty() && exit_digits.size() <= 3 &&
              std::all_of(exit_digits.begin(), exit_digits.end(),
                          [](char ch) { return ch >= '0' && ch <= '9'; }))
      << "expect/exit is not a decimal exit code: " << escape(exit_text);
  int expected_exit = std::stoi(exit_digits);
  if (warnings_pass && expected_exit == 1) expected_exit = 0;
  const std::string stdin_path =
      fs::exists(case_dir / "stdin", ec) ? (case_dir / "stdin").string() : "/dev/null";

  fs::path scratch;
  std::string error;
  const char* const SUFFIXES[] = {"", "_large", "_utf8", "_warnings_ok"};
  ASSERT_TRUE(make_scratch_dir(case_name + SUFFIXES[static_cast<int>(variant)], &scratch, &error))
      << error;
  SCOPED_TRACE("scratch directory, kept when the case fails: " + scratch.string());
  std::set<std::string> copied;
  ASSERT_TRUE(copy_inputs(case_dir, scratch, &copied, &error)) << error;
  if (convert_from >= 0) {
    for (const std::string& path : copied) {
      if (!fs::is_regular_file(scratch / path, ec)) continue;
      std::string text, converted;
      int bad_byte = 0;
      ASSERT_TRUE(read_file(scratch / path, &text)) << "cannot read the copy of " << path;
      ASSERT_TRUE(to_utf8(text, convert_from, &converted, &bad_byte)) << path;
      std::ofstream out(scratch / path, std::ios::binary | std::ios::trunc);
      out << converted;
      ASSERT_TRUE(out.good()) << "cannot write the converted " << path;
    }
  }
  std::vector<std::string> environment;
  ASSERT_TRUE(build_environment(env_text, scratch.string(), &environment, &error)) << error;

  const RunResult run = run_program(scratch.string(), args, environment, stdin_path);
  ASSERT_EQ("", run.failure);

  auto expect_same = [](const std::string& what, const std::string& want, const std::string& got) {
    const std::string difference = describe_difference(what, want, got);
    if (!difference.empty()) ADD_FAILURE() << difference;
  };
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
  std::map<std::string, std::string> wanted;
  for (const std::string& path : expected_files) {
    ASSERT_TRUE(read_file(expect_dir / path, &wanted[path])) << "unreadable expect/" << path;
    wanted[path] = as_expected(wanted[path]);
  }
  if (derived) derive_long_option_run(std::stoi(exit_digits), &expected_out, &wanted, &expected_paths);
  // The folders the run names, which the case cannot know: its own and that of the styles.
  std::error_code canonical_ec;
  const std::string scratch_real = fs::canonical(scratch, canonical_ec).string();
  auto with_places = [&](std::string text) {
    text = replace_all(text, "@DIR@", system_form(scratch_real));
    return replace_all(text, "@INSTALLED_STYLES@", installed_styles_tail(true));
  };
  expected_out = with_places(expected_out);
  for (auto& [path, want] : wanted) want = with_places(want);
  expect_same("stdout", expected_out, run.out);
  for (const auto& [path, want] : wanted) {
    std::string got;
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
  if (reads_utf8(args)) expect_warnings_with_their_places(scratch, after);

  if (!::testing::Test::HasFailure()) fs::remove_all(scratch, ec);
}

class Golden : public ::testing::TestWithParam<std::string> {};

TEST_P(Golden, Case) { check_case(GetParam(), Variant::Designed); }

class LargeTables : public ::testing::TestWithParam<std::string> {};

TEST_P(LargeTables, Case) { check_case(GetParam(), Variant::LargeTables); }

class Utf8 : public ::testing::TestWithParam<std::string> {};

TEST_P(Utf8, Case) { check_case(GetParam(), Variant::Utf8); }

class WarningsOk : public ::testing::TestWithParam<std::string> {};

TEST_P(WarningsOk, Case) { check_case(GetParam(), Variant::WarningsOk); }

std::string case_name_of(const ::testing::TestParamInfo<std::string>& param_info) {
  return param_info.param;
}

INSTANTIATE_TEST_SUITE_P(Cases, Golden, ::testing::ValuesIn(list_cases()), case_name_of);
INSTANTIATE_TEST_SUITE_P(Cases, LargeTables, ::testing::ValuesIn(list_cases()), case_name_of);
INSTANTIATE_TEST_SUITE_P(Cases, Utf8, ::testing::ValuesIn(list_cases()), case_name_of);
INSTANTIATE_TEST_SUITE_P(Cases, WarningsOk, ::testing::ValuesIn(list_cases()), case_name_of);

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

// expect-windows/ is only for runs that must differ on Windows: one that repeats expect/ would hide
// a change of the Windows program.
TEST(GoldenCases, ExpectWindowsOnlyWhereWindowsDiffers) {
  for (const std::string& case_name : list_cases()) {
    const fs::path case_dir = fs::path(CASES_DIR) / case_name;
    std::error_code ec;
    if (!fs::is_directory(case_dir / "expect-windows", ec)) continue;
    SCOPED_TRACE(case_name);
    std::map<std::string, std::string> designed, windows;
    std::string error;
    ASSERT_TRUE(read_tree(case_dir / "expect", &designed, &error)) << error;
    ASSERT_TRUE(read_tree(case_dir / "expect-windows", &windows, &error)) << error;
    EXPECT_NE(designed, windows) << "expect-windows/ repeats expect/";
    EXPECT_EQ(1u, windows.count("stdout")) << "expect-windows/ has no stdout";
    EXPECT_EQ(1u, windows.count("exit")) << "expect-windows/ has no exit";
  }
}

// expect-warnings-ok/ is only for runs that the option changes beyond the exit code of a run
// whose worst message is a warning: one that only says 0 where expect/ says 1 would hide that rule.
TEST(GoldenCases, ExpectWarningsOkOnlyWhereTheOptionChangesMoreThanTheCode) {
  for (const std::string& case_name : list_cases()) {
    const fs::path case_dir = fs::path(CASES_DIR) / case_name;
    std::error_code ec;
    if (!fs::is_directory(case_dir / "expect-warnings-ok", ec)) continue;
    SCOPED_TRACE(case_name);
    std::map<std::string, std::string> designed, passed;
    std::string error;
    ASSERT_TRUE(read_tree(case_dir / "expect", &designed, &error)) << error;
    ASSERT_TRUE(read_tree(case_dir / "expect-warnings-ok", &passed, &error)) << error;
    ASSERT_EQ(1u, passed.count("stdout")) << "expect-warnings-ok/ has no stdout";
    ASSERT_EQ(1u, passed.count("exit")) << "expect-warnings-ok/ has no exit";
    if (designed.count("exit") == 1 && designed["exit"].substr(0, 1) == "1")
      designed["exit"] = "0\n";
    EXPECT_NE(designed, passed) << "expect-warnings-ok/ repeats what the rule gives";
  }
}

// The hand-kept lists of cases left out of a run name cases that exist, once each.
TEST(GoldenCases, ExclusionsNameCases) {
  const std::vector<std::string> cases = list_cases();
  for (const std::vector<Exclusion>* list : {&UTF8_EXCLUDED, &WARNINGS_OK_EXCLUDED}) {
    std::set<std::string> seen;
    for (const Exclusion& exclusion : *list) {
      SCOPED_TRACE(exclusion.case_name);
      EXPECT_TRUE(std::find(cases.begin(), cases.end(), exclusion.case_name) != cases.end())
          << "no such case";
      EXPECT_TRUE(seen.insert(exclusion.case_name).second) << "listed twice";
      EXPECT_STRNE("", exclusion.reason);
    }
  }
}

// expect-utf8/ is for the converted run of an 8-bit case: a case that runs under "--utf8" by
// itself has its UTF-8 expectations in expect/, and a case the list leaves out has no UTF-8 run.
TEST(GoldenCases, ExpectUtf8OnlyForConvertedRuns) {
  for (const std::string& case_name : list_cases()) {
    const fs::path case_dir = fs::path(CASES_DIR) / case_name;
    std::error_code ec;
    if (!fs::is_directory(case_dir / "expect-utf8", ec)) continue;
    SCOPED_TRACE(case_name);
    std::string cmd_text;
    ASSERT_TRUE(read_file(case_dir / "cmd", &cmd_text));
    const std::vector<std::string> args = split_lines(cmd_text);
    EXPECT_TRUE(std::find(args.begin(), args.end(), UTF8) == args.end())
        << "a case of its own with expect-utf8/";
    for (const Exclusion& exclusion : UTF8_EXCLUDED) {
      EXPECT_NE(case_name, exclusion.case_name) << "an excluded case with expect-utf8/";
    }
    std::string text;
    EXPECT_TRUE(read_file(case_dir / "expect-utf8" / "stdout", &text)) << "no stdout";
    EXPECT_TRUE(read_file(case_dir / "expect-utf8" / "exit", &text)) << "no exit";
  }
}

// The conversion of the UTF-8 run, checked on the letters whose bytes differ most between the
// character sets.
TEST(GoldenCases, ConversionToUtf8) {
  struct Case {
    const char* name;
    int char_set;
    std::string text;
    bool converts;
    std::string utf8;
  };
  const Case cases[] = {
      {"ASCII stays", CORK, "a{b}%c\n", true, "a{b}%c\n"},
      {"Cork C caron and a acute", CORK, "\x83\xe1", true, "\xc4\x8c\xc3\xa1"},
      {"Cork byte of no national letter", CORK, "x\xc8", false, ""},
      {"Kamenicky S caron", KAMENICKY, "\x9b", true, "\xc5\xa0"},
      {"Kamenicky a acute", KAMENICKY, "\xa0", true, "\xc3\xa1"},
      {"MS-DOS 852 R caron", CP852, "\xfc", true, "\xc5\x98"},
      {"PC Latin 2 R caron", PC_LATIN2, "\xfd", true, "\xc5\x98"},
      {"PC Latin 2 Z caron", PC_LATIN2, "\xa5", true, "\xc5\xbd"},
      {"MS-DOS 852 byte 165 is no letter", CP852, "\xa5", false, ""},
      {"ISO 8859-2 z caron and y acute", ISO8859_2, "\xbe\xfd", true, "\xc5\xbe\xc3\xbd"},
      {"ISO 8859-2 degree sign", ISO8859_2, "\xb0", false, ""},
      {"KOI 8 CS c caron and o umlaut", KOI8_CS, "\xc3\xf6", true, "\xc4\x8d\xc3\xb6"},
      {"Windows-1250 S caron and l caron", CP1250, "\x8a\xbe", true, "\xc5\xa0\xc4\xbe"},
      {"Windows-1250 y acute as in ISO 8859-2", CP1250, "\xfd", true, "\xc3\xbd"},
      {"Windows-1250 A ogonek is no national letter", CP1250, "\xa5", false, ""},
      {"Windows-1250 euro sign", CP1250, "\x80", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string converted;
    int bad_byte = 0;
    EXPECT_EQ(c.converts, to_utf8(c.text, c.char_set, &converted, &bad_byte));
    if (c.converts) {
      EXPECT_EQ(c.utf8, converted);
    }
  }
}

// Pairs of cases that hold one document in two character sets, each run with its own switch: the
// files of each, inputs and expectations, convert to the same UTF-8 text, so that the two runs
// give the same bibliography, terminal and log, each in its own set.
struct CaseInTwoSets {
  const char* case_name;
  int char_set;
  const char* switch_argument;
  const char* twin_name;
  int twin_char_set;
  const char* twin_switch;
};
const CaseInTwoSets CASES_IN_TWO_SETS[] = {
    {"cp1250_every_letter", CP1250, "--cp1250", "cp1250_every_letter_iso", ISO8859_2, "/i"},
};

TEST(GoldenCases, CasesInTwoSetsHoldOneDocument) {
  for (const CaseInTwoSets& pair : CASES_IN_TWO_SETS) {
    SCOPED_TRACE(pair.case_name);
    const fs::path case_dir = fs::path(CASES_DIR) / pair.case_name;
    const fs::path twin_dir = fs::path(CASES_DIR) / pair.twin_name;
    std::set<std::string> paths, twin_paths;
    std::string error;
    ASSERT_TRUE(list_tree(case_dir, &paths, &error)) << error;
    ASSERT_TRUE(list_tree(twin_dir, &twin_paths, &error)) << error;
    EXPECT_EQ(join(paths), join(twin_paths));
    std::string cmd, twin_cmd;
    ASSERT_TRUE(read_file(case_dir / "cmd", &cmd));
    ASSERT_TRUE(read_file(twin_dir / "cmd", &twin_cmd));
    EXPECT_EQ(replace_all(cmd, pair.switch_argument, pair.twin_switch), twin_cmd);
    int converted_files = 0;
    int differing_files = 0;
    for (const std::string& path : paths) {
      std::error_code ec;
      if (path == "cmd" || path == "why.txt" || !fs::is_regular_file(case_dir / path, ec)) continue;
      SCOPED_TRACE(path);
      std::string text, twin_text, utf8, twin_utf8;
      int bad_byte = 0;
      ASSERT_TRUE(read_file(case_dir / path, &text));
      ASSERT_TRUE(read_file(twin_dir / path, &twin_text));
      ASSERT_TRUE(to_utf8(text, pair.char_set, &utf8, &bad_byte)) << "byte " << bad_byte;
      ASSERT_TRUE(to_utf8(twin_text, pair.twin_char_set, &twin_utf8, &bad_byte))
          << "byte " << bad_byte;
      EXPECT_EQ(utf8, twin_utf8);
      ++converted_files;
      if (text != twin_text) ++differing_files;
    }
    EXPECT_LE(7, converted_files) << "three inputs and four expectations at least";
    EXPECT_LT(0, differing_files) << "no letter whose bytes differ between the two sets";
  }
}

// The character set of an argument, as the designed command line reads it.
TEST(GoldenCases, CharSetSwitches) {
  struct Case {
    const char* arg;
    int char_set;
  };
  const Case cases[] = {{"/i", ISO8859_2},
                        {"-K", KAMENICKY},
                        {"/kamenicky", KAMENICKY},
                        {"/8", CP852},
                        {"/P", PC_LATIN2},
                        {"/pv:d", -1},
                        {"/c", CORK},
                        {"-o", KOI8_CS},
                        {"--large-tables", -1},
                        {"t", -1},
                        {"/", -1},
                        {"/x", -1},
                        {"--cp1250", CP1250},
                        {"--cp1250=x", -1},
                        {"--utf8", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arg);
    EXPECT_EQ(c.char_set, char_set_of_argument(c.arg));
  }
}

}  // namespace
}  // namespace varnok
