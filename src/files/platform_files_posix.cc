#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include "files/platform_files.h"
#include "frame/run.h"
#include "text/characters.h"
#include "text/external_text.h"
#include "text/utf8.h"

extern char** environ;

namespace varnok {

namespace {
constexpr int SYSTEM_NAME_SIZE = 4096;
}  // namespace

void to_system_name(char* destination, int size, const char* name) {
  int from = 0;
  const char first = name[0];
  if (((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z')) && name[1] == ':')
    from = 2;
  // A UTF-8 run names its files in UTF-8, as they are written on the disk; an 8-bit run hands the
  // internal codes over as they are.
  const bool utf8 = g_run != nullptr && g_run->chars.code_page == CodePage::Utf8;
  int to = 0;
  while (name[from] != '\0' && to < size - 1) {
    const uint8_t* at = reinterpret_cast<const uint8_t*>(name + from);
    // An escape cut short by the shortening of a name is handed over byte by byte.
    const int codes = utf8 ? char_length_at(at) : 1;
    bool whole = true;
    for (int k = 1; k < codes; ++k) whole = whole && name[from + k] != '\0';
    if (!utf8 || at[0] < 128 || !whole) {
      destination[to++] = name[from] == '\\' ? '/' : name[from];
      ++from;
      continue;
    }
    const ExternalChar external = external_char_at(at);
    const int length = static_cast<int>(std::strlen(external.text));
    if (to + length > size - 1) break;
    std::memcpy(destination + to, external.text, static_cast<size_t>(length));
    to += length;
    from += codes;
  }
  destination[to] = '\0';
}

std::string from_system_name(const char* name) { return from_system_name(name, std::strlen(name)); }

std::string from_system_name(const char* name, size_t length) {
  if (g_run == nullptr || g_run->chars.code_page != CodePage::Utf8)
    return std::string(name, length);
  return internal_from_utf8(name, length);
}

std::string internal_given_name(const char* name, size_t length) {
  if (g_run != nullptr && g_run->chars.code_page == CodePage::Utf8) {
    return from_system_name(name, length);
  }
  std::string internal(name, length);
  for (char& c : internal) c = static_cast<char>(to_internal(static_cast<uint8_t>(c)));
  return internal;
}

std::vector<std::string> start_process(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
}

bool system_variable(const char* name, std::string& value) {
  const char* found = std::getenv(name);
  if (found == nullptr) return false;
  value = found;
  return true;
}

bool is_system_separator(char c) { return c == '/'; }

size_t system_root_length(const std::string& name) { return !name.empty() && name[0] == '/'; }

char installation_list_separator() { return ':'; }
bool installation_lists_search_below() { return false; }

bool is_system_file(const std::string& name) {
  struct stat info;
  return stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

namespace {

// The names in a directory of the entries that are directories, or of those that are files.
std::vector<std::string> directory_entries(const std::string& directory, bool directories) {
  std::vector<std::string> names;
  DIR* listing = opendir(directory.c_str());
  if (listing == nullptr) return names;
  while (const dirent* entry = readdir(listing)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat info;
    if (stat((directory + "/" + name).c_str(), &info) == 0 &&
        (directories ? S_ISDIR(info.st_mode) : S_ISREG(info.st_mode))) {
      names.push_back(name);
    }
  }
  closedir(listing);
  return names;
}

}  // namespace

std::vector<std::string> system_subdirectories(const std::string& directory) {
  return directory_entries(directory, true);
}

std::vector<std::string> system_files(const std::string& directory) {
  return directory_entries(directory, false);
}

bool run_found_program(const char* program, const std::vector<std::string>& arguments,
                       std::string& output) {
  int out_pipe[2];
  if (pipe2(out_pipe, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out_pipe[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> texts(1, program);
  texts.insert(texts.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, program, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out_pipe[1]);
  if (spawned != 0) {
    close(out_pipe[0]);
    return false;
  }
  output.clear();
  char chunk[4096];
  while (true) {
    const ssize_t got = read(out_pipe[0], chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    output.append(chunk, static_cast<size_t>(got));
  }
  close(out_pipe[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void prepare_terminal(bool) {}
void restore_terminal() {}

bool path_exists(const char* name) {
  char system_name[SYSTEM_NAME_SIZE];
  to_system_name(system_name, SYSTEM_NAME_SIZE, name);
  struct stat info;
  return stat(system_name, &info) == 0;
}

bool open_file_for_reading(TextFile& file, const char* name) {
  char system_name[SYSTEM_NAME_SIZE];
  to_system_name(system_name, SYSTEM_NAME_SIZE, name);
  FILE* stream = std::fopen(system_name, "rb");
  if (stream == nullptr) return false;
  struct stat info;
  if (fstat(fileno(stream), &info) != 0 || S_ISDIR(info.st_mode)) {
    std::fclose(stream);
    return false;
  }
  adopt_read_stream(file, stream);
  return true;
}

bool open_file_for_writing(TextFile& file, const char* name) {
  char system_name[SYSTEM_NAME_SIZE];
  to_system_name(system_name, SYSTEM_NAME_SIZE, name);
  FILE* stream = std::fopen(system_name, "wb");
  if (stream == nullptr) return false;
  file.stream = stream;
  return true;
}

namespace {

constexpr int LINK_HOPS = 40;  // as many links as the system itself follows in one name

// The folder part of a system name, "." when it has none.
std::string folder_of(const std::string& name) {
  const size_t slash = name.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : name.substr(0, slash);
}

// The file a name leads to: each link replaced by what it points to (relative to the link's own
// folder), a link to nothing giving the name of the file it would make.
std::string followed_links(std::string name) {
  for (int hop = 0; hop < LINK_HOPS; ++hop) {
    struct stat info;
    if (lstat(name.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) break;
    char target[SYSTEM_NAME_SIZE];
    const ssize_t length = readlink(name.c_str(), target, sizeof target - 1);
    if (length <= 0) break;
    target[length] = '\0';
    name = target[0] == '/' ? std::string(target) : folder_of(name) + "/" + target;
  }
  return name;
}

}  // namespace

bool open_replacement_file(TextFile& file, const char* name, ReplacementFile& replacement) {
  char system_name[SYSTEM_NAME_SIZE];
  to_system_name(system_name, SYSTEM_NAME_SIZE, name);
  replacement.target = followed_links(system_name);
  replacement.new_name.clear();
  // The target as the designed opening for writing sees it, left untouched: a folder, a file
  // without the right to write, or anything else that does not open for writing is refused.
  const int probe = open(replacement.target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  mode_t kept_mode = 0;  // the target's permissions, which the new file takes over
  if (probe >= 0) {
    struct stat info;
    const bool regular = fstat(probe, &info) == 0 && S_ISREG(info.st_mode);
    kept_mode = info.st_mode & 07777;
    close(probe);
    if (!regular) return false;
  } else if (errno != ENOENT) {
    return false;
  }
  const size_t slash = replacement.target.rfind('/');
  replacement.target_part =
      slash == std::string::npos ? replacement.target : replacement.target.substr(slash + 1);
  if (replacement.folder >= 0) close(replacement.folder);
  replacement.folder =
      open(folder_of(replacement.target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (replacement.folder < 0) return false;
  for (unsigned count = 0; count < 1000; ++count) {
    const std::string part = replacement.target_part + ".new-" + std::to_string(getpid()) + "-" +
                             std::to_string(count);
    const int made = openat(replacement.folder, part.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (made < 0) {
      if (errno == EEXIST) continue;
      break;
    }
    if (kept_mode != 0) fchmod(made, kept_mode);
    FILE* stream = fdopen(made, "wb");
    if (stream == nullptr) {
      close(made);
      unlinkat(replacement.folder, part.c_str(), 0);
      break;
    }
    replacement.new_part = part;
    replacement.new_name = folder_of(replacement.target) + "/" + part;
    file.stream = stream;
    return true;
  }
  close(replacement.folder);
  replacement.folder = -1;
  return false;
}

bool replaces_open_file(const ReplacementFile& replacement, const TextFile& other) {
  if (other.stream == nullptr) return false;
  struct stat target_info;
  struct stat other_info;
  if (stat(replacement.target.c_str(), &target_info) != 0 ||
      fstat(fileno(other.stream), &other_info) != 0) {
    return false;
  }
  return target_info.st_dev == other_info.st_dev && target_info.st_ino == other_info.st_ino;
}

bool put_replacement_in_place(ReplacementFile& replacement) {
  if (replacement.new_name.empty() || replacement.folder < 0) return false;
  const bool moved = renameat(replacement.folder, replacement.new_part.c_str(),
                              replacement.folder, replacement.target_part.c_str()) == 0;
  if (!moved) unlinkat(replacement.folder, replacement.new_part.c_str(), 0);
  replacement.new_name.clear();
  close(replacement.folder);
  replacement.folder = -1;
  return moved;
}

void remove_replacement_file(const ReplacementFile& replacement) {
  if (!replacement.new_name.empty() && replacement.folder >= 0) {
    unlinkat(replacement.folder, replacement.new_part.c_str(), 0);
  }
}

namespace {

void (*g_on_interrupt)() = nullptr;

void interrupted(int signal_number) {
  if (g_on_interrupt != nullptr) g_on_interrupt();
  // Then the process ends by the signal, as it would have without this handler.
  std::signal(signal_number, SIG_DFL);
  raise(signal_number);
}

}  // namespace

void catch_interrupts(void (*on_interrupt)()) {
  g_on_interrupt = on_interrupt;
  struct sigaction action {};
  action.sa_handler = interrupted;
  sigemptyset(&action.sa_mask);
  // While one interrupt is handled, the others wait.
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&action.sa_mask, signal_number);
  action.sa_flags = SA_RESETHAND;
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    sigaction(signal_number, &action, nullptr);
  }
}

void write_at_once(FILE* stream, const char* text) {
  if (stream == nullptr) return;
  const int descriptor = fileno(stream);
  size_t left = std::strlen(text);
  while (left > 0) {
    const ssize_t written = write(descriptor, text, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    text += written;
    left -= static_cast<size_t>(written);
  }
}

bool is_device_name(const char*) { return false; }

bool real_directory_path(char* destination, int size, const char* directory) {
  char system_name[SYSTEM_NAME_SIZE];
  to_system_name(system_name, SYSTEM_NAME_SIZE, directory);
  char resolved[PATH_MAX];
  if (realpath(system_name, resolved) == nullptr) return false;
  struct stat info;
  if (stat(resolved, &info) != 0 || !S_ISDIR(info.st_mode)) return false;
  const std::string internal = from_system_name(resolved);
  if (internal.size() + 1 > static_cast<size_t>(size)) return false;
  std::memcpy(destination, internal.c_str(), internal.size() + 1);
  return true;
}

bool running_program_path(std::string& path) {
  char buffer[SYSTEM_NAME_SIZE];
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
  if (length <= 0 || length >= static_cast<ssize_t>(sizeof buffer)) return false;
  path.assign(buffer, static_cast<size_t>(length));
  return true;
}

bool same_open_file(const TextFile& a, const TextFile& b) {
  if (a.stream == nullptr || b.stream == nullptr) return false;
  struct stat a_info;
  struct stat b_info;
  if (fstat(fileno(a.stream), &a_info) != 0 || fstat(fileno(b.stream), &b_info) != 0) return false;
  return a_info.st_dev == b_info.st_dev && a_info.st_ino == b_info.st_ino;
}

}  // namespace varnok
