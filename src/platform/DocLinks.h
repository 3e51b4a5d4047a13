#pragma once
#include <string>

namespace engine {

// The links to the game's own pages. A plain relative link ("events/survey.md") names a page
// of the documentation that comes with the game, found beside the program when it runs: an
// installed game opens its installed pages, never the folder it was built in.
class DocLinks {
public:
    // What to open for `link`: the link as it stands when it has a scheme ("https://…") or
    // starts with '/' or '.'; else the page in `folder` as a file:// link, or "" (no link)
    // when the link or the folder is empty.
    static std::string Resolve(const std::string& link, const std::string& folder);
    static std::string Resolve(const std::string& link) { return Resolve(link, Folder()); }

    // share/doc/metro of the prefix the program is installed in, or the build folder's docs
    // (a link to the checkout's); "" when there is neither.
    static std::string Folder();
};

}  // namespace engine
