// The TeX installation's own look-up program, asked for a file found in no other place by a build
// without the installation's path-search library (the Windows build among them): both TeX
// distributions install one on the PATH. It is asked once per file, with the file's format, and
// run directly, never through a shell. A name that it could take for an option is never passed; a
// missing program, or one that fails, finds nothing, quietly.
#pragma once

#include <string>
#include <vector>

#include "files/tex_search.h"

namespace varnok {

constexpr char LOOKUP_PROGRAM[] = "kpsewhich";

// The arguments of one question: the format of the kind, then the name.
std::vector<std::string> lookup_arguments(TexFileKind kind, const std::string& name);

// The path the program (found on the PATH by that bare name) gives for the name (a system name) of
// the kind: the first line of its output without its line end; empty when the name begins with
// "-", when the program is missing, fails or finds nothing.
std::string ask_lookup_program(const char* program, TexFileKind kind, const std::string& name);

}  // namespace varnok
