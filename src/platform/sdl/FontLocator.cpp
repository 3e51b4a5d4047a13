#include "platform/sdl/FontLocator.h"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace sdlfront {

#ifdef __EMSCRIPTEN__
// The web page carries its own fonts in /fonts, named after the family and "Bold".
std::string FontLocator::Find(const std::string& pattern, const std::string& family) {
    std::string name = family;
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    if (name.empty()) name = "NanumGothic";
    if (pattern.find("weight=bold") != std::string::npos) name += "Bold";
    const std::string path = "/fonts/" + name + ".ttf";
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        std::fclose(f);
        return path;
    }
    return {};
}
#else

namespace {
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}
}  // namespace

std::string FontLocator::Find(const std::string& pattern, const std::string& family) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return {};
    std::string out;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (pat) {
        FcConfigSubstitute(config, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult result;
        FcPattern* match = FcFontMatch(config, pat, &result);
        if (match) {
            FcChar8* file = nullptr;
            FcChar8* fam = nullptr;
            bool familyOk = family.empty();
            // fontconfig always answers with something; take it only if it is the family asked for.
            for (int i = 0; !familyOk && FcPatternGetString(match, FC_FAMILY, i, &fam) == FcResultMatch; ++i)
                if (Lower(reinterpret_cast<const char*>(fam)) == Lower(family)) familyOk = true;
            if (familyOk && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
                out = reinterpret_cast<const char*>(file);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pat);
    }
    FcConfigDestroy(config);
    return out;
}

#endif

}  // namespace sdlfront
