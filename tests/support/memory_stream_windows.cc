#include <share.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "support/memory_stream.h"

namespace varnok {

namespace {

// A fresh file of the test's own in the system's folder of temporary files.
std::string fresh_file_name() {
  char directory[MAX_PATH + 1];
  char name[MAX_PATH + 1];
  if (GetTempPathA(sizeof directory, directory) == 0) return "";
  if (GetTempFileNameA(directory, "vst", 0, name) == 0) return "";
  return name;
}

}  // namespace

FILE* MemoryStream::open() {
  forget();
  path_ = fresh_file_name();
  // Shared, so that the text can be read while the stream is still open.
  return _fsopen(path_.c_str(), "w+b", _SH_DENYNO);
}

std::string MemoryStream::text() const {
  std::string bytes;
  if (path_.empty()) return bytes;
  FILE* in = _fsopen(path_.c_str(), "rb", _SH_DENYNO);
  if (in == nullptr) return bytes;
  char chunk[4096];
  size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0) bytes.append(chunk, got);
  std::fclose(in);
  return bytes;
}

void MemoryStream::forget() {
  if (!path_.empty()) DeleteFileA(path_.c_str());
  path_.clear();
}

FILE* text_input(std::string& text) {
  // Removed when it is closed.
  const std::string name = fresh_file_name();
  FILE* stream = name.empty() ? nullptr : _fsopen(name.c_str(), "w+bD", _SH_DENYNO);
  if (stream == nullptr) return nullptr;
  std::fwrite(text.data(), 1, text.size(), stream);
  std::rewind(stream);
  return stream;
}

}  // namespace varnok
