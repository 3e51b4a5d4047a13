#pragma once
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// Our C# records under Mono's BinaryFormatter (tests/mono/NrbfPeer.cs), compiled with mcs into
// the build folder on first use. The program is built as "Metro.exe", so Mono records the
// classes under the library name our writer uses by default.
class MonoPeer {
public:
    static std::string Dir() { return std::string(METRO_BINARY_DIR) + "/nrbf-peer"; }
    static std::string Exe() { return Dir() + "/Metro.exe"; }

    // Compiles the peer when it is missing or older than its source. Several test processes
    // may get here at once, so each compiles to its own file and renames it into place.
    static ::testing::AssertionResult Build() {
        namespace fs = std::filesystem;
        const std::string source = std::string(METRO_TEST_DIR) + "/mono/NrbfPeer.cs";
        std::error_code ec;
        if (fs::exists(Exe(), ec) && fs::last_write_time(Exe(), ec) >= fs::last_write_time(source, ec))
            return ::testing::AssertionSuccess();
        fs::create_directories(Dir(), ec);
        const std::string temp = Dir() + "/build-" + std::to_string(::getpid());
        fs::create_directories(temp, ec);
        const std::string cmd = "mcs -nologo -out:" + temp + "/Metro.exe " + source + " 2>&1";
        std::string output;
        const int status = Run(cmd, output);
        if (status != 0) return ::testing::AssertionFailure() << "mcs failed (" << status << "): " << output;
        fs::rename(temp + "/Metro.exe", Exe(), ec);
        fs::remove_all(temp, ec);
        if (ec) return ::testing::AssertionFailure() << "cannot place " << Exe() << ": " << ec.message();
        return ::testing::AssertionSuccess();
    }

    // Runs the peer with the given arguments and time zone; returns its standard output.
    static std::string Call(const std::string& args, const std::string& tz = "UTC") {
        std::string output;
        const int status = Run("TZ=" + tz + " mono " + Exe() + " " + args, output);
        EXPECT_EQ(status, 0) << "mono " << args << ": " << output;
        return output;
    }

    static int Run(const std::string& cmd, std::string& output) {
        FILE* p = ::popen(cmd.c_str(), "r");
        if (!p) return -1;
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) output.append(buf, n);
        return ::pclose(p);
    }
};

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}
