#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// The hosts' command lines: options with a value ("--seed 7" or "--seed=7"), switches
// ("--back") and plain arguments, read in one pass in the order given. Each host keeps its own
// help text; a command line this refuses is reported by the host with exit status kBadUsage.
class CommandLine {
public:
    static constexpr int kBadUsage = 2;
    // Checks and keeps one value; returns why it is refused, or an empty text.
    using Take = std::function<std::string(const std::string& value)>;

    // An option taking a value, under each of `names`.
    CommandLine& Value(std::vector<std::string> names, Take take);
    // The value kept as it is (the last one given wins).
    CommandLine& Value(std::vector<std::string> names, std::string& into);
    // Each value given, in order.
    CommandLine& Values(std::vector<std::string> names, std::vector<std::string>& into);
    CommandLine& Switch(std::vector<std::string> names, std::function<void()> on);
    // Where the plain arguments go; without it any is refused. After "--" every argument is plain.
    CommandLine& Plain(Take take);

    // Reads argv[1..]; the first refusal ("unknown option --x", "--seed needs a value", or what a
    // Take said), or an empty text. What came before the refusal has been taken.
    std::string Parse(int argc, const char* const* argv) const;

    // A seed of the game's random numbers: 0 to 4294967295, digits only.
    static bool ParseSeed(const std::string& s, std::uint32_t& seed);

private:
    struct Option {
        std::vector<std::string> names;
        Take take;                 // options with a value
        std::function<void()> on;  // switches
    };
    const Option* Find(const std::string& name) const;

    std::vector<Option> options_;
    Take plain_;
};

}  // namespace engine
