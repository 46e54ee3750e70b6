/*
 * The buffer that open_memstream allocates belongs to the MemoryStream, which frees it in forget.
 */
#include <cstdlib>

#include "support/memory_stream.h"

namespace varnok {

FILE* MemoryStream::open() {
  forget();
  return open_memstream(&data_, &size_);
}

std::string MemoryStream::text() const { return data_ == nullptr ? "" : std::string(data_, size_); }

void MemoryStream::forget() {
  std::free(data_);
  data_ = nullptr;
  size_ = 0;
}

// The stream reads the string's own storage, so the string must outlive it.
FILE* text_input(std::string& text) { return fmemopen(&text[0], text.size(), "r"); }

}  // namespace varnok
