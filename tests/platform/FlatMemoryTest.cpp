// What a long headless run (thousands of game hours, a backup folder every few hours) must not
// pile up in memory.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/AudioSource.h"
#include "platform/NullBackend.h"
#include "platform/PairWriter.h"
#include "support/EngineFixture.h"

using namespace engine;

using FlatMemory = EngineFixture;

// Both lists are bounded by kKept after 20,000 calls, and their last entries must be the newest,
// so it is the oldest ones that are dropped.
TEST_F(FlatMemory, NullBackendKeepsOnlyTheLatestSoundsAndLinks) {
    NullBackend backend;
    auto* source = Root().AddChild("s")->AddComponent<AudioSource>();
    for (int i = 0; i < 20000; ++i) {
        backend.PlaySound(*source, "clip" + std::to_string(i) + ".wav", true);
        backend.OpenURL("link" + std::to_string(i));
    }
    EXPECT_LE(backend.sounds.size(), NullBackend::kKept);
    EXPECT_LE(backend.urls.size(), NullBackend::kKept);
    // Catches a backend that drops too much, while half of kKept leaves room for trimming in
    // blocks.
    EXPECT_GE(backend.sounds.size(), NullBackend::kKept / 2);
    EXPECT_EQ(backend.sounds.back(), "clip19999.wav");
    EXPECT_EQ(backend.urls.back(), "link19999");
}

// Each folder gets a writer of its own, but the count is asked of the class: what is remembered
// outlives the single writer.
TEST(FlatMemoryPairWriter, ManyFoldersWrittenKeepAFewAnswers) {
    const std::filesystem::path top =
        std::filesystem::temp_directory_path() / ("metro-flat-" + std::to_string(::getpid()));
    // The process id keeps parallel runs apart; this clears leftovers of an earlier process that
    // had the same id.
    std::filesystem::remove_all(top);
    for (int i = 0; i < 40; ++i) {
        const auto folder = top / ("backup-" + std::to_string(i));
        std::filesystem::create_directories(folder);
        ASSERT_EQ(PairWriter(folder.string()).Write({{"a", "1"}, {"b", "2"}}), "");
    }
    EXPECT_LE(PairWriter::FoldersRemembered(), 16u);

    std::filesystem::remove_all(top);
}
