// Streams in memory for the tests: what the program writes to a stream, read back as text, and a
// text the program reads as its input. On Linux these are open_memstream and fmemopen; Windows has
// neither, so there a stream is a file of the test's own, read back by its name, which also works
// after the program has closed the stream itself.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace varnok {

class MemoryStream {
 public:
  MemoryStream() = default;
  MemoryStream(const MemoryStream&) = delete;
  MemoryStream& operator=(const MemoryStream&) = delete;
  ~MemoryStream() { forget(); }

  // A new stream to write to (whatever was written before is forgotten).
  FILE* open();
  // Everything written so far and flushed (or written before the stream was closed).
  std::string text() const;
  // Forgets the text; the stream must have been closed.
  void forget();

 private:
  char* data_ = nullptr;
  size_t size_ = 0;
  std::string path_;  // Windows: the file behind the stream
};

// A stream that reads the text, closed by whoever reads it.
FILE* text_input(std::string& text);

}  // namespace varnok
