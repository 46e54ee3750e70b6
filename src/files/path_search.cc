#include "files/path_search.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "files/file_names.h"
#include "files/files_messages.h"
#include "files/platform_files.h"
#include "frame/messages.h"
#include "frame/run.h"
#include "text/utf8.h"

namespace varnok {

namespace {

constexpr int SEARCH_AREA_SIZE = FOUND_PATH_LIMIT + 1;

bool is_separator(char c) { return c == '/' || c == '\\'; }
bool is_blank(char c) { return c == ' ' || c == '\t'; }

bool has_drive_prefix(const char* path) {
  const char c = path[0];
  return ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) && path[1] == ':';
}

const char* bare_name_of(const char* name) {
  const char* bare = name;
  for (const char* p = name; *p != '\0'; ++p) {
    if (*p == ':' || is_separator(*p)) bare = p + 1;
  }
  return bare;
}

void copy_cut(char* destination, int size, const char* source) {
  const size_t length = std::min(std::strlen(source), static_cast<size_t>(size - 1));
  std::memcpy(destination, source, length);
  destination[length] = '\0';
}

// The places after all of ours: where the installation's search finds the name as formed, which
// it is given as the system has it.
bool search_tex_installation(TexFileKind kind, const char* name, SearchResult& result) {
  std::vector<char> system_name(std::strlen(name) * UTF8_MAX_BYTES + 1);
  to_system_name(system_name.data(), static_cast<int>(system_name.size()), name);
  const std::string found = find_tex_file(kind, system_name.data());
  return !found.empty() && try_candidate(from_system_name(found.c_str()).c_str(), result);
}

// The directory that holds a path: its last part and the separators before it dropped, never past
// the root (of the given length), which is its own parent.
std::string parent_directory(const std::string& path, size_t root) {
  size_t end = path.size();
  while (end > root && !is_system_separator(path[end - 1])) --end;
  while (end > root && is_system_separator(path[end - 1])) --end;
  return path.substr(0, end);
}

// The bare name in a directory the system names; false for an empty directory.
bool search_style_directory(const std::string& directory, const char* name,
                            SearchResult& result) {
  if (directory.empty()) return false;
  const std::string candidate = from_system_name(directory.c_str()) + "/" + bare_name_of(name);
  return static_cast<int>(candidate.size()) < result.size &&
         try_candidate(candidate.c_str(), result);
}

// The last places of all for a style: the bare name among the styles that come with the program,
// installed beside its bin/, then among those its build tree made beside it. Databases do not come
// with it, so none is looked for there.
bool search_installed_styles(const char* name, SearchResult& result) {
  const InstalledStyles& styles = installed_styles();
  return search_style_directory(styles.directory, name, result) ||
         search_style_directory(styles.build_directory, name, result);
}

// Under long names, after every designed place.
bool search_beyond_designed_places(TexFileKind kind, const char* name, SearchResult& result) {
  if (search_tex_installation(kind, name, result)) return true;
  return kind == TexFileKind::Style && search_installed_styles(name, result);
}

// The places of the search in a sentence, and their settings as they are now.
std::string searched_places(const char* variable, const char* default_list, TexFileKind kind) {
  std::string places = "as named, in the current folder";
  std::string list;
  if (variable != nullptr && system_variable(variable, list)) {
    places += std::string(", in the folders of ") + variable + " (" + list + ")";
  }
  places += ", in ";
  places += default_list;
  if (!g_run->frame.options.long_names) return places;
  const char* const installation_variable = kind == TexFileKind::Style ? "BSTINPUTS" : "BIBINPUTS";
  if (system_variable(installation_variable, list)) {
    places += std::string(", along ") + installation_variable + " (" + list + ")";
  }
  places += ", where the TeX installation finds them";
  const std::string directory =
      kind == TexFileKind::Style ? style_directory_in_use() : std::string();
  if (!directory.empty()) {
    // As the run names every folder it finds, its separators slashes.
    char found[SEARCH_AREA_SIZE];
    if (real_directory_path(found, SEARCH_AREA_SIZE, from_system_name(directory.c_str()).c_str())) {
      std::vector<char> shown(std::strlen(found) * UTF8_MAX_BYTES + 1);
      to_system_name(shown.data(), static_cast<int>(shown.size()), found);
      places += std::string(", in ") + shown.data();
    }
  }
  return places;
}

// The default directory, on the default drive when one is set.
std::string default_directory_list(const char* default_directory) {
  const char drive = g_run->frame.default_drive;
  std::string list = drive != 0 ? std::string{drive, ':'} : std::string();
  list += default_directory;
  return list.substr(0, DEFAULT_LIST_SIZE);
}

}  // namespace

