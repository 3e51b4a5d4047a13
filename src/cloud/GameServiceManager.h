#pragma once
#include <string>

#include "platform/Behaviour.h"
#include "platform/ClassStatics.h"
#include "platform/Routine.h"

namespace engine {
class Registry;
}

// Sign-in to the game services once per process, sign-out when the game quits.
class GameServiceManager : public engine::Behaviour {
public:
    METRO_CLASS_VALUE(GameServiceManager, bool, isFirstLoginAccess, true);
    METRO_CLASS_VALUE(GameServiceManager, GameServiceManager*, instance, nullptr);
    // The cloud folder given on the command line; empty uses the preference "cloudFolder",
    // then "<data folder>/cloud".
    METRO_HOST_VALUE(GameServiceManager, std::string, cloudFolderOption);

    bool bLogin = false;

    ~GameServiceManager() override;
    void Register(engine::Registry& reg, int index = -1);

    void Awake() override;
    void Start() override;

    // Sets up and signs in again.
    void Login();
    // Signs out, then closes the game once the sign-out has gone through.
    void QuitGame();
    void InitializeGameService();
    void SignInGameService();
    void SignInCallback(bool result);
    void SignOutGameService();

    // The folder the slots are kept in for this data folder.
    static std::string CloudFolderFor(const std::string& dataFolder);

private:
    engine::Routine WaitSignOut();
};
