#include <filesystem>

#include "cloud/CloudSubManager.h"
#include "cloud/GameServiceManager.h"
#include "platform/GameServices.h"
#include "support/GameFixture.h"

namespace {

// The game-services session across scene restarts, and what a cloud load shows.
class CloudSession : public GameFixture {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        cloudDir = std::string(METRO_BINARY_DIR) + "/test-data/" + info->test_suite_name() + "." + info->name() + ".cloud";
        std::filesystem::remove_all(cloudDir);
        GameServiceManager::cloudFolderOption = cloudDir;
        GameServiceManager::isFirstLoginAccess = true;
        engine::GameServices::Get().Reset();
        GameFixture::SetUp();
    }
    void TearDown() override {
        GameFixture::TearDown();
        GameServiceManager::cloudFolderOption.clear();
        engine::GameServices::Get().Reset();
    }
    void Choose(int type) {
        Call("CloudSubManager.SelectCloudProcess(" + std::to_string(type) + ")");
        Call("CloudSubManager.CheckConfirm(true)");
    }
    std::string StateText() { return CloudSubManager::instance->cloudStateText->text; }
    std::string cloudDir;
};

TEST_F(CloudSession, ASceneRestartRightAfterLaunchKeepsTheSignIn) {
    Wait(0.1);  // the sign-in is on its way
    game.Rebuild();
    Wait(1);
    EXPECT_TRUE(engine::GameServices::Get().IsAuthenticated());
    EXPECT_TRUE(GameServiceManager::instance->bLogin);
    Choose(0);
    Wait(3);
    EXPECT_NE(StateText().find("게임 데이터 저장을 완료하였습니다."), std::string::npos) << StateText();

    // A request's answer belongs to the scene that asked: a restart in between leaves the new
    // scene idle, its buttons there and its state text untouched.
    Choose(0);
    Wait(0.1);
    game.Rebuild();
    const std::string fresh = StateText();
    Wait(3);
    EXPECT_EQ(StateText(), fresh);
    EXPECT_TRUE(CloudSubManager::instance->saveButton->activeSelf());
    EXPECT_EQ(CloudSubManager::instance->TaskType(), -1);
}

}  // namespace
