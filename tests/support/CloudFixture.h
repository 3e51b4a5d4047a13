#pragma once
#include <filesystem>
#include <string>

#include "cloud/GameServiceManager.h"
#include "platform/GameServices.h"
#include "support/GameFixture.h"

// A whole game whose game services sign in to a cloud folder of the test's own, emptied first;
// the services' state is cleared after, so no sign-in carries into the next test.
class CloudFixture : public GameFixture {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        cloudDir =
            std::string(METRO_BINARY_DIR) + "/test-data/" + info->test_suite_name() + "." + info->name() + ".cloud";
        std::filesystem::remove_all(cloudDir);
        GameServiceManager::cloudFolderOption = cloudDir;
        GameFixture::SetUp();
    }
    void TearDown() override {
        GameFixture::TearDown();
        GameServiceManager::cloudFolderOption.clear();
        engine::GameServices::Get().Reset();
    }
    std::string cloudDir;
};
