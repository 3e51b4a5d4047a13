// The cloud text of the whole state: Base64 of the EntireData stream.
#include <gtest/gtest.h>

#include "SampleStates.h"
#include "state/Base64.h"
#include "state/SerializeData.h"
#include "state/StateJson.h"

namespace {

TEST(Base64, StandardAlphabetWithPaddingBothWays) {
    const std::pair<const char*, const char*> vectors[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},
                                                           {"foo", "Zm9v"},  {"foob", "Zm9vYg=="},  {"fooba", "Zm9vYmE="},
                                                           {"foobar", "Zm9vYmFy"}, {"\xff\xfe\xfd", "//79"}};
    for (auto [bytes, text] : vectors) {
        EXPECT_EQ(Base64::Encode(bytes), text);
        EXPECT_EQ(Base64::Decode(text), std::string(bytes));
    }
    EXPECT_EQ(Base64::Decode("Zm9v\r\nYmFy "), "foobar");
    for (const char* bad : {"Zg", "Zg=", "Z===", "Zh==", "Zm9v!", "Zg==Zg==", "=Zg=", "Zm9-"})
        EXPECT_EQ(Base64::Decode(bad), std::nullopt) << bad;
}

TEST(SerializeData, TextRoundTripGivesAnEqualState) {
    SampleState s = LateGameState();
    s.lines[2] = nullptr;
    const EntireData entire(s.general, s.lines);
    const std::string text = SerializeData::SetSerialization(entire);
    EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="), std::string::npos);
    EXPECT_EQ(SerializeData::ByteToString(SerializeData::StringToByte(text)), text);
    std::string error;
    auto back = SerializeData::GetDeSerialization(SerializeData::ByteToString(SerializeData::StringToByte(text)), &error);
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
    const std::string general = SerializeData::SetSerialization(EntireData(std::make_shared<GeneralData>(), SampleLines(1)));
    EXPECT_TRUE(SerializeData::GetDeSerialization(general));
    EXPECT_EQ(SerializeData::GetDeSerialization(""), std::nullopt);
}

}  // namespace
