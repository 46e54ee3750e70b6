// A stand-in for the TeX installation's look-up program, built as "kpsewhich" in a folder of the
// build's own, for the tests of files/lookup_program. Steered by its environment:
//   VARNOK_STAND_IN_LOG   a file it appends its arguments to, one per line, then a line "."
//   VARNOK_STAND_IN_TREE  a folder: the last argument found there is written (folder/name) and
//                         the exit code is 0; not found, nothing is written and the code is 1
//   VARNOK_STAND_IN_FAIL  set: it writes a line as if it had found something, and ends with 3
// It also writes a line to its error stream, which the program must never show.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

#ifdef _WIN32
std::string utf8_of(const wchar_t* wide) {
  const int count = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<size_t>(count > 0 ? count : 1), '\0');
  if (count > 0) WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), count, nullptr, nullptr);
  text.pop_back();
  return text;
}
std::wstring wide_of(const std::string& text) {
  const int count = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
  std::wstring wide(static_cast<size_t>(count > 0 ? count : 1), L'\0');
  if (count > 0) MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, wide.data(), count);
  wide.pop_back();
  return wide;
}
bool variable(const char* name, std::string& value) {
  const wchar_t* found = _wgetenv(wide_of(name).c_str());
  if (found == nullptr || *found == L'\0') return false;
  value = utf8_of(found);
  return true;
}
FILE* open_file(const std::string& name, const char* mode) {
  return _wfopen(wide_of(name).c_str(), wide_of(mode).c_str());
}
#else
bool variable(const char* name, std::string& value) {
  const char* found = std::getenv(name);
  if (found == nullptr || *found == '\0') return false;
  value = found;
  return true;
}
FILE* open_file(const std::string& name, const char* mode) {
  return std::fopen(name.c_str(), mode);
}
#endif

int run(const std::vector<std::string>& arguments) {
  std::fputs("stand-in: a message of the look-up program\n", stderr);
  std::string log;
  if (variable("VARNOK_STAND_IN_LOG", log)) {
    if (FILE* out = open_file(log, "ab")) {
      for (const std::string& argument : arguments) std::fprintf(out, "%s\n", argument.c_str());
      std::fputs(".\n", out);
      std::fclose(out);
    }
  }
  std::string ignored;
  if (variable("VARNOK_STAND_IN_FAIL", ignored)) {
    std::puts("/nowhere/found-by-a-failing-program.bib");
    return 3;
  }
  std::string tree;
  if (arguments.empty() || !variable("VARNOK_STAND_IN_TREE", tree)) return 1;
  const std::string candidate = tree + "/" + arguments.back();
  FILE* in = open_file(candidate, "rb");
  if (in == nullptr) return 1;
  std::fclose(in);
  std::printf("%s\n", candidate.c_str());
  return 0;
}

}  // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(utf8_of(argv[i]));
  return run(arguments);
}
#else
int main(int argc, char** argv) { return run(std::vector<std::string>(argv + 1, argv + argc)); }
#endif
