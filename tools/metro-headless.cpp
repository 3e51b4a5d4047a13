// Runs the real game without a window on a virtual clock, driven by a script.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "cloud/GameServiceManager.h"
#include "platform/CommandLine.h"
#include "platform/Engine.h"
#include "platform/NullBackend.h"
#include "platform/Registry.h"
#include "scene/Game.h"
#include "state/AutoSaveManager.h"
#include "state/DataManager.h"
#include "state/StateModule.h"

using namespace engine;

namespace {

std::string Escape(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c == '\n') out += "\\n";
        else out += c;
    }
    return out;
}

// Leaving with a status: thrown to main, so the scene is torn down on the way (Game's
// destructor) and nothing is left for the static destructors.
struct ExitStatus {
    int code;
};

[[noreturn]] void Fail(int line, const std::string& msg) {
    std::cout.flush();
    if (line > 0) std::cerr << "metro-headless: line " << line << ": " << msg << "\n";
    else std::cerr << "metro-headless: " << msg << "\n";
    throw ExitStatus{2};
}

// A local date and time the save format can hold: years 1 to 9999, a real day of the month.
bool ParseTime(const std::string& s, int64_t& ticks) {
    int y, mo, d, h, mi, se, used = 0;
    if (std::sscanf(s.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &se, &used) != 6 ||
        used != static_cast<int>(s.size()))
        return false;
    if (y < 1 || y > 9999 || !CivilTime::ValidDate(y, mo, d) || h < 0 || h > 23 || mi < 0 || mi > 59 || se < 0 ||
        se > 59)
        return false;
    ticks = TicksFromCivil(y, mo, d, h, mi, se);
    return true;
}

// The longest stretch one wait, touch span or away may cover (a year, or a century away):
// longer ones are typos, and would run the clock past any date a save can hold.
constexpr double kMaxWaitSeconds = 365.0 * 24 * 3600;
constexpr double kMaxAwaySeconds = 100.0 * 365 * 24 * 3600;

bool ParseSeconds(const std::string& s, double& out, double most = kMaxWaitSeconds) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && *end == 0 && std::isfinite(out) && out >= 0 && out <= most;
}

constexpr const char* kUsage =
    "usage: metro-headless --data-dir DIR [--cloud-dir DIR] [--resources DIR] [--seed 0-4294967295]\n"
    "                      [--time YYYY-MM-DDTHH:MM:SS] [SCRIPT]\n";

[[noreturn]] void Usage() {
    std::cerr << kUsage;
    throw ExitStatus{2};
}

[[noreturn]] void Help() {
    std::cout
        << kUsage
        << "Plays Metro without a window on a virtual clock, one command a line from SCRIPT (or standard\n"
           "input), and prints what the player is told: toasts, popups, dialogs and queried values.\n"
           "\n"
           "Options:\n"
           "  --data-dir DIR    the folder of the save files and preferences (required)\n"
           "  --cloud-dir DIR   the folder that stands in for the cloud save slots (default: DIR/cloud)\n"
           "  --resources DIR   read the game's data from DIR (default: ../share/metro beside the program)\n"
           "  --seed N          the seed of the game's random numbers, 0 to 4294967295 (default: 1)\n"
           "  --time T          the local date and time at start, YYYY-MM-DDTHH:MM:SS (default: 2026-01-01T12:00:00)\n"
           "  -h, --help        show this help\n"
           "\n"
           "Commands:\n"
           "  wait S                   let S seconds of game time pass (0 to 31536000)\n"
           "  touch N [over S]         touch the station N times, spread over S seconds\n"
           "  call Class[i].Method(args)   run a handler, as a button does\n"
           "  input Class[i].field TEXT    type TEXT into a field\n"
           "  query Class[i].field     print a value or a text\n"
           "  dump                     print the whole game state\n"
           "  save                     save both files now\n"
           "  restart                  reload the scene, as the game does after a cloud load\n"
           "  away S                   close without saving and start again S seconds later\n"
           "  quit                     stop\n"
           "\n"
           "Exit status: 0 when the script ran, 1 when a save failed or the data folder cannot be used,\n"
           "2 for a bad option or command.\n";
    throw ExitStatus{0};
}

