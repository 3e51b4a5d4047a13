#include "platform/RichText.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace engine {

bool RichText::ParseColor(const std::string& valueIn, Color& out) {
    std::string v = valueIn;
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') {
        if (v.size() == 4 || v.size() == 5) {  // #RGB / #RGBA
            std::string wide = "#";
            for (size_t i = 1; i < v.size(); ++i) wide += std::string(2, v[i]);
            v = wide;
        }
        return Color::FromHex(v, out);
    }
    std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return std::tolower(c); });
    static const std::map<std::string, const char*> names = {
        {"red", "#FF0000"},     {"lime", "#00FF00"},     {"green", "#008000"},     {"orange", "#FFA500"},
        {"grey", "#808080"},    {"gray", "#808080"},     {"white", "#FFFFFF"},     {"black", "#000000"},
        {"yellow", "#FFFF00"},  {"blue", "#0000FF"},     {"cyan", "#00FFFF"},      {"aqua", "#00FFFF"},
        {"magenta", "#FF00FF"}, {"fuchsia", "#FF00FF"},  {"brown", "#A52A2A"},     {"purple", "#800080"},
        {"navy", "#000080"},    {"teal", "#008080"},     {"olive", "#808000"},     {"maroon", "#800000"},
        {"silver", "#C0C0C0"},  {"darkblue", "#0000A0"}, {"lightblue", "#ADD8E6"},
    };
    auto it = names.find(v);
    if (it == names.end()) return false;
    return Color::FromHex(it->second, out);
}

std::vector<RichText::Run> RichText::Parse(const std::string& text) {
    std::vector<Run> runs;
    std::vector<Color> colors;
    int bold = 0;
    std::string cur;
    auto flush = [&] {
        if (cur.empty()) return;
        Run r;
        r.text = std::move(cur);
        cur.clear();
        r.colored = !colors.empty();
        if (r.colored) r.color = colors.back();
        r.bold = bold > 0;
        // Merge with the previous run when it looks the same.
        if (!runs.empty() && runs.back().colored == r.colored && runs.back().bold == r.bold &&
            (!r.colored || runs.back().color == r.color))
            runs.back().text += r.text;
        else runs.push_back(std::move(r));
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i + 1);
            if (close != std::string::npos) {
                std::string tag = text.substr(i + 1, close - i - 1);
                std::string lower = tag;
                std::transform(lower.begin(), lower.end(), lower.begin(),
                               [](unsigned char c) { return std::tolower(c); });
                bool known = true;
                if (lower.rfind("color=", 0) == 0) {
                    Color c;
                    if (ParseColor(tag.substr(6), c)) {
                        flush();
                        colors.push_back(c);
                    } else {
                        known = false;
                    }
                } else if (lower == "/color") {
                    flush();
                    if (!colors.empty()) colors.pop_back();
                } else if (lower == "b") {
                    flush();
                    ++bold;
                } else if (lower == "/b") {
                    flush();
                    if (bold > 0) --bold;
                } else if (lower == "i" || lower == "/i" || lower == "/size" || lower.rfind("size=", 0) == 0) {
                    // Shown plain.
                } else {
                    known = false;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        cur += text[i];
        ++i;
    }
    flush();
    return runs;
}

std::string RichText::Strip(const std::string& text) {
    std::string out;
    for (auto& r : Parse(text)) out += r.text;
    return out;
}

}  // namespace engine
