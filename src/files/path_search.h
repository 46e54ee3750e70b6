// The search for style and database files: the name as given, then the bare name in the current
// directory, then each directory of a search list from the environment, then a default directory
// (on the default drive when one is set). Under long names the name is not shortened, and after
// all of these places the TeX installation's search is asked (files/tex_search); a style file is
// then, last of all, looked for among the styles that come with the program, in share/varnok beside
// the directory of the running program, wherever its installed tree was put, and after that in the
// folder styles/ beside the program, where a build tree's program has the styles its build made. A
// found file is opened under its absolute name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "files/tex_search.h"

namespace varnok {

struct TextFile;

// Bits steering search_file.
enum SearchFlags : unsigned {
  SEARCH_AS_GIVEN = 1,        // try the name as given
  SEARCH_BARE_NAME = 2,       // try the bare name in the current directory
  SEARCH_BARE_NAME_LAST = 4,  // try the bare name once more after all directories
  SEARCH_SHORTEN = 8,         // shorten the name to 8 + 3 before searching
  SEARCH_ABSOLUTE = 16,       // give the result as an absolute path
};
constexpr unsigned PROGRAM_SEARCH_FLAGS = 27;     // as given, bare name, shortened, absolute
constexpr unsigned LONG_NAMES_SEARCH_FLAGS = 19;  // the same, not shortened

// A found path may be as long as the system allows, since its directories are the system's.
constexpr int FOUND_PATH_LIMIT = 4095;
constexpr int DEFAULT_LIST_SIZE = 255;

// The styles that come with the program: found once in a run, from the program's own location.
struct InstalledStyles {
  bool looked_up = false;  // the directories hold what the program's location gives (a test sets
                           // them all)
  std::string directory;   // as the system names it; empty when the location cannot be had
  std::string build_directory;  // the build tree's styles, looked for after the installed ones
};

// Where the search puts its result.
struct SearchResult {
  char* path;  // terminated text
  int size;    // characters of the area, terminator included
  unsigned flags;
};

// Finds the file named by the buffer along the variable's list and the default directory (under
// long names then also where the TeX installation finds a file of the kind, and a style among the
// installed styles), and opens it for reading under its absolute name; the buffer then holds that
// name. True when a file was found and opened. Ends the run with the file-name overflow when the
// found path is too long.
bool open_with_search(TextFile& file, const char* variable, const char* default_directory,
                      TexFileKind kind);

// The whole search for one name; true when found, with the path in the result.
bool search_file(const char* name, const char* variable, const char* default_list,
                 SearchResult& result);

// Tries the bare name in each directory of a ";"-separated list.
bool search_path_list(const char* list, const char* bare_name, SearchResult& result);

// True when something exists under the path; then stores the result form of the path.
bool try_candidate(const char* path, SearchResult& result);

// The directory of the styles that come with the program whose real absolute path is given: the
// directory share/varnok beside the one that holds the program (its bin/), the ".." resolved (the
// program's path has no links left, so this is the directory a walk up the disk reaches). Empty
// for a path that is not absolute.
std::string installed_style_directory(const std::string& program);

// The styles that come with the program, looked up on the first call: share/varnok beside the
// program's bin/ (installed_style_directory), then, for the program of a build tree, the folder
// styles beside it (build_tree_style_directory); both empty when the location cannot be had.
const InstalledStyles& installed_styles();

// The directory of the styles a build tree's program finds, whose real absolute path is given:
// styles/ in the program's own directory, where the build writes the styles it makes. Empty for a
// path that is not absolute.
std::string build_tree_style_directory(const std::string& program);

// The first of those two directories that is there: the one whose styles a run names; empty when
// neither is.
std::string style_directory_in_use();

// The names of the styles that come with the program (the files NAME.bst of their folder), sorted;
// none when the folder cannot be found.
std::vector<std::string> installed_style_names();

// After the designed report of a style file that cannot be opened, under a long option: one line
// with the places it was looked for in, with the settings of the variables, and the names of the
// styles that come with the program.
void report_style_places(const char* variable, const char* default_directory);

// The absolute form of a path: the real path of its directory, a slash and the file part (its case
// kept). False, with an empty result, when it cannot be formed or does not fit.
bool make_absolute_path(char* result, int size, const char* path);

}  // namespace varnok
