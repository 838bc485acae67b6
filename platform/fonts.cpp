/*
 * Answers font questions through fontconfig, which is opened with dlopen on first use and bound
 * function by function into one static table. Fontconfig::Get loads that table once, and every
 * later call goes through it, the deleters of the unique_ptr wrappers included. Both public
 * queries build a pattern, let ListFamilies list the matching fonts with only their family
 * property, then walk each font's family names with ForEachFamily. A null table or any failed
 * fontconfig step gives a negative or empty answer, never an error.
 */
#include "platform/fonts.h"

#include <dlfcn.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>

namespace tvl::platform {
namespace {

// fontconfig is opened at the first font query, not linked: a process that
// never asks about fonts (a host loading a plugin) maps none of it.
struct Fontconfig {
  // Each pointer has the exact type of the header's declaration, so every call through the table
  // is checked at compile time.
  decltype(&::FcInit) FcInit = nullptr;
  decltype(&::FcPatternCreate) FcPatternCreate = nullptr;
  decltype(&::FcPatternDestroy) FcPatternDestroy = nullptr;
  decltype(&::FcPatternAddString) FcPatternAddString = nullptr;
  decltype(&::FcPatternAddBool) FcPatternAddBool = nullptr;
  decltype(&::FcPatternGetString) FcPatternGetString = nullptr;
  decltype(&::FcObjectSetBuild) FcObjectSetBuild = nullptr;
  decltype(&::FcObjectSetDestroy) FcObjectSetDestroy = nullptr;
  decltype(&::FcFontList) FcFontList = nullptr;
  decltype(&::FcFontSetDestroy) FcFontSetDestroy = nullptr;
  decltype(&::FcStrCmpIgnoreCase) FcStrCmpIgnoreCase = nullptr;

  template <class Function>
  bool Bind(void* library, Function& function, const char* name) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
    return function != nullptr;
  }

  // Null when the library or one of its functions is missing: no font is
  // then installed, as far as we can tell.
  static const Fontconfig* Get() {
    // A function-local static is initialized once, even with concurrent callers, so Load runs at
    // most once and a failed load stays null for the whole process.
    static const Fontconfig* const loaded = Load();
    return loaded;
  }

 private:
  // The library handle is never closed.
  static const Fontconfig* Load() {
    // Kept open for the process's lifetime: the functions stay in use.
    void* library = ::dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!library) return nullptr;
    // The table is static so that the returned pointer outlives Load, and it is filled before its
    // address is stored in Get's static.
    static Fontconfig api;
    const bool bound = api.Bind(library, api.FcInit, "FcInit") &&
                       api.Bind(library, api.FcPatternCreate, "FcPatternCreate") &&
                       api.Bind(library, api.FcPatternDestroy, "FcPatternDestroy") &&
                       api.Bind(library, api.FcPatternAddString, "FcPatternAddString") &&
                       api.Bind(library, api.FcPatternAddBool, "FcPatternAddBool") &&
                       api.Bind(library, api.FcPatternGetString, "FcPatternGetString") &&
                       api.Bind(library, api.FcObjectSetBuild, "FcObjectSetBuild") &&
                       api.Bind(library, api.FcObjectSetDestroy, "FcObjectSetDestroy") &&
                       api.Bind(library, api.FcFontList, "FcFontList") &&
                       api.Bind(library, api.FcFontSetDestroy, "FcFontSetDestroy") &&
                       api.Bind(library, api.FcStrCmpIgnoreCase, "FcStrCmpIgnoreCase");
    // All eleven functions must bind, or no table is returned at all, so callers never meet a
    // half-filled one.
    return bound ? &api : nullptr;
  }
};