int Run(int argc, char** argv) {
    std::string dataDir, script, resources = Game::DefaultResourceDir();
    uint32_t seed = 1;
    int64_t start = TicksFromCivil(2026, 1, 1, 12, 0, 0);
    CommandLine options;
    options.Value({"--data-dir"}, dataDir)
        .Value({"--resources"}, resources)
        .Value({"--cloud-dir"}, GameServiceManager::cloudFolderOption)
        .Value({"--seed"},
               [&](const std::string& v) {
                   return CommandLine::ParseSeed(v, seed) ? std::string()
                                                          : "bad --seed '" + v + "': a number from 0 to 4294967295";
               })
        .Value({"--time"},
               [&](const std::string& v) {
                   return ParseTime(v, start) ? std::string()
                                              : "bad --time '" + v + "': a date YYYY-MM-DDTHH:MM:SS in years 1-9999";
               })
        .Switch({"-h", "--help"}, Help)
        .Plain([&](const std::string& a) {
            if (!script.empty()) return "one script only, got '" + script + "' and '" + a + "'";
            script = a;
            return std::string();
        });
    if (const std::string why = options.Parse(argc, argv); !why.empty()) Fail(0, why);
    if (dataDir.empty()) Usage();

    std::ifstream file;
    std::istream* in = &std::cin;
    if (!script.empty()) {
        std::error_code ec;
        if (std::filesystem::is_directory(script, ec)) Fail(0, "the script " + script + " is a folder");
        file.open(script);
        if (!file) Fail(0, "cannot open script " + script);
        in = &file;
    }

    NullBackend backend;
    auto& eng = Engine::Get();
    eng.trace = [](std::string_view kind, std::string_view text) { std::cout << kind << ": " << Escape(text) << "\n"; };
    Game game;
    Game::Options opt;
    opt.clock = ClockMode::Virtual;
    opt.backend = &backend;
    opt.dataDir = dataDir;
    opt.resourceDir = resources;
    opt.seed = seed;
    opt.localStartTicks = start;
    // A damaged data folder of the game (a line file, say) is named, not a crash.
    auto guarded = [](auto&& step) {
        try {
            step();
        } catch (const std::exception& e) {
            std::cout.flush();
            std::cerr << "metro-headless: the game cannot start: " << e.what() << "\n";
            throw ExitStatus{1};
        }
    };
    guarded([&] { game.Boot(opt); });
    auto& reg = Registry::Get();

    std::string line;
    int lineNo = 0;
    bool saveFailed = false;
    while (std::getline(*in, line)) {
        ++lineNo;
        size_t hash = line.find('#');
        // A '#' inside a quoted text is not a comment.
        if (hash != std::string::npos) {
            bool quoted = false;
            for (size_t i = 0; i < line.size(); ++i) {
                if (line[i] == '"') quoted = !quoted;
                if (line[i] == '#' && !quoted) {
                    line.resize(i);
                    break;
                }
            }
        }
        std::istringstream ls(line);
        std::string cmd;
        if (!(ls >> cmd)) continue;
        std::string rest;
        std::getline(ls, rest);
        while (!rest.empty() && rest.front() == ' ') rest.erase(rest.begin());
        while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\r')) rest.pop_back();

        if (cmd == "wait") {
            double s;
            if (!ParseSeconds(rest, s)) Fail(lineNo, "wait needs seconds from 0 to 31536000, got '" + rest + "'");
            eng.Advance(s);
            bool running = true;
            guarded([&] { running = game.HandleRequests(); });
            if (!running) break;
        } else if (cmd == "touch") {
            std::istringstream ts(rest);
            long long n = 0;
            std::string over;
            double span = 0;
            if (!(ts >> n) || n < 0) Fail(lineNo, "touch needs a count");
            if (ts >> over) {
                std::string spanText;
                if (over != "over" || !(ts >> spanText) || !ParseSeconds(spanText, span))
                    Fail(lineNo, "expected 'touch N over S', S from 0 to 31536000 seconds");
            }
            for (long long k = 0; k < n; ++k) {
                std::string err = reg.Invoke("TouchEarning.TouchIncome()");
                if (!err.empty()) Fail(lineNo, err);
                if (span > 0) eng.Advance(span / static_cast<double>(n));
            }
        } else if (cmd == "call") {
            std::string err = reg.Invoke(rest);
            if (!err.empty()) Fail(lineNo, err);
            if (!game.HandleRequests()) break;
        } else if (cmd == "input") {
            size_t q = rest.find('"');
            if (q == std::string::npos || rest.back() != '"' || q + 1 > rest.size() - 1)
                Fail(lineNo, "expected input Class.field \"TEXT\"");
            std::string ref = rest.substr(0, q);
            while (!ref.empty() && ref.back() == ' ') ref.pop_back();
            std::string text = rest.substr(q + 1, rest.size() - q - 2);
            int element;
            std::string err;
            auto* f = reg.FindField(ref, &element, &err);
            if (!f) Fail(lineNo, err);
            GameObject* o = f->object(element);
            auto* field = o ? o->GetComponent<InputField>() : nullptr;
            if (!field) Fail(lineNo, ref + " is not an input field");
            field->Submit(text);
        } else if (cmd == "query") {
            int element;
            std::string err;
            auto* f = reg.FindField(rest, &element, &err);
            if (!f) Fail(lineNo, err);
            std::cout << "query: " << rest << " = " << Escape(f->query(element)) << "\n";
        } else if (cmd == "dump") {
            std::cout << DumpStateLine() << "\n";
        } else if (cmd == "save") {
            std::string err = reg.Invoke("DataManager.SaveAll()");
            if (!err.empty()) Fail(lineNo, err);
            // A failed save is said in the output and in the run's exit status.
            if (DataManager::instance && !DataManager::instance->lastSaveError().empty()) {
                std::cout << "save: failed: " << DataManager::instance->lastSaveError() << "\n";
                saveFailed = true;
            }
        } else if (cmd == "restart") {
            guarded([&] { game.Rebuild(); });
        } else if (cmd == "away") {
            double s;
            if (!ParseSeconds(rest, s, kMaxAwaySeconds))
                Fail(lineNo, "away needs seconds from 0 to 3153600000, got '" + rest + "'");
            // Closed without saving and started again: a new process, S seconds later.
            guarded([&] { game.Relaunch(s); });
        } else if (cmd == "quit") {
            break;
        } else {
            Fail(lineNo, "unknown command '" + cmd + "'");
        }
    }
    std::cout.flush();
    // Play whose every auto-save failed is lost when the run ends: a failed run, said last.
    const AutoSaveManager::Tally& autoSaves = AutoSaveManager::tally();
    if (autoSaves.saves > 0 && autoSaves.failed == autoSaves.saves) {
        std::cerr << "metro-headless: every auto-save failed (" << autoSaves.failed << " of " << autoSaves.saves
                  << "), the last: " << autoSaves.lastError << "\n";
        return 1;
    }
    return saveFailed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const ExitStatus& e) {
        return e.code;
    }
}
