#include "text/unicode_data.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/uscript.h>
#include <unicode/uversion.h>

namespace varnok {

bool unicode_is_letter(uint32_t code_point) { return u_isalpha(static_cast<UChar32>(code_point)); }
bool unicode_is_digit(uint32_t code_point) { return u_isdigit(static_cast<UChar32>(code_point)); }
bool unicode_is_upper(uint32_t code_point) { return u_isupper(static_cast<UChar32>(code_point)); }
bool unicode_is_lower(uint32_t code_point) { return u_islower(static_cast<UChar32>(code_point)); }
bool unicode_is_white_space(uint32_t code_point) {
  return u_isUWhiteSpace(static_cast<UChar32>(code_point));
}

bool unicode_is_latin(uint32_t code_point) {
  UErrorCode status = U_ZERO_ERROR;
  const UScriptCode script = uscript_getScript(static_cast<UChar32>(code_point), &status);
  return U_SUCCESS(status) && script == USCRIPT_LATIN;
}

uint32_t unicode_upper(uint32_t code_point) {
  return static_cast<uint32_t>(u_toupper(static_cast<UChar32>(code_point)));
}

uint32_t unicode_lower(uint32_t code_point) {
  return static_cast<uint32_t>(u_tolower(static_cast<UChar32>(code_point)));
}

uint32_t unicode_base(uint32_t code_point) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
  if (U_FAILURE(status)) return 0;
  icu::UnicodeString decomposition;
  if (!nfd->getDecomposition(static_cast<UChar32>(code_point), decomposition)) return 0;
  if (decomposition.isEmpty()) return 0;
  return static_cast<uint32_t>(decomposition.char32At(0));
}

uint32_t unicode_compose(uint32_t base, uint32_t mark) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status)) return 0;
  const UChar32 composed = nfc->composePair(static_cast<UChar32>(base), static_cast<UChar32>(mark));
  return composed < 0 ? 0 : static_cast<uint32_t>(composed);
}

void latin2_code_points(const uint8_t* bytes, int count, uint32_t* code_points) {
  // One converter for all of them: opening one is most of the cost, and every run does this.
  UErrorCode status = U_ZERO_ERROR;
  UConverter* converter = ucnv_open("ISO-8859-2", &status);
  for (int i = 0; i < count; ++i) {
    UChar out[2] = {};
    const char in[1] = {static_cast<char>(bytes[i])};
    if (U_SUCCESS(status)) ucnv_toUChars(converter, out, 2, in, 1, &status);
    code_points[i] = U_FAILURE(status) ? 0 : out[0];
  }
  ucnv_close(converter);
}

const char* unicode_library_version() { return U_ICU_VERSION; }

}  // namespace varnok
