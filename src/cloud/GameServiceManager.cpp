#include "cloud/GameServiceManager.h"

#include <filesystem>

#include "platform/Engine.h"
#include "platform/GameServices.h"
#include "platform/Registry.h"

namespace {

// One data folder is one device: its name in the cloud is a hash of the folder's path.
std::string DeviceIdFor(const std::string& dataFolder) {
    std::error_code ec;
    std::string path = std::filesystem::weakly_canonical(dataFolder, ec).string();
    if (ec || path.empty()) path = dataFolder;
    uint64_t h = 1469598103934665603ULL;
    for (unsigned char c : path) h = (h ^ c) * 1099511628211ULL;
    static const char* hex = "0123456789abcdef";
    std::string id = "device-";
    for (int i = 15; i >= 0; --i) id += hex[(h >> (i * 4)) & 15];
    return id;
}

}  // namespace

GameServiceManager::~GameServiceManager() {
    if (instance == this) instance = nullptr;
    auto& services = engine::GameServices::Get();
    if (services.host() == this) services.SetHost(nullptr);
}

void GameServiceManager::Register(engine::Registry& reg, int index) {
    METRO_METHOD(reg, "GameServiceManager", index, Login);
    METRO_METHOD(reg, "GameServiceManager", index, QuitGame);
}

std::string GameServiceManager::CloudFolderFor(const std::string& dataFolder) {
    if (!cloudFolderOption.empty()) return cloudFolderOption;
    std::string chosen = engine::Engine::Get().prefs().GetString("cloudFolder", "");
    if (!chosen.empty()) return chosen;
    return dataFolder + "/cloud";
}

void GameServiceManager::Awake() {
    instance = this;
    // Every scene hands the platform its routines; a reload after a cloud load gets a new host.
    auto& services = engine::GameServices::Get();
    const std::string& data = engine::Application::persistentDataPath();
    services.SetHost(this);
    services.SetCloudFolder(CloudFolderFor(data));
    services.SetDeviceId(DeviceIdFor(data));
    bLogin = services.IsAuthenticated();
}

void GameServiceManager::Start() {
    if (!isFirstLoginAccess) return;
    Login();
}

void GameServiceManager::Login() {
    InitializeGameService();
    SignInGameService();
    isFirstLoginAccess = false;
}

void GameServiceManager::QuitGame() {
    SignOutGameService();
    StartCoroutine(WaitSignOut());
}

void GameServiceManager::InitializeGameService() {
    bLogin = false;
    auto& services = engine::GameServices::Get();
    services.Configure(true);
    services.Activate();
}

void GameServiceManager::SignInGameService() {
    auto& services = engine::GameServices::Get();
    if (services.IsAuthenticated()) {
        bLogin = true;
        return;
    }
    services.Authenticate([](bool result) {
        if (instance) instance->SignInCallback(result);
    });
}

void GameServiceManager::SignInCallback(bool result) { bLogin = result; }

void GameServiceManager::SignOutGameService() {
    auto& services = engine::GameServices::Get();
    if (!services.IsAuthenticated()) return;
    services.SignOut();
    bLogin = false;
}

engine::Routine GameServiceManager::WaitSignOut() {
    for (;;) {
        co_await engine::WaitForEndOfFrame{};
        if (!engine::GameServices::Get().IsAuthenticated()) {
            engine::Application::Quit();
            co_return;
        }
    }
}
