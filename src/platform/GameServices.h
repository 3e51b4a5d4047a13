#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Routine.h"

namespace engine {

class Behaviour;

// Our stand-in for the phone's game-services platform: a signed-in player and saved-game
// slots. Slots live as files in a cloud folder; two data folders that point at the same cloud
// folder behave as two devices of one player. Every request answers through its callback a
// little later (`latency` seconds of game time, carried by the host behaviour's routines),
// never inside the call, as the real service does.
//
// Opening a slot resolves its conflicts: the versions are taken longest played first, each
// read and checked (the game's `versionCheck`) until one holds; it is the slot. A version that
// cannot be read or fails the check, and every version below the one taken, are kept aside in
// the slot's "aside" folder (the newest few of each kind), never erased. A slot folder that is
// a link is not used, and temporary files of a commit cut short are cleared at the next open.
class GameServices {
public:
    enum class Status { Success, NotSignedIn, NotOpen, BadSlotName, IoError };
    enum class DataSource { ReadCacheOrNetwork };
    enum class ConflictResolution { LongestPlaytime };

    // A slot as an open request sees it.
    struct SlotMetadata {
        std::string name;
        bool isOpen = false;
        double totalPlayedSeconds = 0;
        std::string description;
        std::string version;  // the stored version the open chose (a file of the slot's folder)
    };
    struct MetadataUpdate {
        double playedSeconds = 0;
        std::string description;
    };

    static GameServices& Get();

    // Where the slots are kept and which device this process is. Set before sign-in.
    void SetCloudFolder(std::string folder) { cloudFolder_ = std::move(folder); }
    const std::string& cloudFolder() const { return cloudFolder_; }
    void SetDeviceId(std::string id) { deviceId_ = std::move(id); }
    const std::string& deviceId() const { return deviceId_; }
    // The behaviour whose routines carry the answers; null answers at once (bare tests). The
    // answers on their way to the session (sign-in, sign-out) are the platform's own and pass
    // to the next host when a scene goes; the answers to a scene's requests go with it.
    void SetHost(Behaviour* host);
    Behaviour* host() const { return host_; }

    void Configure(bool enableSavedGames) { savedGamesEnabled_ = enableSavedGames; }
    void Activate() { active_ = true; }
    bool IsAuthenticated() const { return signedIn_; }
    // Signs in when the client is active and the cloud folder can be used.
    void Authenticate(std::function<void(bool)> callback);
    // The player is signed out a moment later.
    void SignOut();

    void OpenWithAutomaticConflictResolution(const std::string& slot, DataSource source, ConflictResolution rule,
                                             std::function<void(Status, SlotMetadata)> callback);
    void CommitUpdate(const SlotMetadata& slot, const MetadataUpdate& update, const std::string& data,
                      std::function<void(Status)> callback);
    void ReadBinaryData(const SlotMetadata& slot, std::function<void(Status, std::string)> callback);

    // The game's check of a version's data: "" when it can load it, otherwise why not. Without
    // one every readable version holds.
    std::function<std::string(std::string_view data)> versionCheck;

    // A version's first line (its metadata) and the whole file at most.
    static constexpr size_t kMaxHeaderBytes = 4096;
    static constexpr size_t kMaxVersionBytes = size_t{96} << 20;
    // Played times past this are no game's (an int count of hours in seconds, with room).
    static constexpr double kMaxPlayedSeconds = 1e13;
    // Versions kept aside per kind ("lost" a conflict, "damaged").
    static constexpr int kKeptAside = 5;
    // Another device's temporary file older than this is from a commit that died.
    static constexpr int64_t kStaleTempSeconds = 3600;

    // Game seconds each request takes to answer.
    double latency = 0.4;
    // Lets tests refuse the next sign-ins.
    bool refuseSignIn = false;

    // Forgets the session (tests, and a fresh process): signed out, not configured.
    void Reset();
    // The session in a few words, for the list of class-wide values.
    std::string SessionText() const;

private:
    struct Answer {
        double due;
        bool session;
        std::function<void()> run;
    };
    void Later(std::function<void()> answer, bool session = false);
    void StartPump();
    Routine Pump();
    bool RunDueAnswer();
    double NextAnswerWait() const;
    std::string SlotFolder(const std::string& slot) const;
    // The slot's folder, made when missing; "" and logged when it is a link or no folder.
    std::string UsableSlotFolder(const std::string& slot) const;
    void ClearStaleTemps(const std::string& folder) const;

    std::string cloudFolder_;
    std::string deviceId_ = "device";
    Behaviour* host_ = nullptr;
    bool savedGamesEnabled_ = false;
    bool active_ = false;
    bool signedIn_ = false;
    std::vector<Answer> answers_;  // in the order they were given
    uint64_t pumpId_ = 0;          // the host's routine that delivers them
};

}  // namespace engine
