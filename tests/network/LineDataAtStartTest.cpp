#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "network/LineCatalog.h"
#include "network/NetworkModule.h"
#include "support/EngineFixture.h"

namespace {

using LineDataAtStart = EngineFixture;

// A broken line file stops the start with its name, instead of a failure in some purchase later.
TEST_F(LineDataAtStart, ABrokenLineFileIsNamedAtStart) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(METRO_BINARY_DIR) / "test-data" / "LineDataAtStart";
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(fs::path(METRO_SOURCE_DATA_DIR) / "lines", dir / "lines");
    fs::copy(fs::path(METRO_SOURCE_DATA_DIR) / "Json", dir / "Json");
    std::ofstream(dir / "lines" / "Line3.json") << "{ \"line\": \"Line3\", ";
    engine::Engine::Get().Init(engine::ClockMode::Virtual, &backend, "", dir.string(), 1, 0);
    try {
        NetworkLineCatalog();
        FAIL() << "a broken line file was accepted";
    } catch (const LineCatalog::LoadError& e) {
        EXPECT_NE(std::string(e.what()).find("lines/Line3.json"), std::string::npos) << e.what();
    }
    // Repaired, the next start reads it.
    fs::copy_file(fs::path(METRO_SOURCE_DATA_DIR) / "lines" / "Line3.json", dir / "lines" / "Line3.json",
                  fs::copy_options::overwrite_existing);
    EXPECT_EQ(NetworkLineCatalog().Entries().size(), 26u);
}

}  // namespace
