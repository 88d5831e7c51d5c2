/*
 * Stateless stubs that satisfy the linker: start-up reports failure, and parsing and matching hand
 * back null.
 */
#include <fontconfig/fontconfig.h>

// No font configuration in a browser; see the header.
extern "C" {

FcBool FcInit(void) {
  return 0;
}
void FcFini(void) {}
FcPattern* FcNameParse(const FcChar8*) {
  return nullptr;
}
FcBool FcConfigSubstitute(FcConfig*, FcPattern*, FcMatchKind) {
  return 0;
}
void FcDefaultSubstitute(FcPattern*) {}
FcPattern* FcFontMatch(FcConfig*, FcPattern*, FcResult* result) {
  if (result) *result = FcResultNoMatch;
  return nullptr;
}
// The output pointer is left unwritten, so a caller may read it only after FcResultMatch.
FcResult FcPatternGetString(const FcPattern*, const char*, int, FcChar8**) {
  return FcResultNoMatch;
}
void FcPatternDestroy(FcPattern*) {}

}  // extern "C"
