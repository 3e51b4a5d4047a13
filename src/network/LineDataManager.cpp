#include "network/LineDataManager.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "network/LineCollection.h"
#include "network/LineManager.h"
#include "platform/Engine.h"
#include "state/DataManager.h"
#include "state/SaveFiles.h"
#include "state/StateRepairs.h"
#include "ui/MessageManager.h"

namespace {
// Lines a line file of four records holds, from an older version: BusanDH, GyeonguiJungang,
// Gyeongchun and Gyeonggang.
constexpr size_t kFourLinePositions[] = {14, 23, 24, 25};
}  // namespace

std::vector<std::shared_ptr<LineData>> LineDataManager::AssembleLineData() const {
    std::vector<std::shared_ptr<LineData>> lines;
    if (!lineManager) return lines;
    lines.reserve(lineManager->lineCollections.size());
    for (const LineCollection* lc : lineManager->lineCollections) lines.push_back(lc ? lc->lineData : nullptr);
    return lines;
}

void LineDataManager::SetLineData(const std::vector<std::shared_ptr<LineData>>& lines) {
    if (!lineManager) return;
    auto& collections = lineManager->lineCollections;
    for (size_t i = 0; i < lines.size() && i < collections.size(); ++i) {
        if (!collections[i]) continue;
        // A line the file has no record for keeps the one it has.
        if (!lines[i]) {
            StateRepairs::Note("line file without a record for line " + std::to_string(i) + ": kept the line's own");
            continue;
        }
        collections[i]->lineData = lines[i];
        // A record shorter than the line's tables could take money for a section it cannot
        // hold: it is filled up to the tables here, once, instead.
        if (collections[i]->FitRecord())
            StateRepairs::Note("line file: record of line " + std::to_string(i) +
                               " was shorter than the line's tables; filled up with unowned entries");
    }
}

bool LineDataManager::SaveData() {
    // The line file is only ever written together with the general file of the same moment.
    if (DataManager::instance) return DataManager::instance->SaveAll();
    try {
        const std::string error = SaveFiles(engine::Application::persistentDataPath()).SaveLines(AssembleLineData());
        if (error.empty()) return true;
        engine::Debug::Log("save failed: " + error);
    } catch (const std::exception& e) {
        engine::Debug::Log(std::string("save failed: ") + e.what());
    }
    return false;
}

void LineDataManager::LoadData() {
    const SaveFiles files(engine::Application::persistentDataPath());
    SaveFiles::LineLoad loaded = files.LoadLines();
    switch (loaded.status) {
        case SaveFiles::Status::Empty:
            if (messageManager) messageManager->ShowMessage("[ERROR] Cannot load data file.", 5.0f);
            break;
        case SaveFiles::Status::Loaded:
            if (loaded.data.size() == std::size(kFourLinePositions)) {
                std::vector<std::shared_ptr<LineData>> lines = AssembleLineData();
                for (size_t i = 0; i < loaded.data.size(); ++i)
                    if (kFourLinePositions[i] < lines.size()) lines[kFourLinePositions[i]] = loaded.data[i];
                SetLineData(lines);
            } else {
                SetLineData(loaded.data);
            }
            break;
        case SaveFiles::Status::Missing: break;
        case SaveFiles::Status::Unreachable:
            engine::Debug::Log("save unreachable: " + loaded.error);
            throw std::runtime_error("저장 파일에 접근할 수 없습니다. 새 게임으로 덮어쓰지 않습니다: " + loaded.error);
        case SaveFiles::Status::Unreadable: {
            // The lines go on with their own records and the next save writes those: keep what
            // the player had first.
            std::string error;
            const std::string aside = SaveFiles::KeepAside(files.linePath(), &error);
            engine::Debug::Log("unreadable line file (" + loaded.error + ") " +
                               (aside.empty() ? "could not be kept: " + error : "kept as " + aside));
            break;
        }
    }
    InitLine1();
}

void LineDataManager::InitLine1() {
    if (!lineManager || lineManager->lineCollections.empty() || !lineManager->lineCollections[0]) return;
    auto& record = lineManager->lineCollections[0]->lineData;
    if (!record) record = std::make_shared<LineData>();
    LineData& line = *record;
    // Entries a damaged record lacks are left alone rather than written past its end.
    if (!LineCollection::Get(line.hasStation, 24)) {
        LineCollection::Set(line.hasStation, 75, true);
        LineCollection::Set(line.hasStation, 33, true);
        LineCollection::Set(line.hasStation, 24, true);
    }
    if (line.limitTrain == 0) line.limitTrain = 10;
    if (!LineCollection::Get(line.sectionExpanded, 1)) {
        LineCollection::Set(line.sectionExpanded, 4, true);
        LineCollection::Set(line.sectionExpanded, 2, true);
        LineCollection::Set(line.sectionExpanded, 1, true);
    }
}
