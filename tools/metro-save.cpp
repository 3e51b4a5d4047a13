// metro-save: back up, inspect or repair a player's save files.
//
//   metro-save dump DIR          prints both files of the data folder DIR as JSON
//   metro-save load DIR          reads such JSON from standard input and writes both files
//   metro-save cloud-encode DIR  prints the cloud text of both files
//   metro-save cloud-decode DIR  reads a cloud text from standard input and writes both files
//   metro-save backups DIR       lists the backups in DIR/backups, newest first, with a summary
//   metro-save restore DIR NAME  puts backup NAME (as listed) in place
//
// Every command that writes keeps the files it replaces as a backup first ("before-load",
// "before-cloud-decode", "before-restore") and names it.
//
// A file or input that cannot be read is named on standard error with the reason, the exit
// status is 1, and nothing is written. Both files are replaced as one state, and only with
// what the game reads back. The data folder is locked while the tool runs: with the game (or
// another metro-save) at work on it, the tool says so and stops with status 1. A folder with
// a general file and no line file (the first save was cut short) dumps with no line records,
// which the game reads the same way: every line as in a new game.
#include <ctime>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/CommandLine.h"
#include "platform/Engine.h"
#include "platform/FolderLock.h"
#include "state/EntireData.h"
#include "state/SaveBackup.h"
#include "state/SaveFiles.h"
#include "state/SerializeData.h"
#include "state/StateJson.h"

