/*
 * Declares a set of options on a parser, feeds it argument lists and checks both the values left
 * behind and the error text. Parse returns an empty string on success, and the handlers given to
 * it follow the same convention, so a handler's message comes out as the result of Parse.
 */
#include "platform/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::CommandLine;

// A host's options as the tools declare them, and what a command line leaves in them.
struct Host {
    std::string dir, plain;
    std::vector<std::string> calls;
    std::uint32_t seed = 1;
    bool back = false;
    CommandLine options;

    // The handlers write into this object through references and this, so a Host has to stay where
    // it was built.
    Host() {
        options.Value({"--data-dir"}, dir)
            .Values({"--call"}, calls)
            .Value({"--seed"},
                   [this](const std::string& v) {
                       return CommandLine::ParseSeed(v, seed) ? std::string() : "bad --seed '" + v + "'";
                   })
            .Switch({"-b", "--back"}, [this] { back = true; })
            .Plain([this](const std::string& a) {
                if (!plain.empty()) return std::string("one only");
                plain = a;
                return std::string();
            });
    }
    std::string Parse(std::vector<const char*> args) {
        // The first argument is the program's own name, which the parser skips.
        args.insert(args.begin(), "host");
        return options.Parse(static_cast<int>(args.size()), args.data());
    }
};

TEST(CommandLine, ReadsEveryFormOfOption) {
    Host h;
    EXPECT_EQ(h.Parse({"--data-dir", "a", "--call", "X.f()", "--call=Y.g(1)", "-b", "s.script", "--seed=42"}), "");
    EXPECT_EQ(h.dir, "a");
    EXPECT_EQ(h.calls, (std::vector<std::string>{"X.f()", "Y.g(1)"}));
    EXPECT_TRUE(h.back);
    EXPECT_EQ(h.plain, "s.script");
    EXPECT_EQ(h.seed, 42u);

    // After "--" a name that looks like an option is a plain argument.
    Host dash;
    EXPECT_EQ(dash.Parse({"--", "--back"}), "");
    EXPECT_EQ(dash.plain, "--back");
    EXPECT_FALSE(dash.back);
    // A value may itself start with a dash.
    Host value;
    EXPECT_EQ(value.Parse({"--data-dir", "-odd"}), "");
    EXPECT_EQ(value.dir, "-odd");
}

// 4294967296 is 2^32, one more than the 32-bit seed can hold. A switch refuses a value, and the
// second plain argument is refused by the handler itself.
TEST(CommandLine, RefusesWhatItCannotRead) {
    const struct {
        std::vector<const char*> args;
        const char* why;
    } cases[] = {
        {{"--frob"}, "unknown option --frob"},
        {{"--frob=1"}, "unknown option --frob"},
        {{"-x"}, "unknown option -x"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--back=yes"}, "--back takes no value"},
        {{"--seed", "-5"}, "bad --seed '-5'"},
        {{"--seed", "4294967296"}, "bad --seed '4294967296'"},
        {{"a", "b"}, "one only"},
    };
    for (const auto& c : cases) {
        Host h;
        EXPECT_EQ(h.Parse(c.args), c.why);
    }
    // Without a Plain handler there is nowhere for a plain argument to go, so it is an error.
    CommandLine none;
    const char* argv[] = {"host", "stray"};
    EXPECT_EQ(none.Parse(2, argv), "unexpected argument 'stray'");
}

}  // namespace
