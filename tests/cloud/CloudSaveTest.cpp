/*
 * Drives cloud saving and loading through the game's own menu calls and checks what lands in
 * memory, in the local save files and in the shared slot folder. A test sets amounts on the live
 * singletons, runs a save or load to its end, then reads the state text and the folders. Moving to
 * a second device swaps the data folder and restarts the scene while the cloud folder stays, so
 * what one device saved is what the next one finds. The sign-in has to be answered before a save
 * or load starts, which is why setup and device switches end with a wait.
 */
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include "cloud/CloudManager.h"
#include "cloud/CloudSubManager.h"
#include "cloud/GameServiceManager.h"
#include "economy/MyAsset.h"
#include "economy/PlayManager.h"
#include "platform/FileSystem.h"
#include "platform/GameServices.h"
#include "platform/PairWriter.h"
#include "state/SaveFiles.h"
#include "state/SerializeData.h"
#include "support/CloudFixture.h"
#include "support/TestFolder.h"

namespace {

// Compared as the whole state text, so a progress line printed before the refusal would fail the
// test too.
const char* kSignInError = "[Error] 게임 서비스에 로그인하지 못했습니다. 로그인 후 다시 시도해주세요.\n";

// Two data folders sharing one cloud folder: two devices of one player.
class CloudSaveTest : public CloudFixture {
protected:
    void SetUp() override {
        CloudFixture::SetUp();
        Wait(1);  // the sign-in answers a moment after start
    }
    // Another device: its own data folder, the same cloud, a fresh process.
    void SwitchDevice(const std::string& suffix, int64_t ticks) {
        // The old scene and registry go before Boot builds new ones. The suffix is appended to the
        // current folder, so ".a" followed by ".b" ends in ".a.b" and the first device's files
        // stay untouched.
        engine::Engine::Get().DestroyScene();
        engine::Registry::Get().Clear();
        dataDir += suffix;
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        startTicks = ticks;
        // This flag is static and outlives the scene, so it is set back by hand to what a newly
        // started process would see.
        GameServiceManager::isFirstLoginAccess = true;
        engine::GameServices::Get().Reset();
        Boot();
        Wait(1);
    }
    // 0 saves and 1 loads. The task is chosen first because the confirmation acts on it, and the
    // wait lets the asynchronous chain finish before a test looks at the result.
    void Run(int type) {
        Call("CloudSubManager.SelectCloudProcess(" + std::to_string(type) + ")");
        Call("CloudSubManager.CheckConfirm(true)");
        Wait(3);
    }
    std::string StateText() { return CloudSubManager::instance->cloudStateText->text; }
    // Reads the amount back from disk, not from the live asset. When nothing loads it gives the
    // largest 64-bit value, which matches no amount expected here.
    uint64_t FileMoney() {
        auto loaded = SaveFiles(dataDir).LoadGeneral();
        return loaded.data ? loaded.data->myAssetData->moneyLow : ~0ULL;
    }
    // Writes a version as one metadata line followed by the payload. The file name is fixed, so a
    // second call replaces the first payload.
    void PutSlot(const std::string& data) {
        std::filesystem::create_directories(cloudDir + "/" + CloudManager::kSlotName);
        std::ofstream(cloudDir + "/" + CloudManager::kSlotName + "/elsewhere.slot", std::ios::binary)
            << "{\"playedSeconds\":1,\"description\":\"\"}\n"
            << data;
    }
    std::string SlotFolder() const { return cloudDir + "/" + CloudManager::kSlotName; }
    std::vector<std::string> SlotNames() const { return FolderNames(SlotFolder()); }
    // The id of the device running now. A test that needs the earlier device's id has to copy it
    // before switching.
    static std::string Device() { return engine::GameServices::Get().deviceId(); }
};

TEST_F(CloudSaveTest, SavingWhileSignedOutShowsOnlyTheErrorAndGivesTheButtonsBack) {
    engine::GameServices::Get().SignOut();
    Wait(1);
    Run(0);
    EXPECT_EQ(StateText(), kSignInError);
    auto* cloud = CloudSubManager::instance;
    for (auto* b : {cloud->saveButton, cloud->loadButton, cloud->closeButton}) EXPECT_TRUE(b->activeSelf());
    // A refused save drops the chosen task back to -1, while the refused load below keeps its 1.
    EXPECT_EQ(cloud->TaskType(), -1);
    EXPECT_FALSE(std::filesystem::exists(cloudDir + "/" + CloudManager::kSlotName));
    // Loading refuses the same way and leaves the chosen task for the next try.
    Run(1);
    EXPECT_EQ(StateText(), kSignInError);
    EXPECT_EQ(cloud->TaskType(), 1);
}

TEST_F(CloudSaveTest, ButtonsStayHiddenUntilTheChainEnds) {
    Call("CloudSubManager.SelectCloudProcess(0)");
    EXPECT_EQ(CloudSubManager::instance->taskText->text, "작업: <color=lime>저장하기</color>");
    Call("CloudSubManager.CheckConfirm(true)");
    // No frame has run since the confirmation, so the call itself must hide the button and the
    // menu.
    EXPECT_FALSE(CloudSubManager::instance->saveButton->activeSelf());
    EXPECT_FALSE(CloudSubManager::instance->checkMenu->activeSelf());
    Wait(3);
    EXPECT_TRUE(CloudSubManager::instance->saveButton->activeSelf());
    // The lines pile up in order, so an exact match also proves that no step reported twice or was
    // left out.
    EXPECT_EQ(StateText(),
              "게임 데이터 저장이 시작되었습니다. 게임이 종료되지 않게 주의해주세요.\n"
              "현재 클라우드에 저장을 하고있습니다. 시간이 좀 걸릴 수 있으니 조금만 기다려주세요.\n"
              "게임 데이터 저장을 완료하였습니다.\n");
}

TEST_F(CloudSaveTest, AfterALoadTheLocalFilesHoldTheLoadedStateBeforeAnyRestart) {
    MyAsset::instance->myAssetData->moneyLow = 777'000;
    Run(0);
    SwitchDevice(".second", startTicks);
    MyAsset::instance->myAssetData->moneyLow = 5;
    Run(1);
    EXPECT_TRUE(CloudSubManager::instance->reloadCheckMenu->activeSelf());
    EXPECT_EQ(MyAsset::instance->myAssetData->moneyLow, 777'000u);
    // Checked before ApplyReload, so a process that ends while the restart prompt is open would
    // start again from the loaded state.
    EXPECT_EQ(FileMoney(), 777'000u);
    // What was on this device is kept aside first.
    EXPECT_TRUE(std::filesystem::exists(dataDir + "/backups"));
    Call("CloudSubManager.ApplyReload()");
    Wait(0.1);
    // A lower bound, since the restarted game runs during the wait and may already have earned
    // money.
    EXPECT_GE(MyAsset::instance->myAssetData->moneyLow, 777'000u);
}

TEST_F(CloudSaveTest, TwoDevicesKeepTheLongerGameWhateverTheHourAndTheOtherIsKeptAside) {
    // Device A holds a long game and saves in the morning; device B starts a new game and
    // saves late the same evening. The longer game is the slot; B's is kept, not erased.
    SwitchDevice(".a", engine::TicksFromCivil(2026, 3, 1, 9, 0, 0));
    // Fifty hours are 180,000 played seconds against B's new game, so A must win although B saves
    // fourteen hours later.
    PlayManager::instance->playData->playTimeHour = 50;
    MyAsset::instance->myAssetData->moneyLow = 1111;
    Run(0);
    const std::string deviceA = Device();
    SwitchDevice(".b", engine::TicksFromCivil(2026, 3, 1, 23, 0, 0));
    MyAsset::instance->myAssetData->moneyLow = 2222;
    Run(0);
    Run(1);
    EXPECT_EQ(MyAsset::instance->myAssetData->moneyLow, 1111u);
    EXPECT_EQ(SlotNames(), (std::vector<std::string>{"aside", deviceA + ".slot"}));
    // A version set aside is named by an eight-digit number, a hyphen, its old file name and the
    // reason, here ".lost".
    EXPECT_EQ(FolderNames(SlotFolder() + "/aside"), (std::vector<std::string>{"00000001-" + Device() + ".slot.lost"}));
}

TEST_F(CloudSaveTest, VersionsThatAreNoFilesOrNoGameNeverCostTheRealSlot) {
    MyAsset::instance->myAssetData->moneyLow = 4242;
    Run(0);
    const std::string real = Device() + ".slot";
    // Writes the bytes exactly as given, unlike PutSlot, so a case can spoil the metadata line as
    // well.
    auto put = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(SlotFolder() + "/" + name, std::ios::binary) << bytes;
    };
    struct Case {
        const char* what;
        std::string name;
        std::function<void(const std::string& path)> make;
    };
    // The order matters: the cases share one folder and its running number, and the checks after
    // the loop count on which case came first.
    const Case cases[] = {
        {"garbage under a huge played time", "a.slot",
         [&](const std::string&) { put("a.slot", "{\"playedSeconds\":1e300,\"description\":\"\"}\nnot a game"); }},
        {"garbage under a long played time", "b.slot",
         [&](const std::string&) { put("b.slot", "{\"playedSeconds\":9e6,\"description\":\"\"}\nnot a game"); }},
        {"a FIFO", "q.slot", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
        {"a link to /dev/zero", "z.slot",
         [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); }},
        {"a sparse 1.2 GB version", "s.slot",
         [&](const std::string& path) {
             put("s.slot", "{\"playedSeconds\":9e6,\"description\":\"\"}\n");
             // Extending the file after the header gives it its full length without writing that
             // many bytes.
             std::filesystem::resize_file(path, 1'200'000'000);
         }},
        {"no metadata line", "n.slot", [&](const std::string&) { put("n.slot", std::string(10000, '{')); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make(SlotFolder() + "/" + c.name);
        // A value different from the saved 4242, so finding 4242 again proves that the real slot
        // was loaded.
        MyAsset::instance->myAssetData->moneyLow = 1;
        Run(1);
        EXPECT_TRUE(CloudSubManager::instance->reloadCheckMenu->activeSelf()) << StateText();
        // The menu stays open after a load. Closing it keeps this round's success from passing the
        // next round's check.
        CloudSubManager::instance->reloadCheckMenu->SetActive(false);
        EXPECT_EQ(MyAsset::instance->myAssetData->moneyLow, 4242u);
        EXPECT_EQ(SlotNames(), (std::vector<std::string>{"aside", real}));
        const std::vector<std::string> aside = FolderNames(SlotFolder() + "/aside");
        // Skips the eight digits and the hyphen: "00000002-b.slot.damaged" becomes
        // "b.slot.damaged". The zero-padded numbers sort by age, so the last name is the newest.
        EXPECT_EQ(aside.back().substr(9), c.name + ".damaged");
    }
    // The newest few damaged ones are kept: the first case has gone.
    const std::vector<std::string> aside = FolderNames(SlotFolder() + "/aside");
    EXPECT_EQ(aside.size(), static_cast<size_t>(engine::GameServices::kKeptAside));
    // Six cases take the numbers 1 to 6. With 2 in front, five remain.
    EXPECT_EQ(aside.front(), "00000002-b.slot.damaged");
}

TEST_F(CloudSaveTest, ASlotFolderThatIsALinkIsNotFollowed) {
    const std::string outside = cloudDir + ".outside";
    std::filesystem::remove_all(outside);
    std::filesystem::create_directories(outside);
    std::filesystem::create_directories(cloudDir);
    // Two versions with 100 and 5 played seconds, so following the link would give a winner and a
    // loser to set aside. The unchanged listing at the end shows that neither was moved and no
    // file was added.
    for (const char* name : {"long.slot", "short.slot"})
        std::ofstream(outside + "/" + name) << "{\"playedSeconds\":" << (name[0] == 'l' ? 100 : 5) << "}\nx";
    std::filesystem::create_directory_symlink(outside, SlotFolder());
    Run(1);
    EXPECT_NE(StateText().find("게임 데이터 파일을 불러오는데에 실패했습니다."), std::string::npos) << StateText();
    Run(0);
    EXPECT_NE(StateText().find("[Error] 게임 데이터 열기에 실패했습니다."), std::string::npos) << StateText();
    EXPECT_EQ(FolderNames(outside), (std::vector<std::string>{"long.slot", "short.slot"}));
}

TEST_F(CloudSaveTest, TemporaryFilesOfACommitCutShortAreClearedAtTheNextOpen) {
    Run(0);
    // What a kill between writing and renaming leaves: this device's at once, another
    // device's once no commit of its can still be at work.
    const std::string mine = engine::PairWriter::TempName(Device() + ".slot");
    // Both names come from the same slot name and must differ, because the two files lie in the
    // folder together.
    const std::string othersOld = engine::PairWriter::TempName("device-other.slot");
    const std::string othersNew = engine::PairWriter::TempName("device-other.slot");
    for (const std::string& t : {mine, othersOld, othersNew}) std::ofstream(SlotFolder() + "/" + t) << "half";
    // Only the age separates the other device's two files: the one two hours old is cleared, the
    // new one stays. This device's own file is just as new and still goes.
    std::filesystem::last_write_time(SlotFolder() + "/" + othersOld,
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
    Run(0);
    EXPECT_NE(StateText().find("게임 데이터 저장을 완료하였습니다."), std::string::npos) << StateText();
    std::vector<std::string> left{Device() + ".slot", othersNew};
    // Sorted because the order of the device's slot and the temporary name depends on the id.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(SlotNames(), left);
}

TEST_F(CloudSaveTest, ASlotThatIsNoStateOfThisGameIsRefusedAndNothingLocalChanges) {
    MyAsset::instance->myAssetData->moneyLow = 4242;
    // Puts 4242 on disk first, so the file check in the loop has a known value to compare with.
    Call("DataManager.SaveAll()");
    // A well-formed stream with three lines where the other case has 26. The vector repeats one
    // pointer, so its entries share a single LineData.
    EntireData fewLines(std::make_shared<GeneralData>(),
                        std::vector<std::shared_ptr<LineData>>(3, std::make_shared<LineData>()));
    auto outOfRange = std::make_shared<GeneralData>();
    outOfRange->myAssetData->moneyLow = 10'000'000'000'000'000ULL;
    // Carries the full 26 lines, so the refusal has to come from the amount and not from the line
    // count.
    EntireData badAmount(outOfRange, std::vector<std::shared_ptr<LineData>>(26, std::make_shared<LineData>()));
    const std::pair<const char*, std::string> slots[] = {
        {"never written", ""},
        {"not Base64", "this is not a saved game"},
        {"another game's stream", SerializeData::SetSerialization(fewLines)},
        {"an amount out of range", SerializeData::SetSerialization(badAmount)},
    };
    for (const auto& [what, bytes] : slots) {
        SCOPED_TRACE(what);
        // No bytes stands for a slot that was never written, so the whole folder goes instead of
        // an empty version being left there.
        if (bytes.empty()) std::filesystem::remove_all(cloudDir + "/" + CloudManager::kSlotName);
        else PutSlot(bytes);
        Run(1);
        EXPECT_NE(StateText().find("게임 데이터를 불러오는데에 실패했습니다.\n"), std::string::npos) << StateText();
        EXPECT_FALSE(CloudSubManager::instance->reloadCheckMenu->activeSelf());
        EXPECT_EQ(MyAsset::instance->myAssetData->moneyLow, 4242u);
        EXPECT_EQ(FileMoney(), 4242u);
    }
}

TEST_F(CloudSaveTest, QuittingSignsOutFirstThenCloses) {
    // Without a live session there would be no sign-out to wait for, and the check after one frame
    // would mean nothing.
    ASSERT_TRUE(engine::GameServices::Get().IsAuthenticated());
    Call("button_Exit.PressKey(1)");
    engine::Engine::Get().RunFrame(1.0 / 60);
    EXPECT_FALSE(engine::Engine::Get().quitRequested);  // the sign-out is still on its way
    Wait(1);
    EXPECT_FALSE(engine::GameServices::Get().IsAuthenticated());
    EXPECT_TRUE(engine::Engine::Get().quitRequested);
}

TEST(CloudDescription, NamesTheLocalDateAndTimeAndThePlayedTimeIsTheWholePlayTime) {
    const int64_t t = engine::TicksFromCivil(2026, 12, 24, 15, 5, 9);
    // The hour is on the twelve-hour clock without a leading zero, so 15 becomes 3, while minutes
    // and seconds keep two digits. Midnight, in the next check, reads 12 and not 0.
    EXPECT_EQ(CloudManager::Description(t), "Saved game at 2026-12-24 오후 3:05:09");
    EXPECT_EQ(CloudManager::Description(engine::TicksFromCivil(2027, 1, 1, 0, 0, 0)),
              "Saved game at 2027-01-01 오전 12:00:00");
    PlayData play;
    play.playTimeHour = 75;
    play.playTimeMin = 4;
    play.playTimeSec = 3;
    // Hours beyond a day count in full: 270,000 + 240 + 3 = 270,243 seconds.
    EXPECT_EQ(CloudManager::PlayedSeconds(&play), 75 * 3600 + 4 * 60 + 3);
}

}  // namespace