namespace {

int Fail(const std::string& message) {
    std::cerr << "metro-save: " << message << "\n";
    return 1;
}

// Standard input, or false when it is longer than any save's text.
bool ReadInput(std::string& text, size_t most) {
    text.clear();
    char buf[65536];
    while (std::cin.read(buf, sizeof buf) || std::cin.gcount() > 0) {
        text.append(buf, static_cast<size_t>(std::cin.gcount()));
        if (text.size() > most) return false;
    }
    return true;
}

// Both files of DIR, or the reason the first unreadable one gives.
bool LoadBoth(const SaveFiles& files, StateJson::State& state, std::string& error) {
    auto why = [](SaveFiles::Status s, const std::string& path, const std::string& err) {
        return s == SaveFiles::Status::Empty ? path + ": the file is empty" : err;
    };
    auto general = files.LoadGeneral();
    if (general.status != SaveFiles::Status::Loaded) {
        error = why(general.status, files.generalPath(), general.error);
        return false;
    }
    auto lines = files.LoadLines();
    if (lines.status == SaveFiles::Status::Missing) {
        std::cerr << "metro-save: " << files.linePath() << ": no line file; the game starts every line anew\n";
        state = {general.data, {}};
        return true;
    }
    if (lines.status != SaveFiles::Status::Loaded) {
        error = why(lines.status, files.linePath(), lines.error);
        return false;
    }
    state = {general.data, std::move(lines.data)};
    return true;
}

// Both files in place of DIR's, the ones before kept as backup `reason`.
int Write(const std::string& dir, std::string_view reason, const GeneralData& general,
          const std::vector<std::shared_ptr<LineData>>& lines) {
    std::string kept;
    const std::string error = SaveBackup::Replace(dir, reason, general, lines, engine::LocalWallTicks(), &kept);
    if (!error.empty()) return Fail(error);
    if (!kept.empty())
        std::cout << "saved; the files before are in backup " << kept.substr(kept.rfind('/') + 1) << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string usage =
        "usage: metro-save dump|load|cloud-encode|cloud-decode|backups DIR, metro-save restore DIR BACKUP";
    bool help = false;
    std::vector<std::string> args;
    engine::CommandLine options;
    options.Switch({"-h", "--help"}, [&] { help = true; }).Plain([&](const std::string& a) {
        args.push_back(a);
        return std::string();
    });
    if (const std::string why = options.Parse(argc, argv); !why.empty()) {
        std::cerr << "metro-save: " << why << "\n" << usage << "\n";
        return engine::CommandLine::kBadUsage;
    }
    if (help) {
        std::cout
            << "usage: metro-save dump|load|cloud-encode|cloud-decode|backups DIR\n"
               "       metro-save restore DIR BACKUP\n"
               "Backs up, inspects or repairs the save files of Metro in the data folder DIR.\n"
               "\n"
               "Commands:\n"
               "  dump DIR            print both save files as JSON\n"
               "  load DIR            read such JSON from standard input and write both files\n"
               "  cloud-encode DIR    print the cloud text of both files\n"
               "  cloud-decode DIR    read a cloud text from standard input and write both files\n"
               "  backups DIR         list the backups in DIR/backups, newest first: time, money, lines, play time\n"
               "  restore DIR BACKUP  put a backup (a name as listed) in place; the current files become a backup\n"
               "  -h, --help          show this help\n"
               "\n"
               "Both files are replaced as one state, and only with what the game reads back. The data folder\n"
               "is locked while the tool runs: with the game at work on it, the tool says so and stops.\n"
               "\n"
               "Exit status: 0 on success, 1 when a file or input cannot be read or written (nothing is written),\n"
               "2 for an unknown option.\n";
        return 0;
    }
    if (args.size() < 2) return Fail(usage);
    const std::string command = args[0], dir = args[1];
    if (args.size() != (command == "restore" ? 3u : 2u)) return Fail(usage);
    const bool reads = command == "load" || command == "cloud-decode";
    const bool writes = reads || command == "restore";
    if (!writes && command != "dump" && command != "cloud-encode" && command != "backups") return Fail(usage);
    // Input first, so a slow pipe never holds the folder from the game. Only load and
    // cloud-decode take any.
    std::string input;
    if (reads && !ReadInput(input, StateJson::kMaxTextBytes))
        return Fail("standard input: larger than any save (at most " + std::to_string(StateJson::kMaxTextBytes) +
                    " bytes)");
    std::error_code ec;
    if (writes) std::filesystem::create_directories(dir, ec);
    if (ec) return Fail(dir + ": cannot create the folder: " + ec.message());
    const SaveFiles files(dir);
    StateJson::State state;
    std::string error;
    // A folder that is not there has nothing to lock; reading it names the missing file.
    std::unique_ptr<engine::FolderLock> lock;
    if (writes || std::filesystem::is_directory(dir, ec)) {
        lock = engine::FolderLock::Take(dir, &error);
        if (!lock) return Fail(error);
        error = files.Recover();
        if (!error.empty()) return Fail(error);
    }

    if (command == "backups") {
        for (const SaveBackup::Entry& e : SaveBackup::List(dir)) {
            const std::string stamp = SaveBackup::Stamp(e.ticks);
            std::cout << e.name << "  " << stamp.substr(0, 4) << "-" << stamp.substr(4, 2) << "-" << stamp.substr(6, 2)
                      << " " << stamp.substr(9, 2) << ":" << stamp.substr(11, 2) << ":" << stamp.substr(13, 2) << "  "
                      << (e.good ? "" : "damaged: ") << e.summary << "\n";
        }
        return std::cout.flush() ? 0 : Fail("cannot write to standard output");
    }
    if (command == "restore") {
        const std::string backup = args[2];
        std::string kept;
        error = SaveBackup::Restore(dir, backup, engine::LocalWallTicks(), &kept);
        if (!error.empty()) return Fail(error);
        std::cout << "restored " << backup;
        if (!kept.empty()) std::cout << "; the files before are in backup " << kept.substr(kept.rfind('/') + 1);
        std::cout << "\n";
        return 0;
    }
    if (command == "dump" || command == "cloud-encode") {
        if (!LoadBoth(files, state, error)) return Fail(error);
        if (command == "dump") std::cout << StateJson::DumpText(*state.general, state.lines);
        else std::cout << SerializeData::SetSerialization(EntireData(state.general, state.lines)) << "\n";
        return std::cout.flush() ? 0 : Fail("cannot write to standard output");
    }
    if (command == "load") {
        try {
            state = StateJson::LoadText(input);
        } catch (const std::exception& e) {
            return Fail(std::string("standard input: ") + e.what());
        }
        if (!state.general) return Fail("standard input: general: null, a save needs its general record");
        return Write(dir, "before-load", *state.general, state.lines);
    }
    if (command == "cloud-decode") {
        auto entire = SerializeData::GetDeSerialization(SerializeData::ByteToString(input), &error);
        if (!entire) return Fail("standard input: " + error);
        if (!entire->generalData) return Fail("standard input: the cloud text holds no general record");
        if (!entire->lineDatas) return Fail("standard input: the cloud text holds no line records");
        return Write(dir, "before-cloud-decode", *entire->generalData, *entire->lineDatas);
    }
    return Fail(usage);
}
