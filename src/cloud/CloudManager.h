#pragma once
#include <string>

#include "platform/GameServices.h"

// The chains of platform requests that save the state to the one cloud slot and read it
// back. Each step reports to CloudSubManager's state text; only a successful read hands the
// bytes on.
class CloudManager {
public:
    static constexpr const char* kSlotName = "Vendrastolium_GameSave";

    // Bytes waiting to be written.
    static inline std::string gameData;

    static void Init();
    static bool CheckLogin();
    static void SaveToCloud(std::string data);
    static void LoadFromCloud();

    // The slot's description: "Saved game at " and the local date and time.
    static std::string Description(int64_t localTicks);
    // The played time written with a save: the local time of day, in seconds.
    static double TimeOfDaySeconds(int64_t localTicks);

private:
    static void OpenSavedGame(const std::string& filename, bool bSave);
    static void OnSavedGameOpenedToSave(engine::GameServices::Status status,
                                        const engine::GameServices::SlotMetadata& game);
    static void SaveGame(const engine::GameServices::SlotMetadata& game, const std::string& savedData,
                         double totalPlaytime);
    static void OnSavedGameWritten(engine::GameServices::Status status);
    static void OnSavedGameOpenedToRead(engine::GameServices::Status status,
                                        const engine::GameServices::SlotMetadata& game);
    static void LoadGameData(const engine::GameServices::SlotMetadata& game);
    static void OnSavedGameDataRead(engine::GameServices::Status status, const std::string& data);
};
