#include "cloud/CloudManager.h"

#include <cstdio>

#include "cloud/CloudSubManager.h"
#include "platform/CivilTime.h"
#include "platform/Engine.h"
#include "state/PlayData.h"

namespace {

using Status = engine::GameServices::Status;
constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

void State(const std::string& msg, bool reset = false) {
    if (CloudSubManager::instance) CloudSubManager::instance->AddCloudState(msg, reset);
}
void End(bool isLoadSuccess) {
    if (CloudSubManager::instance) CloudSubManager::instance->EndCloudProcess(isLoadSuccess);
}

const char* kSignInError = "[Error] 게임 서비스에 로그인하지 못했습니다. 로그인 후 다시 시도해주세요.";

}  // namespace

void CloudManager::Init() {
    auto& services = engine::GameServices::Get();
    services.Configure(true);
    services.Activate();
}

bool CloudManager::CheckLogin() { return engine::GameServices::Get().IsAuthenticated(); }

double CloudManager::TimeOfDaySeconds(int64_t localTicks) {
    int64_t t = localTicks % kTicksPerDay;
    if (t < 0) t += kTicksPerDay;
    return static_cast<double>(t / kTicksPerSecond);  // NOLINT(bugprone-integer-division): whole seconds
}

std::string CloudManager::Description(int64_t localTicks) {
    // The phone's general date-time format for Korean: "2026-12-24 오후 3:05:09".
    const engine::CivilTime t = engine::CivilTime::FromTicks(localTicks);
    const int h12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %s %d:%02d:%02d", t.year, t.month, t.day,
                  t.hour < 12 ? "오전" : "오후", h12, t.minute, t.second);
    return std::string("Saved game at ") + buf;
}

double CloudManager::PlayedSeconds(const PlayData* play) {
    if (!play) return 0;
    const double seconds = 3600.0 * play->playTimeHour + 60.0 * play->playTimeMin + play->playTimeSec;
    return seconds > 0 ? seconds : 0;
}

void CloudManager::SaveToCloud(std::string data, double playedSeconds) {
    if (!CheckLogin()) {
        State(kSignInError, true);
        End(false);
        return;
    }
    gameData = std::move(data);
    gamePlayedSeconds = playedSeconds;
    State("게임 데이터 저장이 시작되었습니다. 게임이 종료되지 않게 주의해주세요.", true);
    OpenSavedGame(kSlotName, true);
}

void CloudManager::LoadFromCloud() {
    if (!CheckLogin()) {
        State(kSignInError, true);
        End(false);
        return;
    }
    State("게임 데이터를 불러오기 시작되었습니다. 게임이 종료되지 않게 주의해주세요.", true);
    OpenSavedGame(kSlotName, false);
}

void CloudManager::OpenSavedGame(const std::string& filename, bool bSave) {
    using GS = engine::GameServices;
    GS::Get().OpenWithAutomaticConflictResolution(filename, GS::DataSource::ReadCacheOrNetwork,
                                                  GS::ConflictResolution::LongestPlaytime,
                                                  bSave ? &OnSavedGameOpenedToSave : &OnSavedGameOpenedToRead);
}

void CloudManager::OnSavedGameOpenedToSave(Status status, const engine::GameServices::SlotMetadata& game) {
    if (status != Status::Success) {
        State("[Error] 게임 데이터 열기에 실패했습니다.");
        End(false);
        return;
    }
    State("현재 클라우드에 저장을 하고있습니다. 시간이 좀 걸릴 수 있으니 조금만 기다려주세요.");
    SaveGame(game, gameData, gamePlayedSeconds);
}

void CloudManager::SaveGame(const engine::GameServices::SlotMetadata& game, const std::string& savedData,
                            double totalPlaytime) {
    engine::GameServices::MetadataUpdate update;
    update.playedSeconds = totalPlaytime;
    update.description = Description(engine::Engine::Get().LocalNowTicks());
    engine::GameServices::Get().CommitUpdate(game, update, savedData, &OnSavedGameWritten);
}

void CloudManager::OnSavedGameWritten(Status status) {
    gameData.clear();
    State(status == Status::Success ? "게임 데이터 저장을 완료하였습니다." : "게임 데이터 저장에 실패했습니다.");
    End(false);
}

void CloudManager::OnSavedGameOpenedToRead(Status status, const engine::GameServices::SlotMetadata& game) {
    if (status != Status::Success) {
        State("게임 데이터 파일을 불러오는데에 실패했습니다.");
        End(false);
        return;
    }
    State("게임 데이터 파일을 불러왔습니다.");
    LoadGameData(game);
}

void CloudManager::LoadGameData(const engine::GameServices::SlotMetadata& game) {
    engine::GameServices::Get().ReadBinaryData(game, &OnSavedGameDataRead);
}

void CloudManager::OnSavedGameDataRead(Status status, const std::string& data) {
    // A slot whose bytes are no state of this game fails like a read: nothing local changes.
    if (status != Status::Success || !CloudSubManager::instance ||
        !CloudSubManager::instance->LoadCloudCallback(data)) {
        State("게임 데이터를 불러오는데에 실패했습니다.");
        End(false);
        return;
    }
    State("게임 데이터를 성공적으로 불러왔습니다.");
    End(true);
}
