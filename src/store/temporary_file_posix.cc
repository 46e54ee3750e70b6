/*
 * Keeps one scratch file on disk through POSIX calls. Creation settles a directory prefix in the
 * caller's buffer, then appends numbered names to it until an exclusive open succeeds. The handle
 * is the descriptor itself, and transfers name their position, so they do not depend on a shared
 * file offset.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "store/entry_string_store.h"
#include "store/temporary_file.h"

namespace varnok {

namespace {

bool is_directory(const char* path) {
  struct stat info;
  return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

// Writes the directory part of the temporary file's name (empty for the current directory, else
// ending in a slash) and returns its length: TMP when it names a directory, else the root when it
// can take a file, else the current directory.
int write_temp_directory(char* name) {
  const char* tmp = std::getenv("TMP");
  int length = 0;
  if (tmp != nullptr && std::strlen(tmp) <= TEMP_DIRECTORY_LIMIT && is_directory(tmp)) {
    length = static_cast<int>(std::strlen(tmp));
    std::memcpy(name, tmp, static_cast<size_t>(length));
    // An empty TMP fails the stat, so length is at least 1 here; "/tmp" becomes "/tmp/".
    if (name[length - 1] != '/') name[length++] = '/';
  } else if (access("/", W_OK | X_OK) == 0) {
    name[length++] = '/';
  }
  name[length] = '\0';
  return length;
}

}  // namespace

bool create_temporary_file(char* name, size_t size, TemporaryFileHandle& file) {
  const int directory_length = write_temp_directory(name);
  const size_t room = size - static_cast<size_t>(directory_length);
  for (int number = 0; number <= TEMP_NAME_LAST_NUMBER; ++number) {
    std::snprintf(name + directory_length, room, "vm%d", number);
    const int opened = open(name, O_CREAT | O_EXCL | O_RDWR, 0600);
    if (opened >= 0) {
      file = opened;
      return true;
    }
    // Only a taken name leads to the next number; any other error ends the search with the failed
    // name still in the buffer.
    if (errno != EEXIST) break;
  }
  return false;
}

bool write_temporary_file(TemporaryFileHandle file, const uint8_t* bytes, size_t count,
                          int64_t position) {
  size_t done = 0;
  // A call may take fewer bytes than asked: after 1000 of 4096, the next round sends 3096 from
  // 1000 further on. An interrupted call is repeated unchanged.
  while (done < count) {
    const ssize_t n = pwrite(static_cast<int>(file), bytes + done, count - done,
                             static_cast<off_t>(position) + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool read_temporary_file(TemporaryFileHandle file, uint8_t* bytes, size_t count, int64_t position) {
  size_t done = 0;
  while (done < count) {
    const ssize_t n = pread(static_cast<int>(file), bytes + done, count - done,
                            static_cast<off_t>(position) + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    // Zero means end of file: the read fails, though earlier bytes may already be in the buffer.
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

void close_temporary_file(TemporaryFileHandle file) { close(static_cast<int>(file)); }

void remove_temporary_file(const char* name) { unlink(name); }

}  // namespace varnok
