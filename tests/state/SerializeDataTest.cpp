// The cloud text of the whole state: Base64 of the EntireData stream.
#include <gtest/gtest.h>

#include <random>

#include "SampleStates.h"
#include "state/Base64.h"
#include "state/SerializeData.h"
#include "state/StateJson.h"

namespace {

TEST(Base64, StandardAlphabetWithPaddingBothWays) {
    const std::pair<const char*, const char*> vectors[] = {{"", ""},
                                                           {"f", "Zg=="},
                                                           {"fo", "Zm8="},
                                                           {"foo", "Zm9v"},
                                                           {"foob", "Zm9vYg=="},
                                                           {"fooba", "Zm9vYmE="},
                                                           {"foobar", "Zm9vYmFy"},
                                                           {"\xff\xfe\xfd", "//79"}};
    for (auto [bytes, text] : vectors) {
        EXPECT_EQ(Base64::Encode(bytes), text);
        EXPECT_EQ(Base64::Decode(text), std::string(bytes));
    }
    EXPECT_EQ(Base64::Decode("Zm9v\r\nYmFy "), "foobar");
    for (const char* bad : {"Zg", "Zg=", "Z===", "Zh==", "Zm9v!", "Zg==Zg==", "=Zg=", "Zm9-"})
        EXPECT_EQ(Base64::Decode(bad), std::nullopt) << bad;
}

// Long texts go sixteen characters at a time: every length, every byte value, every character
// at every place of a block, against the plain definition.
TEST(Base64, LongTextsAgreeWithThePlainDefinition) {
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    auto plain = [&](const std::string& bytes) {
        std::string out;
        for (size_t i = 0; i < bytes.size(); i += 3) {
            const size_t have = std::min<size_t>(3, bytes.size() - i);
            uint32_t v = 0;
            for (size_t k = 0; k < 3; ++k) v = v << 8 | (k < have ? static_cast<unsigned char>(bytes[i + k]) : 0u);
            for (size_t k = 0; k < 4; ++k) out += k <= have ? alphabet[(v >> (18 - 6 * k)) & 63] : '=';
        }
        return out;
    };
    std::mt19937 rng(64);
    for (size_t n = 0; n < 200; ++n) {
        std::string bytes(n, '\0');
        for (auto& b : bytes) b = static_cast<char>(rng());
        const std::string text = Base64::Encode(bytes);
        ASSERT_EQ(text, plain(bytes)) << n;
        ASSERT_EQ(Base64::Decode(text), bytes) << n;
    }
    std::string all;
    for (int i = 0; i < 256 * 3; ++i) all += static_cast<char>(i / 3);
    ASSERT_EQ(Base64::Decode(Base64::Encode(all)), all);
    const std::string text = Base64::Encode(std::string(48, 'x'));  // 64 characters, no padding
    for (int c = 0; c < 256; ++c) {
        const bool space = c == ' ' || c == '\t' || c == '\r' || c == '\n';
        if (alphabet.find(static_cast<char>(c)) != std::string::npos || space) continue;
        for (size_t at = 0; at < text.size(); ++at) {
            std::string bad = text;
            bad[at] = static_cast<char>(c);
            ASSERT_EQ(Base64::Decode(bad), std::nullopt) << c << " at " << at;
        }
    }
    std::string spaced = text;
    spaced.insert(17, "\r\n");
    EXPECT_EQ(Base64::Decode(spaced), std::string(48, 'x'));
}

TEST(SerializeData, TextRoundTripGivesAnEqualState) {
    SampleState s = LateGameState();
    s.lines[2] = nullptr;
    const EntireData entire(s.general, s.lines);
    const std::string text = SerializeData::SetSerialization(entire);
    EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    EXPECT_EQ(SerializeData::ByteToString(SerializeData::StringToByte(text)), text);
    std::string error;
    auto back =
        SerializeData::GetDeSerialization(SerializeData::ByteToString(SerializeData::StringToByte(text)), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(StateJson::ToJson(*back), StateJson::ToJson(entire));
    EXPECT_EQ(SerializeData::SetSerialization(*back), text);
}

TEST(SerializeData, ForeignSlotsAreRefusedWithTheReason) {
    std::string error;
    EXPECT_EQ(SerializeData::GetDeSerialization("not base64!", &error), std::nullopt);
    EXPECT_EQ(error, "not a Base64 text");
    EXPECT_EQ(SerializeData::GetDeSerialization(Base64::Encode("some other game's data"), &error), std::nullopt);
    EXPECT_NE(error.find("no header"), std::string::npos) << error;
    // A general record where the whole state belongs.
    const std::string general =
        SerializeData::SetSerialization(EntireData(std::make_shared<GeneralData>(), SampleLines(1)));
    EXPECT_TRUE(SerializeData::GetDeSerialization(general));
    EXPECT_EQ(SerializeData::GetDeSerialization(""), std::nullopt);
}

}  // namespace
