#include "platform/DocLinks.h"

#include <filesystem>

namespace engine {

std::string DocLinks::Resolve(const std::string& link, const std::string& folder) {
    if (link.empty()) return {};
    if (link.find("://") != std::string::npos || link[0] == '/' || link[0] == '.') return link;
    if (folder.empty()) return {};
    // These would end the path part of the link or be read as an escape.
    std::string url = "file://";
    // One pass over the raw folder, so the '%' of an escape just written is not escaped again: "/a
    // b" gives "/a%20b".
    for (char ch : folder) {
        switch (ch) {
            case ' ': url += "%20"; break;
            case '#': url += "%23"; break;
            case '%': url += "%25"; break;
            case '?': url += "%3F"; break;
            default: url += ch;
        }
    }
    if (url.back() != '/') url += '/';
    // `link` is appended unescaped, so a "#section" in it still works as a fragment.
    return url + link;
}

std::string DocLinks::Folder() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    const std::filesystem::path dir = exe.parent_path();
    for (const auto& candidate : {dir / ".." / "share" / "doc" / "metro", dir / "docs"})
        if (std::filesystem::is_directory(candidate / "events", ec)) return candidate.lexically_normal().string();
    return {};
}

}  // namespace engine
