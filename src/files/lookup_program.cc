#include "files/lookup_program.h"

#include "files/platform_files.h"

namespace varnok {

std::vector<std::string> lookup_arguments(TexFileKind kind, const std::string& name) {
  return {kind == TexFileKind::Database ? "-format=bib" : "-format=bst", name};
}

std::string ask_lookup_program(const char* program, TexFileKind kind, const std::string& name) {
  if (name.empty() || name[0] == '-') return "";
  std::string output;
  if (!run_found_program(program, lookup_arguments(kind, name), output)) return "";
  const size_t end = output.find_first_of("\r\n");
  return end == std::string::npos ? output : output.substr(0, end);
}

}  // namespace varnok
