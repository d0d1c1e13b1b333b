#include "web_process_fonts.hpp"

#include <fontconfig/fontconfig.h>
#include <glib/gstdio.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vexmoor/host/app_config.hpp"

namespace vexmoor::host {
namespace {

constexpr const char* kVariable = "FONTCONFIG_FILE";

// The page's two font lists as its stylesheet names them (the host test
// checks that the page agrees).
using FontList = std::vector<std::string_view>;
const std::array<FontList, 2> kPageFontLists{{
    {"-apple-system", "BlinkMacSystemFont", "SF Pro Text", "Helvetica Neue", "Arial", "sans-serif"},
    {"SF Mono", "Menlo", "Monaco", "Courier New", "monospace"},
}};

// Whether the host replaced the variable, and what it was given.
bool replaced = false;
std::optional<std::string> given;

bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && g_ascii_strncasecmp(a.data(), b.data(), a.size()) == 0;
}

bool isGeneric(std::string_view name) {
  constexpr std::array<std::string_view, 6> kGeneric{"sans", "sans-serif", "serif", "monospace", "fantasy", "cursive"};
  for (std::string_view generic : kGeneric) {
    if (sameName(name, generic)) return true;
  }
  return false;
}

// Whether no face has the name and the setup binds no other family to it:
// WebKit then always passes over the name to the next one in the list.
bool isUnknown(FcConfig* config, std::string_view name) {
  if (isGeneric(name)) return false;
  const std::string family(name);
  FcPattern* named = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, family.c_str(), nullptr);
  FcObjectSet* families = FcObjectSetBuild(FC_FAMILY, nullptr);
  FcFontSet* faces = FcFontList(config, named, families);
  bool unknown = faces != nullptr && faces->nfont == 0;
  if (faces != nullptr) FcFontSetDestroy(faces);
  FcObjectSetDestroy(families);
  FcConfigSubstitute(config, named, FcMatchPattern);
  FcValue value;
  FcValueBinding binding;
  for (int index = 0; unknown && FcPatternGetWithBinding(named, FC_FAMILY, index, &value, &binding) == FcResultMatch;
       ++index) {
    unknown = (index == 0 && sameName(reinterpret_cast<const char*>(value.u.s), name)) ||
              (index > 0 && binding != FcValueBindingStrong);
  }
  FcPatternDestroy(named);
  return unknown;
}

std::string escaped(std::string_view text) {
  gchar* markup = g_markup_escape_text(text.data(), static_cast<gssize>(text.size()));
  std::string result = markup;
  g_free(markup);
  return result;
}

// The face fontconfig gives for a name.
std::optional<std::string> faceFor(FcConfig* config, std::string_view name) {
  const std::string family(name);
  FcPattern* request = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, family.c_str(), FC_SCALABLE, FcTypeBool,
                                      FcTrue, nullptr);
  FcConfigSubstitute(config, request, FcMatchPattern);
  FcDefaultSubstitute(request);
  FcResult result;
  FcPattern* match = FcFontMatch(config, request, &result);
  FcPatternDestroy(request);
  FcChar8* found = nullptr;
  std::optional<std::string> face;
  if (match != nullptr && FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch) {
    face = reinterpret_cast<const char*>(found);
  }
  if (match != nullptr) FcPatternDestroy(match);
  return face;
}

// The unknown names a list begins with become the face its first known name
// gives: WebKit then takes that face at the first name, as a face of the
// family it asked for, where it used to look up every unknown name in vain
// and then test the known name's face for a strong alias, the slow part.
std::string aliasRules(FcConfig* config) {
  std::string rules;
  for (const FontList& list : kPageFontLists) {
    std::size_t known = 0;
    while (known < list.size() && isUnknown(config, list[known])) ++known;
    const std::optional<std::string> face = known < list.size() ? faceFor(config, list[known]) : std::nullopt;
    for (std::size_t index = 0; face && index < known; ++index) {
      rules += "  <match target=\"pattern\"><test name=\"family\"><string>" + escaped(list[index]) +
               "</string></test><edit name=\"family\" mode=\"assign\" binding=\"strong\"><string>" + escaped(*face) +
               "</string></edit></match>\n";
    }
  }
  return rules;
}

// The rules come before the system's, which then treat the request as one
// for the face itself.
std::string setupText(const std::string& rules, const std::string& system) {
  return "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n" + rules +
         "  <include>" + escaped(system) + "</include>\n</fontconfig>\n";
}

bool write(const std::string& path, const std::string& text) {
  // Replaced whole, so a web process starting meanwhile reads either one; a
  // crash may lose it, as the next start writes it again (no waiting on the disk).
  const std::string written = path + "." + std::to_string(getpid());
  return g_file_set_contents_full(written.c_str(), text.data(), static_cast<gssize>(text.size()),
                                  G_FILE_SET_CONTENTS_NONE, 0600, nullptr) &&
         g_rename(written.c_str(), path.c_str()) == 0;
}

}  // namespace

WebProcessFonts::WebProcessFonts() {
  if (const char* value = std::getenv(kVariable)) given = value;
  // The system's setup, or the one the host was pointed at.
  FcConfig* config = FcConfigCreate();
  FcChar8* found = FcConfigGetFilename(config, nullptr);
  gchar* folder = g_build_filename(g_get_user_cache_dir(), kApplicationId, nullptr);
  gchar* file = g_build_filename(folder, "fonts.conf", nullptr);
  const std::string path = file;
  g_free(file);
  const bool writable = g_mkdir_with_parents(folder, 0700) == 0;
  g_free(folder);
  if (found == nullptr || !writable) {
    if (found != nullptr) FcStrFree(found);
    FcConfigDestroy(config);
    return;
  }
  const std::string system = reinterpret_cast<const char*>(found);
  FcStrFree(found);
  // Until the names are looked at, the system's setup alone: whoever reads it
  // first (the host's own GTK) reads a whole one.
  if (!write(path, setupText("", system))) {
    FcConfigDestroy(config);
    return;
  }
  g_setenv(kVariable, path.c_str(), TRUE);
  replaced = true;
  finder_ = std::thread([config, system, path] {
    if (FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(system.c_str()), FcTrue) &&
        FcConfigBuildFonts(config)) {
      write(path, setupText(aliasRules(config), system));
    }
    FcConfigDestroy(config);
  });
}

WebProcessFonts::~WebProcessFonts() { ready(); }

void WebProcessFonts::ready() {
  if (finder_.joinable()) finder_.join();
}

gchar** programEnvironment() {
  gchar** environment = g_get_environ();
  if (!replaced) return environment;
  return given ? g_environ_setenv(environment, kVariable, given->c_str(), TRUE)
               : g_environ_unsetenv(environment, kVariable);
}

}  // namespace vexmoor::host
