#include "platform/fonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>

namespace tvl::platform {
namespace {

struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct ObjectSetDeleter {
  void operator()(FcObjectSet* objects) const { FcObjectSetDestroy(objects); }
};
struct FontSetDeleter {
  void operator()(FcFontSet* fonts) const { FcFontSetDestroy(fonts); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;
using FontSet = std::unique_ptr<FcFontSet, FontSetDeleter>;

const FcChar8* Utf8(const std::string& text) { return reinterpret_cast<const FcChar8*>(text.c_str()); }

// The family names of the installed fonts that match the pattern; null when
// fontconfig cannot be used.
FontSet ListFamilies(FcPattern* pattern) {
  if (!pattern || !FcInit()) return nullptr;
  std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(FcObjectSetBuild(FC_FAMILY, nullptr));
  if (!objects) return nullptr;
  return FontSet(FcFontList(nullptr, pattern, objects.get()));
}

// Every family name of one listed font.
template <class Visit>
void ForEachFamily(const FcPattern* font, Visit visit) {
  FcChar8* family = nullptr;
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &family) == FcResultMatch; ++i)
    visit(family);
}

}  // namespace

bool IsFontFamilyInstalled(const std::string& family) {
  if (family.empty()) return false;
  Pattern pattern(FcPatternCreate());
  if (!pattern || !FcPatternAddString(pattern.get(), FC_FAMILY, Utf8(family))) return false;
  // fontconfig's listing also ignores blanks: check the names found.
  const FontSet fonts = ListFamilies(pattern.get());
  if (!fonts) return false;
  bool found = false;
  for (int i = 0; i < fonts->nfont && !found; ++i) {
    ForEachFamily(fonts->fonts[i], [&](const FcChar8* name) {
      if (FcStrCmpIgnoreCase(name, Utf8(family)) == 0) found = true;
    });
  }
  return found;
}

std::vector<std::string> ListTrueTypeFamilies() {
  Pattern pattern(FcPatternCreate());
  if (!pattern || !FcPatternAddBool(pattern.get(), FC_OUTLINE, FcTrue) ||
      !FcPatternAddString(pattern.get(), FC_FONTFORMAT, reinterpret_cast<const FcChar8*>("TrueType"))) {
    return {};
  }
  const FontSet fonts = ListFamilies(pattern.get());
  std::vector<std::string> families;
  if (!fonts) return families;
  for (int i = 0; i < fonts->nfont; ++i) {
    ForEachFamily(fonts->fonts[i], [&](const FcChar8* name) {
      families.emplace_back(reinterpret_cast<const char*>(name));
    });
  }
  std::sort(families.begin(), families.end());
  families.erase(std::unique(families.begin(), families.end()), families.end());
  return families;
}

}  // namespace tvl::platform
