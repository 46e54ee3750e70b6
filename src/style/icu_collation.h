// Collation by language: the Unicode Collation Algorithm with the tailoring of a CLDR locale, as
// ICU's collator gives it. The locale is always the one named, never the environment's, so the
// same keys sort the same on every machine. Czech ("cs" and its regional forms) is also made to
// put the digits after all letters, as the Czech standard order does; every other language keeps
// its tailoring as it is. This pair is the only place that includes the collation library.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace varnok {

// Whether language names a locale the collation library knows: not empty, and not one that the
// library would quietly replace by its root order (the root order itself is known as "root" and
// "und").
bool collation_language_known(const std::string& language);

// The collator of one language, open for the duration of one sort.
class LanguageCollation {
 public:
  // Opens the collator of a language that collation_language_known accepts.
  explicit LanguageCollation(const std::string& language);
  ~LanguageCollation();
  LanguageCollation(const LanguageCollation&) = delete;
  LanguageCollation& operator=(const LanguageCollation&) = delete;

  // Appends the sort key of the text (code points) to keys and gives its length in bytes. Keys
  // compare with memcmp as the texts collate; a key never is a beginning of another one.
  int32_t append_sort_key(const std::vector<uint32_t>& text, std::vector<uint8_t>& keys);

 private:
  struct Collator;
  std::unique_ptr<Collator> collator_;
};

}  // namespace varnok
