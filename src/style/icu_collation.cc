#include "style/icu_collation.h"

#include <unicode/ucol.h>
#include <unicode/uloc.h>
#include <unicode/uscript.h>
#include <unicode/utf16.h>

#include <cstring>

namespace varnok {

namespace {

// The valid locale of the collator opened for language, or "" when none opens.
std::string valid_locale_of(const std::string& language) {
  UErrorCode status = U_ZERO_ERROR;
  UCollator* collator = ucol_open(language.c_str(), &status);
  if (U_FAILURE(status) || collator == nullptr) return "";
  UErrorCode locale_status = U_ZERO_ERROR;
  const char* valid = ucol_getLocaleByType(collator, ULOC_VALID_LOCALE, &locale_status);
  std::string result = U_SUCCESS(locale_status) && valid != nullptr ? valid : "";
  ucol_close(collator);
  return result;
}

bool is_root_name(const std::string& language) { return language == "root" || language == "und"; }

// Whether the collator's valid locale is Czech.
bool is_czech(const char* valid) {
  return std::strncmp(valid, "cs", 2) == 0 && (valid[2] == '\0' || valid[2] == '_');
}

}  // namespace

bool collation_language_known(const std::string& language) {
  if (language.empty() || language.size() >= ULOC_FULLNAME_CAPACITY) return false;
  if (language.find('\0') != std::string::npos) return false;
  const std::string valid = valid_locale_of(language);
  if (valid.empty()) return false;
  return valid != "root" || is_root_name(language);
}

struct LanguageCollation::Collator {
  UCollator* collator = nullptr;
  std::vector<UChar> text;  // the key being made, in UTF-16
};

LanguageCollation::LanguageCollation(const std::string& language)
    : collator_(std::make_unique<Collator>()) {
  UErrorCode status = U_ZERO_ERROR;
  collator_->collator = ucol_open(language.c_str(), &status);
  if (U_FAILURE(status)) collator_->collator = nullptr;
  if (collator_->collator == nullptr) return;
  UErrorCode locale_status = U_ZERO_ERROR;
  const char* valid = ucol_getLocaleByType(collator_->collator, ULOC_VALID_LOCALE, &locale_status);
  if (U_SUCCESS(locale_status) && valid != nullptr && is_czech(valid)) {
    // The Czech tailoring keeps the root's digits before the letters; the standard order puts
    // them after every letter (Latin first, then the other scripts). Spaces, punctuation and
    // symbols stay before the letters.
    const int32_t order[] = {USCRIPT_LATIN, UCOL_REORDER_CODE_OTHERS, UCOL_REORDER_CODE_DIGIT};
    UErrorCode reorder_status = U_ZERO_ERROR;
    ucol_setReorderCodes(collator_->collator, order, 3, &reorder_status);
  }
}

LanguageCollation::~LanguageCollation() {
  if (collator_->collator != nullptr) ucol_close(collator_->collator);
}

int32_t LanguageCollation::append_sort_key(const std::vector<uint32_t>& text,
                                           std::vector<uint8_t>& keys) {
  std::vector<UChar>& units = collator_->text;
  units.clear();
  for (uint32_t code_point : text) {
    // A value that is no code point (a byte kept as it came) collates as the replacement
    // character.
    const UChar32 c = code_point <= 0x10FFFF && (code_point < 0xD800 || code_point > 0xDFFF)
                          ? static_cast<UChar32>(code_point)
                          : 0xFFFD;
    if (U_IS_BMP(c)) {
      units.push_back(static_cast<UChar>(c));
    } else {
      units.push_back(U16_LEAD(c));
      units.push_back(U16_TRAIL(c));
    }
  }
  if (collator_->collator == nullptr) return 0;
  const size_t start = keys.size();
  const int32_t length = static_cast<int32_t>(units.size());
  // A first try in what is likely room enough, then again in the room the key needs.
  keys.resize(start + static_cast<size_t>(length) * 4 + 16);
  int32_t needed = ucol_getSortKey(collator_->collator, units.data(), length, keys.data() + start,
                                   static_cast<int32_t>(keys.size() - start));
  if (needed > static_cast<int32_t>(keys.size() - start)) {
    keys.resize(start + static_cast<size_t>(needed));
    needed =
        ucol_getSortKey(collator_->collator, units.data(), length, keys.data() + start, needed);
  }
  keys.resize(start + static_cast<size_t>(needed));
  return needed;
}

}  // namespace varnok