struct PatternDeleter {
  // A deleter runs only on an object that fontconfig made through the table, so Get() cannot be
  // null here.
  void operator()(FcPattern* pattern) const { Fontconfig::Get()->FcPatternDestroy(pattern); }
};
struct ObjectSetDeleter {
  void operator()(FcObjectSet* objects) const { Fontconfig::Get()->FcObjectSetDestroy(objects); }
};
struct FontSetDeleter {
  void operator()(FcFontSet* fonts) const { Fontconfig::Get()->FcFontSetDestroy(fonts); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;
using FontSet = std::unique_ptr<FcFontSet, FontSetDeleter>;

// The pointer points into text, so it stays valid only while that string lives unchanged.
const FcChar8* Utf8(const std::string& text) { return reinterpret_cast<const FcChar8*>(text.c_str()); }

// The family names of the installed fonts that match the pattern; null when
// fontconfig cannot be used.
FontSet ListFamilies(const Fontconfig& fc, FcPattern* pattern) {
  // FcInit is called before each listing; when it fails, the result is null, the same as having no
  // fonts.
  if (!pattern || !fc.FcInit()) return nullptr;
  // Only FC_FAMILY is requested, so each listed font carries family names and nothing else.
  std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(fc.FcObjectSetBuild(FC_FAMILY, nullptr));
  if (!objects) return nullptr;
  // A null configuration argument means fontconfig's current configuration.
  return FontSet(fc.FcFontList(nullptr, pattern, objects.get()));
}

// Every family name of one listed font.
template <class Visit>
void ForEachFamily(const Fontconfig& fc, const FcPattern* font, Visit visit) {
  FcChar8* family = nullptr;
  // Index i walks the font's family names until the lookup stops matching; the returned string
  // belongs to the pattern and is not freed.
  for (int i = 0; fc.FcPatternGetString(font, FC_FAMILY, i, &family) == FcResultMatch; ++i)
    visit(family);
}

}  // namespace

bool IsFontFamilyInstalled(const std::string& family) {
  const Fontconfig* fc = Fontconfig::Get();
  if (family.empty() || !fc) return false;
  Pattern pattern(fc->FcPatternCreate());
  if (!pattern || !fc->FcPatternAddString(pattern.get(), FC_FAMILY, Utf8(family))) return false;
  // fontconfig's listing also ignores blanks: check the names found.
  const FontSet fonts = ListFamilies(*fc, pattern.get());
  if (!fonts) return false;
  bool found = false;
  // The outer loop stops after the font where a match was found, since later fonts cannot change
  // the answer.
  for (int i = 0; i < fonts->nfont && !found; ++i) {
    ForEachFamily(*fc, fonts->fonts[i], [&](const FcChar8* name) {
      // The comparison ignores case, as fontconfig's own does, but this direct check lets no
      // blank-insensitive near match count.
      if (fc->FcStrCmpIgnoreCase(name, Utf8(family)) == 0) found = true;
    });
  }
  return found;
}

std::vector<std::string> ListTrueTypeFamilies() {
  const Fontconfig* fc = Fontconfig::Get();
  if (!fc) return {};
  Pattern pattern(fc->FcPatternCreate());
  // Requires outline fonts whose format is TrueType, so bitmap fonts and other formats drop out.
  if (!pattern || !fc->FcPatternAddBool(pattern.get(), FC_OUTLINE, FcTrue) ||
      !fc->FcPatternAddString(pattern.get(), FC_FONTFORMAT, reinterpret_cast<const FcChar8*>("TrueType"))) {
    return {};
  }
  const FontSet fonts = ListFamilies(*fc, pattern.get());
  std::vector<std::string> families;
  if (!fonts) return families;
  for (int i = 0; i < fonts->nfont; ++i) {
    ForEachFamily(*fc, fonts->fonts[i], [&](const FcChar8* name) {
      families.emplace_back(reinterpret_cast<const char*>(name));
    });
  }
  // Sorting then erasing adjacent duplicates leaves each family once: a family given by several
  // fonts (regular and bold, say) appears one time, so {B, A, B} becomes {A, B}.
  std::sort(families.begin(), families.end());
  families.erase(std::unique(families.begin(), families.end()), families.end());
  return families;
}

}  // namespace tvl::platform
