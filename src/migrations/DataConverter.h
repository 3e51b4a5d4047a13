#pragma once
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "state/LineData.h"

class DataManager;
class LineManager;
namespace engine {
class Registry;
}

// Copies the state that old versions kept in the preference store into the records, once per
// state (PlayData.isConverted). With no old entries every read gives its default, which is
// what a first start ends with. The records are reached through their holders: the lines
// through the line list, the general records through DataManager.
class DataConverter : public engine::Behaviour {
public:
    DataManager* dataManager = nullptr;
    LineManager* lineManager = nullptr;

    DataConverter();
    void Register(engine::Registry& reg, int index = -1);

    bool IsConverted() const;
    void SetIsConverted(bool value);

    void Convert();
    // A game started over is a new game: its conversion reads none of the old entries, which
    // stay in the store. Marked in the store, so it holds for every later start too.
    static void RetireOldEntries();
    static constexpr const char* kOldEntriesRetiredKey = "oldEntriesRetired";

    void ConvertTrainData();
    void ConvertStationData();
    void ConvertExpandData();
    void ConvertConnectLineData();
    void ConvertScreendoorData();
    void ConvertMyAssetData();
    void ConvertCompanyData();
    void ConvertRentData();
    void ConvertItemData();
    void ConvertPlayData();
    void ConvertEventData();
    void ConvertBankData();
    void ConvertCompensationData();
    void ConvertDriverData();
    void ConvertSettingData();

    std::vector<std::string> line1StationDataNames, line2StationDataNames, line3StationDataNames, line4StationDataNames;
    std::vector<std::string> mp2Codes;

    static bool GetPrefIntToBool(const std::string& name, int defaultValue);
    static bool GetProtectedPrefIntToBool(const std::string& name);

private:
    LineData* LineAt(size_t position) const;
    // The connection and screen-door tables share one pattern of keys.
    void ConvertSectionFlags(const std::string& word, NullableArray<bool> LineData::*field, bool connection);
};
