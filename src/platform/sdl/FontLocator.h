#pragma once
#include <string>

namespace sdlfront {

// Finds font files through fontconfig, so the game uses the system's Korean font wherever
// the distribution put it.
class FontLocator {
public:
    // The file of the best match for a fontconfig pattern ("NanumGothic:weight=bold"); empty
    // when fontconfig finds nothing of that family.
    static std::string Find(const std::string& pattern, const std::string& family);
};

}  // namespace sdlfront
