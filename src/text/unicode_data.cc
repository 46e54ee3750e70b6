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

namespace {

// The composed form's normaliser, which the library makes once and keeps; null when it cannot.
const icu::Normalizer2* composer() {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  return U_SUCCESS(status) ? nfc : nullptr;
}

}  // namespace

bool unicode_may_compose(uint32_t code_point) {
  if (code_point < FIRST_COMPOSING_CODE_POINT) return false;
  const icu::Normalizer2* nfc = composer();
  if (nfc == nullptr) return false;
  const auto c = static_cast<UChar32>(code_point);
  return !nfc->hasBoundaryBefore(c) || u_getIntPropertyValue(c, UCHAR_NFC_QUICK_CHECK) != UNORM_YES;
}

bool unicode_starts_composition(uint32_t code_point) {
  if (code_point < FIRST_COMPOSING_CODE_POINT) return true;
  const icu::Normalizer2* nfc = composer();
  return nfc == nullptr || nfc->hasBoundaryBefore(static_cast<UChar32>(code_point));
}

void unicode_compose(const uint32_t* in, int count, std::vector<uint32_t>& out) {
  out.clear();
  const icu::Normalizer2* nfc = composer();
  icu::UnicodeString text;
  for (int i = 0; i < count; ++i) text.append(static_cast<UChar32>(in[i]));
  UErrorCode status = U_ZERO_ERROR;
  const icu::UnicodeString composed = nfc != nullptr ? nfc->normalize(text, status) : text;
  const icu::UnicodeString& result = U_SUCCESS(status) ? composed : text;
  for (int32_t i = 0; i < result.length(); i = result.moveIndex32(i, 1)) {
    out.push_back(static_cast<uint32_t>(result.char32At(i)));
  }
}

uint32_t unicode_compose_pair(uint32_t a, uint32_t b) {
  const icu::Normalizer2* nfc = composer();
  if (nfc == nullptr) return 0;
  const UChar32 c = nfc->composePair(static_cast<UChar32>(a), static_cast<UChar32>(b));
  return c < 0 ? 0 : static_cast<uint32_t>(c);
}

bool unicode_is_mark(uint32_t code_point) {
  return (U_GET_GC_MASK(static_cast<UChar32>(code_point)) & U_GC_M_MASK) != 0;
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
