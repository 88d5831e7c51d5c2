#pragma once
// The web build's stand-in for the few fontconfig calls the engine makes. A browser has no font
// configuration: the page packs its font and passes the file to the renderer, so every lookup
// here answers "no match" and the caller's fallback applies.
#ifdef __cplusplus
extern "C" {
#endif

typedef unsigned char FcChar8;
typedef int FcBool;
typedef struct _FcPattern FcPattern;
typedef struct _FcConfig FcConfig;
typedef enum { FcResultMatch, FcResultNoMatch, FcResultTypeMismatch, FcResultNoId } FcResult;
typedef enum { FcMatchPattern, FcMatchFont, FcMatchScan } FcMatchKind;
#define FC_FILE "file"

FcBool FcInit(void);
void FcFini(void);
FcPattern* FcNameParse(const FcChar8* name);
FcBool FcConfigSubstitute(FcConfig* config, FcPattern* p, FcMatchKind kind);
void FcDefaultSubstitute(FcPattern* pattern);
FcPattern* FcFontMatch(FcConfig* config, FcPattern* p, FcResult* result);
FcResult FcPatternGetString(const FcPattern* p, const char* object, int n, FcChar8** s);
void FcPatternDestroy(FcPattern* p);

#ifdef __cplusplus
}
#endif
