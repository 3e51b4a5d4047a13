#pragma once
#include <string>

#include "platform/ClassStatics.h"
#include "platform/GameServices.h"

struct PlayData;

// The chains of platform requests that save the state to the one cloud slot and read it
// back. Each step reports to CloudSubManager's state text; only a successful read hands the
// bytes on.
class CloudManager {
public:
    static constexpr const char* kSlotName = "Vendrastolium_GameSave";

    // Bytes waiting to be written, and the play time of the game they hold.
    METRO_CLASS_VALUE(CloudManager, std::string, gameData);
    METRO_CLASS_VALUE(CloudManager, double, gamePlayedSeconds, 0);

    static void Init();
    static bool CheckLogin();
    static void SaveToCloud(std::string data, double playedSeconds);
    static void LoadFromCloud();

    // The slot's description: "Saved game at " and the local date and time.
    static std::string Description(int64_t localTicks);
    // The local time of day, in seconds (the description's clock).
    static double TimeOfDaySeconds(int64_t localTicks);
    // The played time written with a save: the game's whole play time, so that the slot's
    // conflict rule (longest played) keeps the longer game, whatever the hour it was saved.
    static double PlayedSeconds(const PlayData* play);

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
