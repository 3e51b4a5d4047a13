#pragma once
#include <string>
#include <vector>

// The toasts among the engine's trace lines ("toast: TEXT"), in the order they were shown.
class ToastLog {
public:
    static std::vector<std::string> Of(const std::vector<std::string>& traces) {
        std::vector<std::string> out;
        for (auto& t : traces)
            if (t.rfind("toast: ", 0) == 0) out.push_back(t.substr(7));
        return out;
    }
    // The latest toast, or an empty text when none was shown.
    static std::string LastOf(const std::vector<std::string>& traces) {
        for (auto t = traces.rbegin(); t != traces.rend(); ++t)
            if (t->rfind("toast: ", 0) == 0) return t->substr(7);
        return {};
    }
};
