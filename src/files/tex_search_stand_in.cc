// The search of the TeX installation in a build without its library: BIBINPUTS and BSTINPUTS as
// plain lists of directories (":"-separated on Linux; ";"-separated on Windows, where a directory
// that ends in "//" also stands for every directory below it), tried in order with the name
// appended; empty elements are skipped and nothing else in them has a meaning of its own. A file
// found in none of them is asked of the installation's look-up program (files/lookup_program).
#include <string>
#include <vector>

#include "files/lookup_program.h"
#include "files/platform_files.h"
#include "files/tex_search.h"

namespace varnok {

struct TexLibrary {};

void TexLibraryRelease::operator()(TexLibrary* library) const { delete library; }

namespace {

std::string joined(const std::string& directory, const char* name) {
  return is_system_separator(directory.back()) ? directory + name : directory + "/" + name;
}

// The name in the directory, or else in the first directory below it that holds it (each
// directory before those below it, in the order the system lists them).
bool find_below(const std::string& directory, const char* name, std::string& found) {
  if (is_system_file(joined(directory, name))) {
    found = joined(directory, name);
    return true;
  }
  for (const std::string& inner : system_subdirectories(directory)) {
    if (find_below(joined(directory, inner.c_str()), name, found)) return true;
  }
  return false;
}

bool search_list(const std::string& list, const char* name, std::string& found) {
  const char separator = installation_list_separator();
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find(separator, start);
    if (end == std::string::npos) end = list.size();
    std::string directory = list.substr(start, end - start);
    start = end + 1;
    if (directory.empty()) continue;
    const bool below = installation_lists_search_below() && directory.size() > 2 &&
                       is_system_separator(directory[directory.size() - 1]) &&
                       is_system_separator(directory[directory.size() - 2]);
    if (below) {
      while (directory.size() > 1 && is_system_separator(directory.back())) directory.pop_back();
      if (find_below(directory, name, found)) return true;
    } else if (is_system_file(joined(directory, name))) {
      found = joined(directory, name);
      return true;
    }
  }
  return false;
}

}  // namespace

bool tex_search_has_library() { return false; }

std::string find_tex_file(TexFileKind kind, const char* name) {
  // An absolute name was tried as it stands before.
  if (system_root_length(name) != 0) return "";
  std::string list;
  std::string found;
  if (system_variable(kind == TexFileKind::Database ? "BIBINPUTS" : "BSTINPUTS", list) &&
      search_list(list, name, found)) {
    return found;
  }
  return ask_lookup_program(LOOKUP_PROGRAM, kind, name);
}

}  // namespace varnok