const InstalledStyles& installed_styles() {
  InstalledStyles& styles = g_run->installed_styles;
  if (!styles.looked_up) {
    styles.looked_up = true;
    std::string program;
    if (running_program_path(program)) {
      styles.directory = installed_style_directory(program);
      styles.build_directory = build_tree_style_directory(program);
    }
  }
  return styles;
}

std::string style_directory_in_use() {
  const InstalledStyles& styles = installed_styles();
  for (const std::string* candidate : {&styles.directory, &styles.build_directory}) {
    char found[SEARCH_AREA_SIZE];
    if (!candidate->empty() &&
        real_directory_path(found, SEARCH_AREA_SIZE, from_system_name(candidate->c_str()).c_str())) {
      return *candidate;
    }
  }
  return "";
}

std::vector<std::string> installed_style_names() {
  std::vector<std::string> names;
  const std::string directory = style_directory_in_use();
  if (directory.empty()) return names;
  constexpr char EXTENSION[] = ".bst";
  constexpr size_t EXTENSION_LENGTH = sizeof EXTENSION - 1;
  for (const std::string& file : system_files(directory)) {
    if (file.size() > EXTENSION_LENGTH &&
        file.compare(file.size() - EXTENSION_LENGTH, EXTENSION_LENGTH, EXTENSION) == 0) {
      names.push_back(file.substr(0, file.size() - EXTENSION_LENGTH));
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

void report_style_places(const char* variable, const char* default_directory) {
  const std::string places =
      searched_places(variable, default_directory_list(default_directory).c_str(),
                      TexFileKind::Style);
  const std::vector<std::string> styles = installed_style_names();
  std::string names;
  for (const std::string& style : styles) names += (names.empty() ? "" : " ") + style;
  // The settings and the folders as the system names them.
  if (styles.empty()) {
    print_both(MSG_STYLE_PLACES_NO_STYLES, places.c_str());
  } else {
    print_both(g_run->frame.options.long_names ? MSG_STYLE_PLACES : MSG_STYLE_PLACES_UNDER_LONG_NAMES,
               places.c_str(), names.c_str());
  }
}

bool open_with_search(TextFile& file, const char* variable, const char* default_directory,
                      TexFileKind kind) {
  std::vector<char> name(static_cast<size_t>(g_run->file_names.file_name_length) + 1);
  file_name_text(name.data());

  char default_list[DEFAULT_LIST_SIZE + 1];
  const char drive = g_run->frame.default_drive;
  if (drive != 0) {
    default_list[0] = drive;
    default_list[1] = ':';
    copy_cut(default_list + 2, DEFAULT_LIST_SIZE - 1, default_directory);
  } else {
    copy_cut(default_list, DEFAULT_LIST_SIZE + 1, default_directory);
  }

  const bool long_names = g_run->frame.options.long_names;
  char found[SEARCH_AREA_SIZE];
  SearchResult result{found, SEARCH_AREA_SIZE,
                      long_names ? LONG_NAMES_SEARCH_FLAGS : PROGRAM_SEARCH_FLAGS};
  if (!search_file(name.data(), variable, default_list, result) &&
      !(long_names && search_beyond_designed_places(kind, name.data(), result))) {
    return false;
  }

  const int length = static_cast<int>(std::strlen(found));
  if (length > FOUND_PATH_LIMIT) {
    print_both(MSG_FOUND_FILE, found);
    report_file_name_overflow(FOUND_PATH_LIMIT);
  }
  set_file_name(found, length);
  // The absolute name is opened as it stands: its directories are the system's, not the input's.
  return open_input_file(file, found);
}

bool search_file(const char* name, const char* variable, const char* default_list,
                 SearchResult& result) {
  char own_name[SEARCH_AREA_SIZE];
  if ((result.flags & SEARCH_SHORTEN) != 0) {
    to_short_name(own_name, SEARCH_AREA_SIZE, name);
  } else {
    copy_cut(own_name, SEARCH_AREA_SIZE, name);
  }
  if ((result.flags & SEARCH_AS_GIVEN) != 0 && try_candidate(own_name, result)) return true;
  const char* bare = bare_name_of(own_name);
  if ((result.flags & SEARCH_BARE_NAME) != 0 && try_candidate(bare, result)) return true;
  std::string list;
  if (variable != nullptr && system_variable(variable, list) &&
      search_path_list(from_system_name(list.c_str()).c_str(), bare, result)) {
    return true;
  }
  if (search_path_list(default_list, bare, result)) return true;
  if ((result.flags & SEARCH_BARE_NAME_LAST) != 0 && try_candidate(bare, result)) return true;
  return false;
}

bool search_path_list(const char* list, const char* bare_name, SearchResult& result) {
  const int bare_length = static_cast<int>(std::strlen(bare_name));
  char candidate[SEARCH_AREA_SIZE];
  const char* p = list;
  while (true) {
    while (is_blank(*p)) ++p;
    if (*p == '\0') return false;
    const char* entry = p;
    while (*p != '\0' && *p != ';') ++p;
    const char* entry_end = p;
    if (*p == ';') ++p;
    while (entry_end > entry && is_blank(entry_end[-1])) --entry_end;
    const int entry_length = static_cast<int>(entry_end - entry);
    if (entry_length == 0 || entry_length + bare_length + 2 > result.size) continue;
    std::memcpy(candidate, entry, static_cast<size_t>(entry_length));
    int length = entry_length;
    const char last = entry[entry_length - 1];
    if (!is_separator(last) && last != ':') candidate[length++] = '\\';
    std::memcpy(candidate + length, bare_name, static_cast<size_t>(bare_length) + 1);
    if (try_candidate(candidate, result)) return true;
  }
}

bool try_candidate(const char* path, SearchResult& result) {
  if (!path_exists(path)) return false;
  if ((result.flags & SEARCH_ABSOLUTE) != 0) {
    make_absolute_path(result.path, result.size, path);
  } else {
    copy_cut(result.path, result.size, path);
  }
  return true;
}

std::string installed_style_directory(const std::string& program) {
  const size_t root = system_root_length(program);
  if (root == 0) return "";
  const std::string directory = parent_directory(parent_directory(program, root), root);
  return directory + (is_system_separator(directory.back()) ? "" : "/") + "share/varnok";
}

std::string build_tree_style_directory(const std::string& program) {
  const size_t root = system_root_length(program);
  if (root == 0) return "";
  const std::string directory = parent_directory(program, root);
  return directory + (is_system_separator(directory.back()) ? "" : "/") + "styles";
}

bool make_absolute_path(char* result, int size, const char* path) {
  result[0] = '\0';
  // The drive, if any, stays with every directory handed to the system (a system without drives
  // drops it there).
  const int drive_length = has_drive_prefix(path) ? 2 : 0;
  const char* rest = path + drive_length;

  char directory[SEARCH_AREA_SIZE];
  const char* file_part = nullptr;
  char absolute[SEARCH_AREA_SIZE];
  if (!real_directory_path(absolute, SEARCH_AREA_SIZE, path)) {
    const char* last_separator = nullptr;
    for (const char* p = rest; *p != '\0'; ++p) {
      if (is_separator(*p)) last_separator = p;
    }
    std::memcpy(directory, path, static_cast<size_t>(drive_length));
    char* const directory_part = directory + drive_length;
    const int part_size = SEARCH_AREA_SIZE - drive_length;
    if (last_separator == nullptr) {
      copy_cut(directory_part, part_size, ".");
      file_part = rest;
    } else if (last_separator == rest) {
      copy_cut(directory_part, part_size, "/");
      file_part = rest + 1;
    } else {
      const size_t length =
          std::min(static_cast<size_t>(last_separator - rest), static_cast<size_t>(part_size - 1));
      std::memcpy(directory_part, rest, length);
      directory_part[length] = '\0';
      file_part = last_separator + 1;
    }
    if (!real_directory_path(absolute, SEARCH_AREA_SIZE, directory)) return false;
  }

  int length = static_cast<int>(std::strlen(absolute));
  if (length + 1 > size) return false;
  if (file_part != nullptr) {
    const int part_length = static_cast<int>(std::strlen(file_part));
    if (length + part_length + 2 > size) return false;
    if (length == 0 || !is_separator(absolute[length - 1])) absolute[length++] = '/';
    std::memcpy(absolute + length, file_part, static_cast<size_t>(part_length) + 1);
    length += part_length;
  }
  std::memcpy(result, absolute, static_cast<size_t>(length) + 1);
  return true;
}

}  // namespace varnok
